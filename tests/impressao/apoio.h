#pragma once

#include "testkit/leitura.h"

#include <QMap>
#include <QString>
#include <QStringList>

// More of the printed output read back: pages, spreadsheet cells, barcodes.
namespace tavra::teste {

// Pages of a PDF (pdfinfo).
int paginasPdf(const QString& arquivo);
// The cells of the first sheet of an .xlsx: "A1" -> shown value (shared strings resolved).
QMap<QString, QString> celulasXlsx(const QString& arquivo);
// The barcodes zbarimg reads on the first page of a PDF rasterized at 300 dpi.
QStringList codigosNoPdf(const QString& arquivo, const QString& pastaTemporaria);
// The path of a template kept beside the tests.
QString modeloTeste(const QString& nome);

} // namespace tavra::teste
