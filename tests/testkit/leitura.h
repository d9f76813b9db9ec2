#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// Reading printed output back with the system's tools, as a person checking the paper would.
namespace tavra::teste {

// Runs a tool and returns its standard output; empty on failure.
QByteArray executa(const QString& programa, const QStringList& argumentos);
// The text of a PDF (pdftotext); with layout, lines keep their columns.
QString textoPdf(const QString& arquivo, bool layout = true);
// A word printed on a PDF page and the box it takes, in millimetres from the page's top left.
struct PalavraPdf
{
    QString texto;
    int pagina = 0;
    QRectF caixa;
};
// Every word of a PDF (pdftotext -bbox), pages numbered from 1.
QList<PalavraPdf> palavrasPdf(const QString& arquivo);

// The text of a PDF in the order it was drawn, every run of blanks and line ends made one blank: a name
// set on two lines reads as one.
QString textoNaOrdem(const QString& arquivo);

} // namespace tavra::teste
