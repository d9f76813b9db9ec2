/*
 * Holds the plain text rules behind the supplier screen's fields. The shared helper numeroComZeros
 * reads digits as a number and pads it with zeros; codes, registration dates and birthdays all use
 * it. Phone numbers are laid out by their length alone. Document masks are picked by length, and
 * typed CPF or CNPJ digits are accepted only when ValidaCPF or ValidaCNPJ answers "True".
 */
#include "camposfornecedor.h"

#include "common/procedimentos.h"

namespace tavra::camposfornecedor {

namespace {

bool soDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The digits read as a whole number and written with at least the given number of digits.
std::optional<QString> numeroComZeros(const QString& digitos, int largura)
{
    // Past 18 digits, text is refused so the value stays within an unsigned 64-bit number; callers
    // then keep the text as typed.
    if (!soDigitos(digitos) || digitos.size() > 18)
        return std::nullopt;
    // The width is a minimum: "1234567" at width 6 keeps all seven digits.
    return QStringLiteral("%1").arg(digitos.toULongLong(), largura, 10, QLatin1Char('0'));
}

} // namespace

QString formataCodigo(const QString& codigo)
{
    const QString aparado = codigo.trimmed();
    // "  5 " becomes "000005"; "A5" is not all digits and stays "A5".
    return numeroComZeros(aparado, 6).value_or(aparado);
}

QString formataTelefone(const QString& t)
{
    // "123456789" becomes "(12)345-6789"; "1234567890" becomes "(12)3456-7890".
    if (t.size() == 9)
        return QLatin1Char('(') + t.mid(0, 2) + QLatin1Char(')') + t.mid(2, 3) + QLatin1Char('-') + t.mid(5, 4);
    if (t.size() == 10)
        return QLatin1Char('(') + t.mid(0, 2) + QLatin1Char(')') + t.mid(2, 4) + QLatin1Char('-') + t.mid(6, 4);
    return t;
}

std::optional<QDate> dataCadastro(const QString& digitos)
{
    const auto oito = numeroComZeros(digitos, 8);
    // More than eight digits gives a longer string and is refused. "1022024" is padded to
    // "01022024": day 01, month 02, year 2024.
    if (!oito || oito->size() != 8)
        return std::nullopt;
    const QDate d(oito->mid(4, 4).toInt(), oito->mid(2, 2).toInt(), oito->mid(0, 2).toInt());
    if (!d.isValid() || d.year() < 1900 || d.year() > 2100)
        return std::nullopt;
    return d;
}

QString formataAniversario(const QString& digitos)
{
    const auto quatro = numeroComZeros(digitos, 4);
    if (!quatro)
        return digitos;
    // The last two digits become the month: "503" is padded to "0503" and gives "05/03". Empty
    // text fails numeroComZeros and comes back unchanged.
    return quatro->left(quatro->size() - 2) + QLatin1Char('/') + quatro->right(2);
}

std::optional<QString> mascaraExibicao(const QString& guardado)
{
    const int n = int(guardado.trimmed().size());
    if (n == 14)
        return MascaraCNPJExibicao;
    if (n == 11)
        return MascaraCPFExibicao;
    return std::nullopt;
}

ConferenciaDocumento confereDocumento(const QString& digitos)
{
    if (digitos.isEmpty())
        return {MascaraDigitos, false, {}};
    if (digitos.size() == 11 && soDigitos(digitos)) {
        if (ValidaCPF(digitos) == QLatin1String("True"))
            return {MascaraCPF, true, {}};
        return {MascaraDigitos, false, QStringLiteral("CPF inválido: confira os dígitos digitados.")};
    }
    if (digitos.size() == 14 && soDigitos(digitos)) {
        // ValidaCNPJ receives the digits laid out as eight digits, "/", four digits, "-", two
        // digits.
        const QString comSeparadores =
            digitos.left(8) + QLatin1Char('/') + digitos.mid(8, 4) + QLatin1Char('-') + digitos.right(2);
        if (ValidaCNPJ(comSeparadores) == QLatin1String("True"))
            return {MascaraCNPJ, true, {}};
        return {MascaraDigitos, false, QStringLiteral("CNPJ inválido: confira os dígitos digitados.")};
    }
    // Any other length, or text that is not all digits, is refused with the incomplete notice.
    return {MascaraDigitos, false,
            QStringLiteral("CNPJ / CPF incompleto: digite os 11 dígitos do CPF ou os 14 do CNPJ.")};
}

} // namespace tavra::camposfornecedor
