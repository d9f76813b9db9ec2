#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace tavra {

class Modelo;
class Renderizador;

// Writes pages de..ate (0: to the last) of a laid-out print to a PDF file. A long print takes most of
// its time laying out and compressing the text of each page, which does not depend on the pages before
// it once the layout has counted them: it is written in parts at the same time, each on a thread of its
// own, and the parts joined. partes: how many (0: one a processor, up to eight, of at least fifty pages
// each; 1: whole, on the calling thread). The file is written in place, whole or in parts alike: a caller
// that must not leave half a file where an older one was gives a temporary file of its own.
bool GravaPdf(Renderizador& render, const Modelo& modelo, const QString& arquivo, const QString& titulo, int partes = 0,
              int de = 1, int ate = 0);

// Joins PDF files, one after the other, into one file: the pages of the first, then those of the
// second, and so on, each page with the fonts, pictures and resources it uses (copied by qpdf). A long
// print is written in parts at the same time, each part by a writer of its own, and joined here. The
// first part gives the document's title and details; every part's fonts are tagged as subsets of their
// own, so no two different subsets share a name. A part that cannot be read cleanly (damaged, repaired,
// encrypted) is refused with a message and nothing is returned: the print is then written whole.
QByteArray juntaPdfs(const QList<QByteArray>& partes, QString* erro = nullptr);

// Tests put a join that fails in the place of juntaPdfs; an empty function gives juntaPdfs back.
using JuntaPdfs = std::function<QByteArray(const QList<QByteArray>&, QString*)>;
void defineJuntaPdfs(JuntaPdfs juntador);

} // namespace tavra
