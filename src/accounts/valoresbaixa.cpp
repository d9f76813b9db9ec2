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

Money ValoresBaixa::jurosDe(Money valor, Money operado)
{
    return operado > valor ? operado - valor : Money();
}

Money ValoresBaixa::restoDe(Money valor, Money operado)
{
    return operado < valor ? valor - operado : Money();
}

} // namespace tavra
