/*
 * Text helpers for Brazilian tax numbers and for text sent where only Windows-1252 fits. CPF and
 * CNPJ are formatted by fixed positions and validated by recomputing their two modulo-11 check
 * digits, answering with the strings "True" or "False" rather than a bool. TiraAcentos and
 * paraWindows1252 both walk the text by UTF-16 unit and share one rule of what fits in
 * Windows-1252 (cabeEm1252 and the especiais1252 table). The first keeps a QString and swaps
 * accented letters for plain ones; the second yields the bytes; anything outside becomes '?'.
 */
#include "procedimentos.h"

#include <QHash>

namespace tavra {

namespace {

// Windows-1252 bytes 0x80..0x9F that hold printable characters.
const QHash<char16_t, char>& especiais1252()
{
    // clang-format off
    static const QHash<char16_t, char> t = {
        {0x20AC, char(0x80)}, {0x201A, char(0x82)}, {0x0192, char(0x83)}, {0x201E, char(0x84)}, {0x2026, char(0x85)},
        {0x2020, char(0x86)}, {0x2021, char(0x87)}, {0x02C6, char(0x88)}, {0x2030, char(0x89)}, {0x0160, char(0x8A)},
        {0x2039, char(0x8B)}, {0x0152, char(0x8C)}, {0x017D, char(0x8E)}, {0x2018, char(0x91)}, {0x2019, char(0x92)},
        {0x201C, char(0x93)}, {0x201D, char(0x94)}, {0x2022, char(0x95)}, {0x2013, char(0x96)}, {0x2014, char(0x97)},
        {0x02DC, char(0x98)}, {0x2122, char(0x99)}, {0x0161, char(0x9A)}, {0x203A, char(0x9B)}, {0x0153, char(0x9C)},
        {0x017E, char(0x9E)}, {0x0178, char(0x9F)},
    };
    // clang-format on
    return t;
}

bool cabeEm1252(char16_t c)
{
    // Below 0x80 and from 0xA0 to 0xFF the Unicode value is the Windows-1252 byte itself; the
    // 0x80..0x9F gap fits only through the table.
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || especiais1252().contains(c);
}

// The check digit of the modulo-11 rule: 0 when the remainder is 0 or 1, else 11 minus it.
int digitoModulo11(const QList<int>& digitos, const QList<int>& pesos)
{
    // pesos must have at least as many entries as digitos. The result is always one digit: a
    // remainder of 2..10 gives 9..1.
    int soma = 0;
    for (int i = 0; i < digitos.size(); ++i)
        soma += digitos[i] * pesos[i];
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

// Only ASCII 0..9 pass, not other Unicode digits. Digits read before a bad character stay appended
// to out, and an empty string is true with nothing appended.
bool lerDigitos(const QString& s, QList<int>* out)
{
    for (const QChar c : s) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        out->append(c.unicode() - '0');
    }
    return true;
}

QString verdadeiro(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString RetiraCaracteres(const QString& conjunto, const QString& texto)
{
    QString r = texto;
    for (const QChar c : conjunto)
        r.remove(c);
    return r;
}

QString FormataCNPJ(const QString& texto)
{
    const QString s = RetiraCaracteres(QStringLiteral(".,/-"), texto);
    // No length check: mid past the end gives empty parts, so "12345" becomes "12.345./-".
    return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/') +
           s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
}

QString FormataCPF(const QString& texto)
{
    const QString s = RetiraCaracteres(QStringLiteral(".,/-"), texto);
    return s.mid(0, 3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('-') +
           s.mid(9, 2);
}

QString ValidaCNPJ(const QString& texto)
{
    // Reads the first 8 characters and the 4 that end three before the last, so "12345678/0001-95"
    // passes as base 12345678, branch 0001, check digits 95. A dot within the first 8 fails the
    // digit read.
    if (texto.size() < 15)
        return verdadeiro(false);
    QList<int> base;
    if (!lerDigitos(texto.left(8), &base) || !lerDigitos(texto.mid(texto.size() - 7, 4), &base))
        return verdadeiro(false);
    const int d1 = digitoModulo11(base, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    base.append(d1);
    const int d2 = digitoModulo11(base, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return verdadeiro(QString::number(d1) + QString::number(d2) == texto.right(2));
}

QString ValidaCPF(const QString& texto)
{
    if (texto.size() < 11)
        return verdadeiro(false);
    QList<int> base;
    if (!lerDigitos(texto.left(9), &base))
        return verdadeiro(false);
    // For "11144477735": the sum 162 leaves 8, so d1 is 3; with d1 appended the sum 204 leaves 6,
    // so d2 is 5, matching "35".
    const int d1 = digitoModulo11(base, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    base.append(d1);
    const int d2 = digitoModulo11(base, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return verdadeiro(QString::number(d1) + QString::number(d2) == texto.right(2));
}

// "Ação" becomes "Acao". Other characters that fit Windows-1252 are kept as they are.
QString TiraAcentos(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        // A character beyond 16 bits is two halves here, and still one character the printer lacks.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto.at(i + 1).unicode()))
            ++i;
        // Characters without a plain letter and outside Windows-1252, such as a surrogate pair's
        // high half, become '?'.
        char16_t n = c;
        if (c >= 192 && c <= 197)
            n = 'A';
        else if (c >= 224 && c <= 229)
            n = 'a';
        else if (c >= 200 && c <= 203)
            n = 'E';
        else if (c >= 232 && c <= 235)
            n = 'e';
        else if (c >= 204 && c <= 207)
            n = 'I';
        else if (c >= 236 && c <= 239)
            n = 'i';
        else if (c >= 210 && c <= 214)
            n = 'O';
        else if (c >= 242 && c <= 246)
            n = 'o';
        else if (c >= 217 && c <= 220)
            n = 'U';
        else if (c >= 249 && c <= 252)
            n = 'u';
        else if (c == 231)
            n = 'c';
        else if (c == 199)
            n = 'C';
        else if (c == 209)
            n = 'N';
        else if (c == 241)
            n = 'n';
        else if (!cabeEm1252(c))
            n = '?';
        r += QChar(n);
    }
    return r;
}

QByteArray paraWindows1252(const QString& texto)
{
    QByteArray r;
    // Each UTF-16 unit or surrogate pair yields one byte, so the output never exceeds the input's
    // length.
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto.at(i + 1).unicode()))
            ++i;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            r += char(c);
        else if (const auto it = especiais1252().constFind(c); it != especiais1252().constEnd())
            r += *it;
        else
            r += '?';
    }
    return r;
}

} // namespace tavra
