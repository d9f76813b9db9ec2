#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPainter;
class QPrinter;

namespace tavra {

// Where printed output goes: pages to a printer or to the file chosen in its dialog; for tests, every output
// diverted to files in a folder. With a folder set, the test kit's MundoImpressao has preview and printer runs
// write PDF files there (and port jobs their raw bytes) instead of opening windows or printers, and so does
// printing from a preview window already open; every output's path is recorded in order.
class SaidaImpressao
{
public:
    static void desviaParaPasta(const QString& pasta);
    // Back to the start: nothing diverted, and the printers, queues, dialog answers and port forgotten.
    static void restaura();
    static bool desviada();
    static QStringList saidas();
    static void limpaSaidas();

    // Prints on a page printer: desenha draws with a painter begun on the device (the printer, or the
    // one MundoImpressao::preparaPaginas gives in its place when no file was chosen in the dialog).
    // The job must be accepted: the queue exists, takes jobs and is not stopped, is no raw queue of a
    // dot-matrix printer, and the painter ends well; false otherwise. The page range goes back to
    // "all pages" afterwards.
    static bool imprimePaginas(QPrinter& printer, const QString& nome,
                               const std::function<bool(QPainter&, QPrinter&)>& desenha);

    // For the report layer: a new file in the folder the output goes to while it is diverted, and
    // the record of an output written.
    static QString arquivoDesviado(const QString& nome, const QString& extensao);
    static void registraSaida(const QString& caminho);
    // For the test kit's printing: an output written to the diverted folder, recorded.
    static void anotaSaida(const QString& caminho);
};

} // namespace tavra
