#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace tavra {

// An amount of money in reais, kept exactly as a whole count of ten-thousandths of a real (the four
// decimal places the store has always computed prices with). Shown with two decimals the Brazilian way.
class Money
{
public:
    static constexpr qint64 Escala = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 decimosMilesimos)
    {
        Money m;
        m.m_raw = decimosMilesimos;
        return m;
    }
    static Money fromReais(qint64 reais) { return fromRaw(reais * Escala); }
    static Money fromCentavos(qint64 centavos) { return fromRaw(centavos * 100); }
    // Nearest ten-thousandth of a double (for quantities times prices computed elsewhere).
    static Money fromDouble(double valor);

    // Reads an amount typed by a user: "1.234,56", "1234,5", "12.5" (a lone full stop with up to four
    // decimals is a decimal point), "-3,00", "R$ 10,00". Empty text and anything else give no value. What a
    // person types is an amount in centavos: more decimals are rounded to the centavo (half away from zero)
    // here, once, so the amount shown, the one computed with and the one stored are the same.
    static std::optional<Money> parse(const QString& texto);
    // Like parse, but empty or bad text counts as zero (the store's rule for optional amounts).
    static Money parseOrZero(const QString& texto);
    // Reads an amount written by the program itself (a stored text, a price worked out to four decimals)
    // keeping its four decimals; beyond them it is rounded to the nearest ten-thousandth.
    static std::optional<Money> parseExato(const QString& texto);

    // A value read from the database: integer ten-thousandths; Null or empty is zero; text is parsed.
    static Money fromDb(const QVariant& v);
    QVariant toDb() const { return QVariant::fromValue(m_raw); }

    qint64 raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Escala; }
    bool isZero() const { return m_raw == 0; }

    // "###,##0.00": thousands with '.', two decimals with ',', rounded half away from zero.
    QString toString() const;
    // Two decimals without thousands separators ("1234,56"), as the amount-in-words routine wants.
    QString toPlainString(QChar separador = QLatin1Char(',')) const;
    // All four decimals kept, trailing zeros removed past two ("13,3333", "10,00").
    QString toFullString() const;

    // Rounded to whole centavos (half away from zero).
    Money roundedToCentavos() const;

    // This amount times a percentage ("10" means 10 %), to the nearest ten-thousandth.
    Money percent(const Money& taxa) const;
    Money times(double fator) const;
    Money times(qint64 n) const { return fromRaw(m_raw * n); }

    Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
    Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
    Money operator-() const { return fromRaw(-m_raw); }
    Money& operator+=(Money o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Money& operator-=(Money o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    auto operator<=>(const Money&) const = default;

private:
    qint64 m_raw = 0;
};

// A rate in percent (commission, margin, discount, interest): "10" is 10 %, "2,5" is 2.5 %. Kept exactly, as
// ten-thousandths of a percent, so that it never drifts as a binary fraction would.
class Percentual
{
public:
    constexpr Percentual() = default;
    static constexpr Percentual fromRaw(qint64 decimosMilesimos)
    {
        Percentual p;
        p.m_raw = decimosMilesimos;
        return p;
    }
    // "10", "2,5", "12.75", "10%": empty or bad text gives no value.
    static std::optional<Percentual> parse(const QString& texto);
    // A stored rate: integer ten-thousandths, or (older columns) a real or text number of percent.
    static Percentual fromDb(const QVariant& v);
    QVariant toDb() const { return QVariant::fromValue(m_raw); }
    // The rate as a plain number of percent, for columns that keep it as a real number.
    double toDouble() const { return double(m_raw) / Money::Escala; }

    qint64 raw() const { return m_raw; }
    bool isZero() const { return m_raw == 0; }
    // "10", "2,50", "12,75": two decimals at least, none when whole.
    QString toString() const;

    // The part of an amount this rate is, to the nearest ten-thousandth (half away from zero).
    Money de(Money valor) const { return valor.percent(Money::fromRaw(m_raw)); }

    auto operator<=>(const Percentual&) const = default;

private:
    qint64 m_raw = 0;
};

// A whole number as the store writes it, thousands apart by points: 12.000.
QString groupThousands(qint64 value);

} // namespace tavra

Q_DECLARE_METATYPE(tavra::Money)
