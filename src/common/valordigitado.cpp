/*
 * Checks what the clerk typed into amount, quantity and date fields. Each recusa function returns
 * an empty string when the entry is accepted, else the message to show. Product codes typed into
 * the wrong field are caught through CodigoProduto first, so the message names the code instead of
 * calling it a bad number. periodoDaData supplies the date bounds that recusaDataForaDoPeriodo
 * enforces.
 */
#include "valordigitado.h"

#include "codigoproduto.h"
#include "procedimentos.h"
#include "textospadrao.h"

namespace tavra {

QString recusaValorDigitado(const QString& texto, Money maximo, bool aceitaNegativo)
{
    const QString t = texto.trimmed();
    if (CodigoProduto::daLoja(t))
        return CodigoProduto::naoEValor(t);
    if (CodigoProduto::zerosDeEtiqueta(t))
        return CodigoProduto::naoEncontrado(t);
    const std::optional<Money> valor = Money::parse(t);
    // More whole digits than any amount has is too large, not malformed.
    const QString inteiros = t.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('.'));
    // "123.456.789.012.345,00" that Money::parse rejects has 15 whole digits once dots go, so it
    // reads as too large.
    const bool longoDemais =
        !valor && inteiros.size() > 14 && inteiros.toStdString().find_first_not_of("0123456789") == std::string::npos;
    // qAbs compares the size alone, so a huge negative gets "too high" even where negatives are
    // refused.
    if (longoDemais || (valor && Money::fromRaw(qAbs(valor->raw())) > maximo))
        return Textos::valorMuitoAlto(maximo);
    if (!valor || (*valor < Money() && !aceitaNegativo))
        return Textos::ValorInvalido;
    return QString();
}

QString recusaQuantidadeDigitada(const QString& texto, int minimo, int maximo, const QString& invalida)
{
    const QString t = texto.trimmed();
    // An empty quantity is accepted; the field's owner decides what empty means.
    if (t.isEmpty())
        return QString();
    if (CodigoProduto::daLoja(t))
        return CodigoProduto::naoEQuantidade(t);
    if (CodigoProduto::zerosDeEtiqueta(t))
        return CodigoProduto::naoEncontrado(t);
    // At most 9 digits keeps toInt within int range, so no overflow reaches the bounds check.
    bool numero = t.size() <= 9;
    for (const QChar c : t)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const int n = numero ? t.toInt() : 0;
    if (numero && n >= minimo && n <= maximo)
        return QString();
    // With minimo 1, maximo 99 and "0": "Quantidade inválida. Digite de 1 a 99.".
    return QStringLiteral("%1 Digite de %2 a %3.")
        .arg(invalida.isEmpty() ? QStringLiteral("Quantidade inválida.") : invalida)
        .arg(minimo)
        .arg(maximo);
}

bool dataCompleta(const QString& digitos)
{
    const QString d = digitos.trimmed();
    return d.size() == 8 && DataSQL(d).isValid();
}

bool diaMesCompleto(const QString& digitos)
{
    const QString d = digitos.trimmed();
    // Four digits, day then month: "2902" builds 29/02/2000, which is valid.
    if (d.size() != 4)
        return false;
    for (const QChar c : d)
        if (!c.isDigit())
            return false;
    // A leap year, so that the 29th of February is a birthday.
    return QDate(2000, d.right(2).toInt(), d.left(2).toInt()).isValid();
}

std::pair<QDate, QDate> periodoDaData(SentidoData sentido, const QDate& hoje)
{
    const QDate inicio(1900, 1, 1);
    switch (sentido) {
    case SentidoData::Operacao:
        return {hoje.addYears(-1), hoje.addYears(1)};
    case SentidoData::Vencimento:
        return {inicio, hoje.addYears(10)};
    case SentidoData::Passada:
        return {inicio, hoje};
    case SentidoData::Pagamento:
        // Money changes hands on a day already come: within a year back, never a day still to come.
        return {hoje.addYears(-1), hoje};
    case SentidoData::Periodo:
    case SentidoData::Aniversario:
        break;
    }
    // Periodo and Aniversario get the whole range QDate formats, in effect no bound.
    return {QDate(1, 1, 1), QDate(9999, 12, 31)};
}

QString recusaDataForaDoPeriodo(const QDate& data, SentidoData sentido, const QDate& hoje, const QDate& desde)
{
    auto [de, ate] = periodoDaData(sentido, hoje);
    // desde can only raise the lower bound, never lower it. An invalid date passes here, left to
    // the field's own check.
    if (desde.isValid() && desde > de)
        de = desde;
    if (!data.isValid() || (data >= de && data <= ate))
        return QString();
    const QString formato = QStringLiteral("dd/MM/yyyy");
    return QStringLiteral("%1 Digite de %2 a %3.")
        .arg(Textos::DataInvalida, de.toString(formato), ate.toString(formato));
}

QString Textos::valorMuitoAlto(Money maximo)
{
    return QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(maximo.toString());
}

} // namespace tavra
