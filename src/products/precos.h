#pragma once

#include "common/money.h"

#include <QString>
#include <optional>

namespace tavra {

// A price from its base and a margin (a rate): base + base x margem / 100, computed as the store
// always has in four-decimal currency (each step rounded to the ten-thousandth, halves to even). The
// cash price takes the cost as base; the instalment price takes the cash price. No value when the
// result would not fit the currency's range.
std::optional<Money> precoComMargem(const Money& base, const Percentual& margem);

// An amount as the price fields keep it: decimal comma, no thousands separator, only the decimals it
// needs (up to four), none for a whole amount ("150", "13,333", "0").
QString textoPreco(const Money& valor);

} // namespace tavra
