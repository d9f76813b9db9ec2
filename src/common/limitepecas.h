#pragma once

#include "celulapecas.h"

#include <QString>
#include <QtGlobal>

class QLineEdit;

namespace tavra {

// The most pieces a clerk types into one count without a word, and the question asked above it. A slip at the
// keyboard (a zero too many, a code typed where the pieces go) would otherwise go into a sale, a count, a
// movement or an order as thousands of pieces; a real large count is taken once the clerk says "Sim". Counts at
// or below the limit never meet a box: fast counting at the counter stays as it was.
class LimitePecas
{
public:
    static constexpr qint64 Padrao = CelulaPecas::LimitePadrao;

    // Makes the field one where the clerk types pieces: a count above `limite` is asked about before it is used.
    // A count beyond `maximo` (or the field's own largest count) is left to the field's rule, which refuses it.
    static void aplica(QLineEdit* campo, qint64 limite = Padrao, qint64 maximo = 0);
    // The limit of the field; 0 when it has none.
    static qint64 de(const QLineEdit* campo);

    // Whether the count the field holds may be used: at or below its limit, not a whole number (its own rule
    // refuses that), the count the clerk already said "Sim" to, or said "Sim" to now. "Não" (the default, so
    // that an Enter pressed in a hurry stores nothing) leaves the field with its text, selected, and the focus.
    static bool confirma(QLineEdit* campo);

    // "Quantidade 12.000 acima de 9.999 peças. Confirma esta quantidade?"
    static QString pergunta(qint64 pecas, qint64 limite);
};

} // namespace tavra
