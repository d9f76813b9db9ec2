#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace tavra {

// Where printed output goes: pages to a printer or to the file chosen in its dialog. What is shown to the clerk
// or sent out of the program (the dialog, the queue, a file in place of the queue) goes through MundoImpressao,
// which tests replace.
class SaidaImpressao
{
public:
    // Prints on a page printer: desenha draws with a painter begun on the device (the printer, or the
    // one MundoImpressao::preparaPaginas gives in its place when no file was chosen in the dialog).
    // The job must be accepted: the queue exists, takes jobs and is not stopped, is no raw queue of a
    // dot-matrix printer, and the painter ends well; false otherwise. The page range goes back to
    // "all pages" afterwards.
    static bool imprimePaginas(QPrinter& printer, const QString& nome,
                               const std::function<bool(QPainter&, QPrinter&)>& desenha);

    // For the report layer: the record of an output written (MundoImpressao::saidaEscrita).
    static void registraSaida(const QString& caminho);
};

} // namespace tavra
