#include "valordigitado.h"

#include "textospadrao.h"

namespace tavra {

QString recusaValorDigitado(const QString& texto, Money maximo, bool aceitaNegativo)
{
    const QString t = texto.trimmed();
    const std::optional<Money> valor = Money::parse(t);
    // More whole digits than any amount has is too large, not malformed.
    const QString inteiros = t.section(QLatin1Char(','), 0, 0).remove(QLatin1Char('.'));
    const bool longoDemais =
        !valor && inteiros.size() > 14 && inteiros.toStdString().find_first_not_of("0123456789") == std::string::npos;
    if (longoDemais || (valor && Money::fromRaw(qAbs(valor->raw())) > maximo))
        return Textos::valorMuitoAlto(maximo);
    if (!valor || (*valor < Money() && !aceitaNegativo))
        return Textos::ValorInvalido;
    return QString();
}

QString Textos::valorMuitoAlto(Money maximo)
{
    return QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(maximo.toString());
}

} // namespace tavra
