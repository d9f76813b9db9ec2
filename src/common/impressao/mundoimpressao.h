#pragma once

#include "filasimpressora.h"
#include "motivoimpressao.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace tavra {

class Modelo;
class Renderizador;

// What printing shows to the clerk or sends out of the program: the printer dialog, the "save as" box, the
// preview window, the printer port and the page printer. The program's own goes to the real ones; tests
// install another (the test kit's) that answers in the clerk's place and writes what would go out to files,
// so the print code itself never asks whether it is under test.
class MundoImpressao
{
public:
    virtual ~MundoImpressao() = default;

    // The printer dialog on printer (paginas > 0 offers that page range); aceita is the program's own check of
    // what the clerk chose, run once the dialog is accepted. false on Cancel or a choice aceita refused, the
    // printer then left as it was.
    virtual bool dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita);
    // The file a PDF or spreadsheet goes to when the caller named none; empty when the clerk gave up.
    virtual QString arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro);
    // A report's pages shown before printing; false when a print made from it failed.
    virtual bool visualiza(Renderizador& render, const Modelo& modelo, const QString& nome);
    // A file the port's text is added to in place of a print queue; empty: the queue.
    virtual QString arquivoPorta();
    // Before pages are drawn on printer (no "print to file"): true when its queue takes the job. desvio may be
    // given another device to draw on in its place.
    virtual bool preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio);
    // The pages drawn on the device preparaPaginas gave in printer's place, handed to the print system: the
    // step that waits on the print server. false (and why) when the queue did not take them.
    virtual bool entregaPaginas(QPrinter& printer, QPrinter& paginas, const QString& nome);
    // A file of printed output was written whole.
    virtual void saidaEscrita(const QString& caminho);
    // Asks the print system whether the queue takes a job now (the printer looked up, its queue checked):
    // the step of a print that waits on a server of its own, whose own waits run to minutes when it hangs.
    // Called on a thread of its own by filaResponde, never with the caller's objects. false (and why, in the
    // log) when it does not.
    virtual bool consultaFila(const QString& fila);
    // Asks the print system for its queues (with their drivers) and its default printer, on a thread of its own
    // as consultaFila. false when it could not tell.
    virtual bool consultaServidor(ServidorImpressao& resposta);

    // consultaFila of the world in use, given the program's own limit: a print system that has not answered
    // by then refuses the print, and the clerk gets the window back (the look-up is left to end on its own).
    // paginas: pages are to be drawn for it, which a raw queue (a dot-matrix printer's) does not take; the
    // port's text (false) is what such a queue is for.
    static bool filaResponde(const QString& fila, bool paginas = true);
    // consultaServidor of the world in use, within the program's limit, before a printer dialog or a print touches
    // the print system on the window's thread (where its look-ups would wait on a server that hangs with nothing
    // said); the answer is kept in FilasImpressora. fila is the printer the clerk waits for, named if it does not
    // answer (empty: the default). Asked while the window paints, with a notice (EsperaImpressora).
    static bool servidorResponde(const QString& fila);
    // A job handed to queue fila (empty: the system's default) by the print system's own program (lp, with
    // argumentos, the job's bytes or the file given), on a thread of its own while the window paints with a
    // notice, within the program's limit. The job is handed over held, checked as this copy's, and released by its
    // number (MotivoImpressao::AntesDaLiberacao runs just before: when it could not store its mark, the job is
    // withdrawn instead); then followed until the server tells its end. true when it completed; false when it was
    // refused, cancelled or withdrawn before the server gave the printer the job (nothing came out), or when it
    // may have come out (MotivoImpressao::talvezImpresso: the printer had it, however soon it failed or stopped, or
    // it did not end by the limit, and is then followed on to its end, told through MotivoImpressao::quandoAcabar).
    static bool entregaTrabalho(const QString& fila, const QStringList& argumentos, const QByteArray& bytes,
                                const QString& arquivo = QString());
    // At the start: the jobs a copy of the program handed over held and never released (killed between the
    // hold and the release) are withdrawn from the server, so nobody releasing held jobs prints them, and the pages
    // such a copy left in the temporary folder are removed. The jobs such a copy released (killed before it heard
    // their end) are followed to their end, told to aoFimDeixado's owner. The server is asked on a thread of its
    // own: a start never waits for it.
    static void limpaRestos();
    // Who hears, on the main thread, how a job a copy of the program gone left ended, by the job's title.
    static void aoFimDeixado(std::function<void(const QString& titulo, MotivoImpressao::Fim fim)> dono);
    // The limit, in milliseconds; 0 puts the program's own back.
    static void defineLimiteConsulta(int ms);
    static int limiteConsulta();

    static MundoImpressao& atual();
    // nullptr: back to the program's own.
    static void instala(MundoImpressao* mundo);
};

} // namespace tavra
