#pragma once

#include <QString>

namespace tavra {

// Pieces as the movement screens show them: a plain number in the Brazilian way, without grouping,
// decimals only when the number is not whole ("12", "1,5", "-2").
QString numeroSimples(double valor);

// A quantity shown or typed on these screens ("3", "1,5", " 12 "); empty or anything else counts 0.
double leQuantidade(const QString& texto);

} // namespace tavra
