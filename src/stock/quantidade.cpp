/*
 * Turns quantities into comma-decimal text without grouping and reads such text back, treating
 * anything unreadable as zero.
 */
#include "stock/quantidade.h"

#include <cmath>

namespace tavra {

QString numeroSimples(double valor)
{
    const double inteiro = std::round(valor);
    // Values within 1e-9 of a whole number print as integers; otherwise four decimals lose their
    // trailing zeros, so 1.5 becomes "1,5".
    if (std::abs(valor - inteiro) < 1e-9)
        return QString::number(qint64(inteiro));
    QString t = QString::number(valor, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

double leQuantidade(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace tavra
