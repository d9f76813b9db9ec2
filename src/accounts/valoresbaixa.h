#pragma once

#include "common/money.h"

#include <optional>

namespace tavra {

// The money of one settlement as the clerk builds it in the account window. Until he types the amount that
// changes hands, the account's value with the interest its days late and daily rate give is proposed; once
// he typed it, that amount is his: no rate, date or value changed afterwards rewrites it. Whatever the order
// of the fields, the amount received is split into the principal it pays and the interest that principal
// owes for its days late (principal × rate × days), the two adding up to the amount to the centavo; the
// rest of the value stays open, due on the same day, and owes its own interest when it is paid. An amount
// above the value with all its interest pays the whole value, and the excess is interest.
class ValoresBaixa
{
public:
    void defineValor(Money valor) { m_valor = valor; }
    void defineAtraso(int dias) { m_dias = dias; }
    void defineTaxa(Percentual taxa) { m_taxa = taxa; }
    // The amount the clerk typed; none gives the proposal back (an emptied field).
    void digitaOperado(std::optional<Money> valor) { m_digitado = valor; }

    Money valor() const { return m_valor; }
    bool digitado() const { return m_digitado.has_value(); }
    // The interest the rate gives on the account's whole value over the days late; none when beyond any amount
    // a field takes.
    std::optional<Money> jurosDaTaxa() const;
    // The amount that changes hands: the clerk's, or the value with the rate's interest (the value alone when
    // that interest is beyond any field).
    Money operado() const;

    // How an amount received splits: principal + juros = the amount, valor - principal = resto.
    struct Divisao
    {
        Money principal;
        Money juros;
        Money resto;
    };
    Divisao divisao() const { return divide(m_valor, operado(), m_dias, m_taxa); }
    Money principal() const { return divisao().principal; }
    Money juros() const { return divisao().juros; }
    Money resto() const { return divisao().resto; }

    // The one rule the window shows, the settlement stores and the receipt prints: the principal an amount
    // paid on an account of that value pays, principal = amount / (1 + rate × days), rounded to the centavo,
    // never above the value; the interest is the amount less that principal.
    static Divisao divide(Money valor, Money operado, int dias, Percentual taxa);

private:
    Money m_valor;
    int m_dias = 0;
    Percentual m_taxa;
    std::optional<Money> m_digitado;
};

} // namespace tavra
