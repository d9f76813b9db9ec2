/*
 * Turns money-field text into an amount and its printed forms. le parses with Money::parse and
 * drops negatives; the text form of extenso goes through le so both share its rules. The bracket
 * formats wrap the same words, and documentoFiscal lays out tax numbers by digit count.
 */
#include "documents/valordocumento.h"

#include "common/procedimentos.h"

namespace tavra {

std::optional<Money> ValorDocumento::le(const QString& texto)
{
    const auto valor = Money::parse(texto.trimmed());
    if (!valor || *valor < Money())
        return std::nullopt;
    return valor;
}

std::optional<QString> ValorDocumento::extenso(const QString& texto)
{
    return extenso(le(texto));
}

std::optional<QString> ValorDocumento::extenso(const std::optional<Money>& valor)
{
    if (!valor || *valor < Money())
        return std::nullopt;
    // The amount is rounded to centavos before the words are built; empty words count as none.
    const QString palavras = ValorPorExtenso(valor->roundedToCentavos().toPlainString());
    if (palavras.isEmpty())
        return std::nullopt;
    return palavras;
}

QString ValorDocumento::extensoRecibo(const QString& texto)
{
    const auto palavras = extenso(texto);
    // The closings differ by document: the receipt ends "' ).", the note "' ) " with a trailing
    // space, the bill "')" with no inner spaces.
    return palavras ? QStringLiteral("( ") + *palavras + QStringLiteral("' ).") : QString();
}

QString ValorDocumento::extensoNota(const QString& texto)
{
    const auto palavras = extenso(texto);
    return palavras ? QStringLiteral("( ") + *palavras + QStringLiteral("' ) ") : QString();
}

QString ValorDocumento::extensoDuplicata(const QString& texto)
{
    const auto palavras = extenso(texto);
    return palavras ? QLatin1Char('(') + *palavras + QStringLiteral("')") : QString();
}

QString ValorDocumento::documentoFiscal(const QString& texto)
{
    const QString t = texto.trimmed();
    // "123.456.789-09" strips to eleven digits and is laid out as a CPF. "12 34" strips to four
    // digits and, like text that strips to nothing, is returned trimmed.
    const QString digitos = RetiraCaracteres(QStringLiteral(".,/- "), t);
    bool soDigitos = !digitos.isEmpty();
    for (const QChar c : digitos)
        soDigitos = soDigitos && c.isDigit();
    if (soDigitos && digitos.size() == 11)
        return FormataCPF(digitos);
    if (soDigitos && digitos.size() == 14)
        return FormataCNPJ(digitos);
    return t;
}

} // namespace tavra
