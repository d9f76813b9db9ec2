/*
 * Converts amounts and rates between their exact integer form (ten-thousandths) and the texts and
 * database values the program meets, and does the arithmetic that needs rounding. Every text goes
 * through parseExato, which reads Brazilian or full-stop notation into ten-thousandths.
 * Money::parse then rounds that result to centavos, while Percentual::parse keeps all four
 * decimals. Halves round away from zero throughout: divideRounded for integers, llround for
 * doubles, and a 128-bit version inside percent.
 */
#include "money.h"

#include <QRegularExpression>
#include <cmath>

namespace tavra {

namespace {

// Rounds a/b to the nearest integer, halves away from zero.
qint64 divideRounded(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    const qint64 r = a % b;
    // Twice the remainder's size is compared with the divisor's, and the quotient steps away from
    // zero. For -15/10, q is -1 and r is -5; 10 >= 10 and the signs differ, so the result is -2.
    if (2 * std::llabs(r) >= std::llabs(b))
        return q + ((a < 0) != (b < 0) ? -1 : 1);
    return q;
}

} // namespace

Money Money::fromDouble(double valor)
{
    return fromRaw(qint64(std::llround(valor * Escala)));
}

std::optional<Money> Money::parse(const QString& texto)
{
    const std::optional<Money> exato = parseExato(texto);
    if (!exato)
        return std::nullopt;
    // "1,005" reads exactly as 10050, and rounding to centavos makes it 10100 (1,01).
    return exato->roundedToCentavos();
}

std::optional<Money> Money::parseExato(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2).trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negativo = true;
        t = t.mid(1).trimmed();
    }
    static const QRegularExpression brasileiro(QStringLiteral("^(\\d{1,3}(\\.\\d{3})+|\\d*)(,(\\d*))?$"));
    // A dot followed by three digits already matched the first pattern as a thousands group
    // ("1.234" is 1234). So this one takes only one, two or four decimals after a lone dot.
    static const QRegularExpression ponto(QStringLiteral("^(\\d*)\\.(\\d{1,2}|\\d{4})$"));
    QString inteiros;
    QString decimais;
    if (auto m = brasileiro.match(t); m.hasMatch()) {
        inteiros = m.captured(1).remove(QLatin1Char('.'));
        decimais = m.captured(4);
    } else if (auto p = ponto.match(t); p.hasMatch()) {
        inteiros = p.captured(1);
        decimais = p.captured(2);
    } else {
        return std::nullopt;
    }
    if (inteiros.isEmpty() && decimais.isEmpty())
        return std::nullopt;
    // Fourteen digits times Escala stays below the qint64 limit.
    if (inteiros.size() > 14)
        return std::nullopt;
    // Beyond four decimals the amount is rounded to the nearest ten-thousandth.
    qint64 raw = inteiros.isEmpty() ? 0 : inteiros.toLongLong() * Escala;
    if (!decimais.isEmpty()) {
        // Decimals are cut or padded to five digits, then rounded to four: "1,23456" gives 23456,
        // then 2346, so raw is 12346.
        QString d = decimais.left(5).leftJustified(5, QLatin1Char('0'));
        const qint64 cincoCasas = d.toLongLong();
        raw += divideRounded(cincoCasas, 10);
    }
    return fromRaw(negativo ? -raw : raw);
}

Money Money::parseOrZero(const QString& texto)
{
    return parse(texto).value_or(Money());
}

Money Money::fromDb(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return Money();
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromRaw(v.toLongLong());
    case QMetaType::Double:
        // A double column already holds ten-thousandths, so it is only rounded to a whole count.
        return fromRaw(qint64(std::llround(v.toDouble())));
    default:
        break;
    }
    const QString s = v.toString();
    bool ok = false;
    // Integer text is taken as raw ten-thousandths ("123" is 0,0123). Any other text is read as a
    // written amount.
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return fromRaw(n);
    return parseExato(s).value_or(Money());
}

QString Money::toString() const
{
    // Rounding to centavos comes before the sign is taken. Raw -12345 becomes -123 and shows
    // "-1,23", while raw -40 becomes 0 and shows "0,00" with no minus.
    const qint64 centavos = divideRounded(m_raw, 100);
    const qint64 absolute = std::llabs(centavos);
    QString s = groupThousands(absolute / 100) + QLatin1Char(',') +
                QStringLiteral("%1").arg(absolute % 100, 2, 10, QLatin1Char('0'));
    return centavos < 0 ? QLatin1Char('-') + s : s;
}

QString Money::toPlainString(QChar separador) const
{
    const qint64 centavos = divideRounded(m_raw, 100);
    const qint64 absolute = std::llabs(centavos);
    QString s =
        QString::number(absolute / 100) + separador + QStringLiteral("%1").arg(absolute % 100, 2, 10, QLatin1Char('0'));
    return centavos < 0 ? QLatin1Char('-') + s : s;
}

QString Money::toFullString() const
{
    const qint64 absolute = std::llabs(m_raw);
    QString dec = QStringLiteral("%1").arg(absolute % Escala, 4, 10, QLatin1Char('0'));
    // Raw 133333 gives "13,3333". Raw 100000 gives "0000", cut to "00", which shows as "10,00".
    while (dec.size() > 2 && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString s = QString::number(absolute / Escala) + QLatin1Char(',') + dec;
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

Money Money::roundedToCentavos() const
{
    return fromRaw(divideRounded(m_raw, 100) * 100);
}

Money Money::percent(const Money& taxa) const
{
    // (raw * taxaRaw / Escala) / 100, kept exact in 128 bits before rounding.
    const __int128 produto = static_cast<__int128>(m_raw) * taxa.m_raw;
    // Dividing by Escala undoes the rate's scale, and dividing by 100 undoes the percent. For 100
    // reais (1000000) at 10 % (100000), the product is 1e11, and 1e11/1e6 gives 100000, which is
    // 10 reais.
    const __int128 divisor = static_cast<__int128>(Escala) * 100;
    __int128 q = produto / divisor;
    const __int128 r = produto % divisor;
    const __int128 absR = r < 0 ? -r : r;
    if (2 * absR >= divisor)
        q += (produto < 0) ? -1 : 1;
    return fromRaw(static_cast<qint64>(q));
}

Money Money::times(double fator) const
{
    return fromRaw(qint64(std::llround(double(m_raw) * fator)));
}

QString groupThousands(qint64 value)
{
    QString digits = QString::number(value);
    // Dots go in from the right every three digits: "1234567" becomes "1234.567", then
    // "1.234.567".
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

} // namespace tavra

namespace tavra {

std::optional<Percentual> Percentual::parse(const QString& texto)
{
    QString t = texto.trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // A rate keeps its four decimals.
    const std::optional<Money> m = Money::parseExato(t);
    if (!m)
        return std::nullopt;
    // The same raw count means ten-thousandths of a percent: "2,5" gives 25000.
    return fromRaw(m->raw());
}

Percentual Percentual::fromDb(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return fromRaw(v.toLongLong());
    if (v.typeId() == QMetaType::Double)
        return fromRaw(Money::fromDouble(v.toDouble()).raw());
    return parse(v.toString()).value_or(Percentual());
}

QString Percentual::toString() const
{
    QString s = Money::fromRaw(m_raw).toFullString();
    // "10,00" shows as "10", while "2,50" stays as it is.
    if (s.endsWith(QLatin1String(",00")))
        s.chop(3);
    return s;
}

} // namespace tavra
