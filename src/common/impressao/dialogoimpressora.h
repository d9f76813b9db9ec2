#pragma once

#include "filasimpressora.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace tavra {

// The printer dialog, the program's own, shown on the very printer object the next print of that kind is made
// on: the print system's queues (as it answered on a thread, never looked up on the window's), "Imprimir para
// arquivo (PDF)" with the file chosen in the program's own file choice (DialogoArquivo: the store's files are
// never read, shown nor written), copies and the page range. It proposes what was last chosen for that kind (a PDF
// file after a PDF file, named after the document printed now) and keeps what the clerk sets.
class DialogoImpressora
{
public:
    // The dialog's object name, by which tests find it on the screen, and its controls'.
    static const QString Nome;
    static const QString NomeFilas;   // the list of queues
    static const QString NomeArquivo; // "Imprimir para arquivo (PDF)"
    static const QString NomeCaminho; // the file printed into (chosen, not typed)
    static const QString NomeEscolhe; // the button that opens the file choice
    static const QString NomeCopias;  // copies
    static const QString NomeCor;     // colour or shades of grey, shown for a colour printer only
    static const QString NomeDe;      // the page range, when the document has pages to choose
    static const QString NomeAte;
    static const QString NomeIntervalo;
    // Said when no queue is chosen and the system has no default printer.
    static const QString SemPadrao;
    // Said when the file chosen is one of the store's own.
    static const QString ArquivoDoBanco;
    // The file name a document is printed into ("recibo" -> "recibo.pdf"), with what a file name cannot hold
    // replaced.
    static QString arquivoDoDocumento(const QString& documento);
    // Asked when the port's text is sent to a queue whose driver makes pages; %1 is the queue.
    static const QString PerguntaFilaDePagina;
    // The printer dialog on printer; paginas > 0 offers that page range (0: a document without pages
    // to choose, as a coupon). false on Cancel. On the port's printer, a queue whose driver makes pages
    // is used only after the clerk says so (No is as Cancel), and the queue chosen is kept for the next
    // start. documento names what is printed ("CARNE", "recibo"): a printer left on "print to file" proposes a
    // file of that name in the folder last chosen, never the file of another document.
    // Before anything, the print system is asked (MundoImpressao::servidorResponde); past the program's limit the
    // clerk is told which printer did not answer, and it is as Cancel.
    static bool dialogo(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr,
                        const QString& documento = QString());
    // The same on the printer object of that kind, made only once the print system answered: making one looks
    // the system's default printer up on the window's thread.
    static bool dialogo(TipoImpressora tipo, int paginas = 0, QWidget* pai = nullptr,
                        const QString& documento = QString());
    // The printer dialog for a print the clerk asked without one, on a page printer the last dialog left on
    // "print to file": it proposes the queue last chosen (else the system's default), never that file, which
    // belongs to another print. false on Cancel, the printer then left as it was.
    static bool dialogoParaFila(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr);
    // What the printer dialog does when the clerk picks a queue: the printer object put on it (naImpressora), and
    // the queue kept as the clerk's choice for that kind of printer, the one its prints go to or none. Tests pick
    // the queues of their list this way: a queue the system does not have is kept by its name alone.
    static void escolheFila(QPrinter& printer, const QString& fila, bool naImpressora = true);
    // The dialog itself, shown to the clerk: see MundoImpressao::dialogo.
    static bool mostra(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita);
};

// The printer dialog on the printer of that kind, for the document named (see DialogoImpressora::dialogo).
// false when the clerk cancelled: the caller then prints nothing and does nothing else.
bool SelecionaImpressora(TipoImpressora tipo = TipoImpressora::Pagina, const QString& documento = QString());

} // namespace tavra
