#include "products/precos.h"

#include <limits>

namespace tavra {

namespace {

// a / b rounded to a whole number, halves to the even neighbour (b > 0).
__int128 divideParaPar(__int128 a, __int128 b)
{
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) {
        r += b;
        q -= 1;
    }
    if (2 * r > b || (2 * r == b && (q % 2 != 0)))
        q += 1;
    return q;
}

} // namespace

std::optional<Money> precoComMargem(const Money& base, const Percentual& margem)
{
    // base x margem lands in hundred-millionths; back to ten-thousandths, then the division by 100.
    const __int128 produto = divideParaPar(static_cast<__int128>(base.raw()) * margem.raw(), Money::Escala);
    const __int128 parcela = divideParaPar(produto, 100);
    const __int128 total = parcela + base.raw();
    constexpr qint64 limite = std::numeric_limits<qint64>::max();
    if (total > limite || total < -limite)
        return std::nullopt;
    return Money::fromRaw(static_cast<qint64>(total));
}

QString textoPreco(const Money& valor)
{
    const qint64 bruto = valor.raw();
    const qint64 absoluto = bruto < 0 ? -bruto : bruto;
    QString s = QString::number(absoluto / Money::Escala);
    QString dec = QStringLiteral("%1").arg(absoluto % Money::Escala, 4, 10, QLatin1Char('0'));
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    if (!dec.isEmpty())
        s += QLatin1Char(',') + dec;
    return bruto < 0 ? QLatin1Char('-') + s : s;
}

} // namespace tavra
