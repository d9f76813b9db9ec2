#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

namespace tavra {

// Why an amount typed into a money field or a money cell of a grid cannot be taken there, in the words
// every field and cell uses: an amount above `maximo` (or more whole digits than any amount has) names
// the largest one taken; text that is no amount, or an amount below zero where none may be, is "Valor
// inválido.". A code of the store (CodigoProduto::daLoja) is refused by name: it is a product, not an amount.
// Empty text when the amount can be taken.
QString recusaValorDigitado(const QString& texto, Money maximo, bool aceitaNegativo = false);

// Why a count typed into a quantity field cannot be taken there: anything but a whole number from minimo to
// maximo gets `invalida` ("Quantidade inválida." unless the field names its own) and the range; a code of the
// store is refused by name. Empty text when it can be taken, or when nothing is typed.
QString recusaQuantidadeDigitada(const QString& texto, int minimo, int maximo, const QString& invalida = QString());

// Whether a date typed into a masked date field (its digits alone) is a whole date of the calendar.
bool dataCompleta(const QString& digitos);
// Whether a day and month typed into a masked day/month field (ddmm) is a day of the year (29/02 is one).
bool diaMesCompleto(const QString& digitos);

// What a date field holds, which sets the days it takes: the bounds of a search or a report take any day; the
// day something happens in the store (a sale, a payment, an entry, an order, an account written) lies within a
// year of today; a due day lies between 1900 and ten years ahead; a day already come (a birth, an admission,
// a registration) between 1900 and today; a payment within a year back and never after today; a birthday is a day of
// the year alone. A year mistyped by a digit or two is caught before any figure (days late, interest, an age) is worked
// out from it.
enum class SentidoData { Periodo, Operacao, Vencimento, Passada, Aniversario, Pagamento };
// The first and the last day a date of that meaning takes, today being `hoje`.
std::pair<QDate, QDate> periodoDaData(SentidoData sentido, const QDate& hoje);
// Why a real date cannot be taken in a field of that meaning ("Data inválida. Digite de 15/03/2023 a
// 15/03/2025."); empty when it can. `desde`, when valid, is its record's own date, which it may not precede
// (a due day before the issue): the span then begins there.
QString recusaDataForaDoPeriodo(const QDate& data, SentidoData sentido, const QDate& hoje, const QDate& desde = {});

namespace Textos {
// A date that does not exist, left in a field that puts today's date in its place.
inline const QString DataTrocadaPorHoje =
    QStringLiteral("Data inválida: o campo ficou com a data de hoje. Corrija se não for esta.");

// An amount of zero where some money must change hands.
inline const QString ValorNaoPositivo = QStringLiteral("Valor inválido. Digite um valor maior que zero.");

// An amount above the largest a field or a grid's cell takes.
QString valorMuitoAlto(Money maximo);
} // namespace Textos

} // namespace tavra
