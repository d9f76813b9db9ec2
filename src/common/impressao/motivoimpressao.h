#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>

namespace tavra {

// Why a print did not come out, in the clerk's words with what to do: the printer's queue stopped, refusing
// work, gone, or one the program will not send pages to; no default printer; a report template that cannot be
// read. Noted for the message of that failure (MotivoFalha), as a file write notes a full disk, so the clerk is
// sent to the printer, another printer or the backup, not always to "Verifique a impressora.".
namespace MotivoImpressao {

enum class Causa {
    FilaParada,        // the queue is stopped (cupsdisable, a paper jam the system noticed)
    FilaRecusa,        // the queue does not accept jobs (cupsreject)
    SoTexto,           // a raw queue of a dot-matrix printer: a page sent there comes out as the PDF's source
    FilaInexistente,   // the queue is not in the print system (removed, renamed)
    SemImpressora,     // no queue chosen and no default printer in the system
    SemResposta,       // the print system did not answer in time
    TrabalhoRecusado,  // the print system refused the job for another reason (told in the log)
    SemLp,             // the print system's own program (lp) is not on this machine
    TalvezImpresso,    // the job reached the print server, which did not confirm either its print or its withdrawal
    TrabalhoCancelado, // the server cancelled or aborted the job before it gave the printer the job: no paper
    TrabalhoRetido,    // the server keeps the job held: withdrawn, no paper
    FalhouImprimindo,  // the printer failed or stopped once it had the job, however soon: part, or all, may be out
    TrabalhoEsquecido, // the server no longer knows the job and never told its end: it may have come out
    TrabalhoPerdido,   // the server lost the job held before its release (its spool wiped): no paper
    MarcaNaoGravada,   // the store could not keep, before the release, that the document may come out: withdrawn
    ServidorFora,      // the print system does not answer at all (not running, unreachable)
    LpInterrompido,    // the print system's own program (lp) was stopped by the system before it said anything
    ModeloInexistente, // the report's template is not in the data folder
    ModeloDanificado,  // the report's template cannot be read or does not fit its report
};

// The text of a cause for that queue or template (nome); detalhe is what is wrong with a damaged template.
QString texto(Causa causa, const QString& nome, const QString& detalhe = QString());

// Notes the cause for the failure's message and puts registro in the log; false, for the caller to return.
bool falha(Causa causa, const QString& nome, const QString& registro, const QString& detalhe = QString());

// Whether the last print that failed may have come out (TalvezImpresso, FalhouImprimindo, TrabalhoEsquecido): the
// server had the job and did not say it withdrew it before the printer got it. A print that begins forgets it
// (esquece), as it forgets the cause of an earlier failure.
bool talvezImpresso();
void esquece();

// How a print handed to the print server ended, once the server told its job's end.
enum class Fim {
    Impresso, // the job completed
    NaoSaiu,  // nothing of it came out: never made, withdrawn, or cancelled before the printer got it
    Talvez    // it may have come out: failed after the printer got it, or its end never told
};

// The print told as one that may have come out (talvezImpresso), followed to its job's end after the window
// answered: fim runs then, once, on the program's main thread (at once when the end is known already), with the
// cause in the clerk's words (empty when printed). Given after the failure, for that print; a print that begins
// forgets it. Without it, the clerk is told the end of a print the window said may have come out.
void quandoAcabar(std::function<void(Fim fim, const QString& motivo)> fim);

// For the print layer: the late outcome of a print handed to the server, kept by the work that goes on following
// its job once the window answered.
class Desfecho : public std::enable_shared_from_this<Desfecho>
{
public:
    explicit Desfecho(const QString& nome = QString()) : m_nome(nome) {}
    void conclui(Fim fim, const QString& motivo = QString());
    void provaNaoSaiu() { conclui(Fim::NaoSaiu); }

private:
    friend void quandoAcabar(std::function<void(Fim, const QString&)>);
    void entrega();
    std::mutex m_m;
    QString m_nome;
    bool m_concluido = false;
    bool m_entregue = false;
    Fim m_fim = Fim::Talvez;
    QString m_motivo;
    std::function<void(Fim, const QString&)> m_aoConcluir;
};
// The late outcome of the print failing now as TalvezImpresso, for quandoAcabar.
void guardaDesfecho(std::shared_ptr<Desfecho> desfecho);

// What the owner of a document does just before its job is released to the printer, for the prints made while it
// lives (on the main thread): a receipt is marked as one that may come out, so a copy killed from then on leaves it
// so, never as one that did not. false when that could not be stored: the job is not released.
class AntesDaLiberacao
{
public:
    explicit AntesDaLiberacao(std::function<bool()> antes);
    ~AntesDaLiberacao();
    AntesDaLiberacao(const AntesDaLiberacao&) = delete;
    AntesDaLiberacao& operator=(const AntesDaLiberacao&) = delete;
};
// For the print layer: the job is about to be released; false when its owner could not store so.
bool liberando();

// The cause of a refusal the print system wrote (lp's or lpstat's error, in the C locale); TrabalhoRecusado when
// it says nothing the store has words for.
Causa causaDoSistema(const QString& erro);

} // namespace MotivoImpressao

} // namespace tavra
