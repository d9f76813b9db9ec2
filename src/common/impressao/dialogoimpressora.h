#pragma once

#include "filasimpressora.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace tavra {

// The printer dialog, shown on the very printer object the next print of that kind is made on. It proposes
// what was last chosen for that kind (a PDF file after a PDF file) and keeps what the clerk sets: the printer,
// "print to file", copies, the page range.
class DialogoImpressora
{
public:
    // The dialog's object name, by which tests find it on the screen.
    static const QString Nome;
    // Asked when the port's text is sent to a queue whose driver makes pages; %1 is the queue.
    static const QString PerguntaFilaDePagina;
    // The printer dialog on printer; paginas > 0 offers that page range (0: a document without pages
    // to choose, as a coupon). false on Cancel. On the port's printer, a queue whose driver makes pages
    // is used only after the clerk says so (No is as Cancel), and the queue chosen is kept for the next
    // start. documento names what is printed ("CARNE", "recibo"): a printer left on "print to file" proposes a
    // file of that name in the folder last chosen, never the file of another document.
    static bool dialogo(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr,
                        const QString& documento = QString());
    // The printer dialog for a print the clerk asked without one, on a page printer the last dialog left on
    // "print to file": it proposes the queue last chosen (else the system's default), never that file, which
    // belongs to another print. false on Cancel, the printer then left as it was.
    static bool dialogoParaFila(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr);
    // What the printer dialog does when the clerk picks a queue. Tests pick the queues of their list this
    // way: a queue the system does not have is kept by its name alone.
    static void escolheFila(QPrinter& printer, const QString& fila);
    // The system's printer dialog itself, shown to the clerk: see MundoImpressao::dialogo.
    static bool mostra(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita);
};

// The printer dialog on the printer of that kind, for the document named (see DialogoImpressora::dialogo).
// false when the clerk cancelled: the caller then prints nothing and does nothing else.
bool SelecionaImpressora(TipoImpressora tipo = TipoImpressora::Pagina, const QString& documento = QString());

} // namespace tavra
