#pragma once

#include <QString>

namespace tavra {

// A text of a document's record and the column that keeps it, which is also the name of the document
// screen's field that shows it: one list of these says where each text goes, for the table and for the
// screen.
template <class Dados> struct CampoTexto
{
    QString coluna;
    QString Dados::*membro;
};

} // namespace tavra
