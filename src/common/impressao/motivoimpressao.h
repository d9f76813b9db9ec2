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
    TrabalhoCancelado, // the server took the job, then cancelled or aborted it (the printer refused it): no paper
    TrabalhoRetido,    // the server keeps the job held: withdrawn, no paper
    LpInterrompido,    // the print system's own program (lp) was stopped by the system before it said anything
    ModeloInexistente, // the report's template is not in the data folder
    ModeloDanificado,  // the report's template cannot be read or does not fit its report
};

// The text of a cause for that queue or template (nome); detalhe is what is wrong with a damaged template.
QString texto(Causa causa, const QString& nome, const QString& detalhe = QString());

// Notes the cause for the failure's message and puts registro in the log; false, for the caller to return.
bool falha(Causa causa, const QString& nome, const QString& registro, const QString& detalhe = QString());

// Whether the last print that failed may still come out (TalvezImpresso): the server has the job and did not
// say it withdrew it. A print that begins forgets it (esquece), as it forgets the cause of an earlier failure.
bool talvezImpresso();
void esquece();

// The print told as one that may have come out (talvezImpresso) later proven not to (the server never made the
// job, or withdrew it before it printed): naoSaiu runs then, on the program's main thread (at once when that was
// proven already). Given after the failure, for that print; a print that begins forgets it.
void quandoNaoSaiu(std::function<void()> naoSaiu);

// For the print layer: the late outcome of a print handed to the server, kept by the work that goes on asking it
// once the window gave up. provaNaoSaiu: nothing of it came out.
class Desfecho
{
public:
    void provaNaoSaiu();

private:
    friend void quandoNaoSaiu(std::function<void()>);
    std::mutex m_m;
    bool m_provado = false;
    std::function<void()> m_aoProvar;
};
// The late outcome of the print failing now as TalvezImpresso, for quandoNaoSaiu.
void guardaDesfecho(std::shared_ptr<Desfecho> desfecho);

// The cause of a refusal the print system wrote (lp's or lpstat's error, in the C locale); TrabalhoRecusado when
// it says nothing the store has words for.
Causa causaDoSistema(const QString& erro);

} // namespace MotivoImpressao

} // namespace tavra
