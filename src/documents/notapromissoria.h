#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace tavra {

// The promissory note being printed: it is never kept, only written to the work table P1IMP that both
// sides of the printed note read, replacing the note printed before.
class NotaPromissoria
{
public:
    // The columns of P1IMP, which are the note screen's fields: CODi the note number, A1..A3 due day,
    // month and year, A4 the amount, A5 empty, A6..A12 and A14..A19 (there is no A13), A9 the words.
    static const QStringList& colunas();

    // The twelve month names in capitals, as the due-month list and the emission text show them.
    static const QStringList& meses();

    // The emission text of a day: ", 9 DE MARÇO DE 2024.".
    static QString textoEmissao(const QDate& dia);

    // Replaces the note of the work table by this one (column -> text; a column not given is written
    // empty). False, and the note printed before left in place, when the database refuses.
    static bool guardaParaImpressao(const QVariantMap& nota);
};

} // namespace tavra
