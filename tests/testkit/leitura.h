#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading printed output back with the system's tools, as a person checking the paper would.
namespace tavra::teste {

// Runs a tool and returns its standard output; empty on failure.
QByteArray executa(const QString& programa, const QStringList& argumentos);
// The text of a PDF (pdftotext); with layout, lines keep their columns.
QString textoPdf(const QString& arquivo, bool layout = true);

} // namespace tavra::teste
