#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Reading printed output back with the system's tools, as a person checking the paper would.
namespace tavra::teste {

// Runs a tool and returns its standard output; empty on failure.
QByteArray executa(const QString& programa, const QStringList& argumentos);
// The text of a PDF (pdftotext); with layout, lines keep their columns.
QString textoPdf(const QString& arquivo, bool layout = true);
// Pages of a PDF (pdfinfo).
int paginasPdf(const QString& arquivo);
// The cells of the first sheet of an .xlsx: "A1" -> shown value (shared strings resolved).
QMap<QString, QString> celulasXlsx(const QString& arquivo);
// The barcodes zbarimg reads on the first page of a PDF rasterized at 300 dpi.
QStringList codigosNoPdf(const QString& arquivo, const QString& pastaTemporaria);
// The path of a template kept beside the tests.
QString modeloTeste(const QString& nome);

} // namespace tavra::teste
