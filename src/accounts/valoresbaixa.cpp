#include "valoresbaixa.h"

#include "juros.h"

namespace tavra {

std::optional<Money> ValoresBaixa::jurosDaTaxa() const
{
    const std::optional<Money> j = Juros::calcula(m_valor, m_dias, m_taxa);
    // No figure beyond what the amount fields themselves take (999.999.999,99).
    if (!j || m_valor + *j > Money::fromCentavos(99999999999LL))
        return std::nullopt;
    return j;
}

Money ValoresBaixa::operado() const
{
    if (m_digitado)
        return *m_digitado;
    return m_valor + jurosDaTaxa().value_or(Money());
}

ValoresBaixa::Divisao ValoresBaixa::divide(Money valor, Money operado, int dias, Percentual taxa)
{
    Divisao d;
    if (operado <= Money() || valor <= Money()) {
        d.juros = operado > valor ? operado - valor : Money();
        d.principal = operado - d.juros;
        d.resto = valor > d.principal ? valor - d.principal : Money();
        return d;
    }
    // Enough for the whole value with all the interest it owes: the value is paid, the excess is interest.
    const std::optional<Money> jurosDoValor = Juros::calcula(valor, dias, taxa);
    if (jurosDoValor && operado >= valor + *jurosDoValor) {
        d.principal = valor;
    } else if (dias <= 0 || taxa.raw() <= 0) {
        d.principal = operado < valor ? operado : valor;
    } else {
        // amount / (1 + rate/100 × days): the rate is in ten-thousandths of a percent, so 1 is 1.000.000 of them
        // over 100; the principal is worked out in centavos, rounded half up.
        const __int128 base = static_cast<__int128>(100) * Money::Escala;
        const __int128 divisor = (base + static_cast<__int128>(taxa.raw()) * dias) * (Money::Escala / 100);
        const __int128 produto = static_cast<__int128>(operado.raw()) * base;
        __int128 centavos = produto / divisor;
        if (2 * (produto % divisor) >= divisor)
            ++centavos;
        const Money p = Money::fromCentavos(static_cast<qint64>(centavos));
        d.principal = p < valor ? p : valor;
    }
    d.juros = operado - d.principal;
    d.resto = valor - d.principal;
    return d;
}

} // namespace tavra
