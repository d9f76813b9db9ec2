#pragma once

#include "common/money.h"

#include <QString>

namespace tavra {

// Why an amount typed into a money field or a money cell of a grid cannot be taken there, in the words
// every field and cell uses: an amount above `maximo` (or more whole digits than any amount has) names
// the largest one taken; text that is no amount, or an amount below zero where none may be, is "Valor
// inválido.". Empty text when the amount can be taken.
QString recusaValorDigitado(const QString& texto, Money maximo, bool aceitaNegativo = false);

// Why a count typed into a quantity field cannot be taken there: anything but a whole number from minimo to
// maximo gets `invalida` ("Quantidade inválida." unless the field names its own) and the range. Empty text when
// it can be taken, or when nothing is typed.
QString recusaQuantidadeDigitada(const QString& texto, int minimo, int maximo, const QString& invalida = QString());

// Whether a date typed into a masked date field (its digits alone) is a whole date of the calendar.
bool dataCompleta(const QString& digitos);

namespace Textos {
// A date that does not exist, left in a field that puts today's date in its place.
inline const QString DataTrocadaPorHoje =
    QStringLiteral("Data inválida: o campo ficou com a data de hoje. Corrija se não for esta.");

// An amount above the largest a field or a grid's cell takes.
QString valorMuitoAlto(Money maximo);
} // namespace Textos

} // namespace tavra
