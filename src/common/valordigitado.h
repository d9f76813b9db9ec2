#pragma once

#include "common/money.h"

#include <QString>

namespace tavra {

// Why an amount typed into a money field or a money cell of a grid cannot be taken there, in the words
// every field and cell uses: an amount above `maximo` (or more whole digits than any amount has) names
// the largest one taken; text that is no amount, or an amount below zero where none may be, is "Valor
// inválido.". Empty text when the amount can be taken.
QString recusaValorDigitado(const QString& texto, Money maximo, bool aceitaNegativo = false);

namespace Textos {
// An amount above the largest a field or a grid's cell takes.
QString valorMuitoAlto(Money maximo);
} // namespace Textos

} // namespace tavra
