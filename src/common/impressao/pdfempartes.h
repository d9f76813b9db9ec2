#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace tavra {

class Modelo;
class Renderizador;

// Writes pages de..ate (0: to the last) of a laid-out print to a PDF file. A long print takes most of
// its time laying out and compressing the text of each page, which does not depend on the pages before
// it once the layout has counted them: it is written in parts at the same time, each on a thread of its
// own, and the parts joined. partes: how many (0: one a processor, up to four, of at least fifty pages
// each; 1: whole, on the calling thread).
bool GravaPdf(Renderizador& render, const Modelo& modelo, const QString& arquivo, const QString& titulo, int partes = 0,
              int de = 1, int ate = 0);

// Joins PDF files written by the program's own PDF writer (Qt's), one after the other, into one file:
// the pages of the first, then those of the second, and so on. A long print is written in parts at the
// same time, each part by a writer of its own, and joined here. The first part gives the document's
// title and details; every part keeps its own fonts. Only the plain layout that writer produces is
// read (one cross-reference table, no object streams); anything else is refused with a message and
// nothing is returned.
QByteArray juntaPdfs(const QList<QByteArray>& partes, QString* erro = nullptr);

} // namespace tavra
