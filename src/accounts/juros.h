#pragma once

#include "common/money.h"

#include <QDate>
#include <optional>

namespace tavra {

// The interest a late account pays when it is settled: a rate in percent per day over the days past the
// due date. It is always worked out from one base amount, so asking again gives the same figure instead
// of interest on interest; paying on or before the due date costs nothing extra and never lowers the debt.
struct Juros
{
    // Whole days from the due date to the day of the operation: 0 on the due date, negative before it.
    static int diasAtraso(const QDate& vencimento, const QDate& dia);
    // base × days × rate / 100, rounded to the centavo (every document keeps whole centavos). Zero when
    // the account is not late or the rate is not positive; no value when the figure is beyond any amount
    // a money field holds.
    static std::optional<Money> calcula(Money base, int diasAtraso, Percentual taxaDia);
};

} // namespace tavra
