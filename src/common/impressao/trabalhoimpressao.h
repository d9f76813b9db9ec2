#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace tavra::TrabalhoImpressao {

// The option every job of the program carries, which the server keeps with the job: the copy of the program that
// handed it over. A job is touched (released, asked about, withdrawn) only once the server says it carries this
// copy's mark.
constexpr const char* OpcaoCopia = "tavra-copia";

// This copy of the program, as its jobs carry it: the machine's name and its own id (two machines given one name
// stay apart), the process and the moment it started on this boot (a process number given again later is another
// copy).
QString copiaAtual();
// Whether the copy that marked a job runs on this machine, and whether it still runs. A mark of an older copy
// (machine name and process only) is judged by those.
bool copiaDestaMaquina(const QString& copia);
bool copiaViva(const QString& copia);

// A job as the server tells it.
struct Estado
{
    bool respondeu = false; // the server answered
    bool conhecido = false; // it knows the job
    int estado = 0;         // ipp_jstate_t
    bool filaParada = false;
    bool comecou = false;   // the printer was handed the job (its processing began): paper may have moved
    qint64 processado = 0;  // when its processing began, by the server's clock (0: never)
    qint64 concluidoEm = 0; // when it ended, by the server's clock
    QString mensagem;       // the printer's last words about it
    QString copia;          // the copy's mark it carries
    QString titulo;
    qint64 criado = 0;        // by the server's clock, in seconds
    qint64 agoraServidor = 0; // the server's clock when it answered
    bool concluido() const;   // completed, cancelled or aborted
};

// Asks the server how job id stands. Waits as long as the server takes: run it within the program's limit.
Estado consulta(int id);
// The job id is this copy's (its mark) and carries that title: the server may have given the number to another
// job since (its spool wiped and restarted).
bool nosso(const Estado& e, const QString& titulo);

// The job's events asked of the server before the job is released, so its end is heard even from a server that
// keeps no finished jobs: the number of the subscription, 0 when refused.
int assina();
void cancelaAssinatura(int assinatura);

// How a job ended, as the server told it.
enum class Fim {
    Impresso,   // completed
    NaoSaiu,    // cancelled, aborted or withdrawn before the printer got it
    Talvez,     // cancelled or aborted after the printer got it: part of it, or all, may have come out
    Esquecido,  // the server no longer knows the job and never told its end
    Parado,     // waiting on a stopped queue (the printer unplugged, paused) or held again: to be withdrawn
    SemResposta // the server stopped answering
};
struct Desfecho
{
    Fim fim = Fim::SemResposta;
    bool comecou = false; // the printer worked on it: one that refused it at once did not
    QString mensagem;
};

// Follows job id, which carries the mark copia, to its end, by the subscription's events (assinatura, 0: none) and
// the job's own state, until it ends or waits on a stopped queue, or the server is silent for longer than
// silencioMs, or the program closes (encerrando: told as a silent server). A job that no longer carries the mark is
// gone (the number given to another).
Desfecho segue(int id, int assinatura, int silencioMs, const QString& copia);

// A job a copy of the program gone left on the server (killed after its release), as the server keeps it.
struct Deixado
{
    int id = 0;
    QString titulo;
    Estado estado;
};
// At a start: the held jobs of copies gone withdrawn (a copy of another machine, which cannot be asked, once the
// job waited far longer than any print waits, by the server's clock); the jobs they released, for the caller to
// follow, each the newest job of its title on the server (a later one, of any copy, decides its document). Waits
// on the server.
QList<Deixado> recolheDeixados();

// The program's work that asks the print server and follows jobs to their end, each on a thread of its own that
// the program owns: started by emSegundoPlano; at the program's close (encerra) the ones following a job stop
// (encerrando), cancel their subscriptions, and are waited for, a server that hangs for a few seconds at most; work
// started afterwards runs as before.
void emSegundoPlano(std::function<void()> trabalho);
bool encerrando();
void encerra();

} // namespace tavra::TrabalhoImpressao
