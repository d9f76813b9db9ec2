#pragma once

#include "common/money.h"

#include <optional>

namespace tavra {

// The money of one settlement as the clerk builds it in the account window. Until he types the amount that
// changes hands, the account's value with the interest its days late and daily rate give is proposed; once
// he typed it, that amount is his: no rate, date or value changed afterwards rewrites it. Whatever the order
// of the fields, the interest is the part of the amount above the account's value and the rest left open is
// the part of the value the amount does not cover, so what is stored, credited and printed follows from the
// amount alone, and principal paid plus the rest always make the account's value.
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
    // The interest the rate gives on the account's value over the days late; none when beyond any amount a
    // field takes.
    std::optional<Money> jurosDaTaxa() const;
    // The amount that changes hands: the clerk's, or the value with the rate's interest (the value alone when
    // that interest is beyond any field).
    Money operado() const;
    Money juros() const { return jurosDe(m_valor, operado()); }
    Money resto() const { return restoDe(m_valor, operado()); }

    // The interest an amount paid on an account of that value holds, and the rest it leaves open: the one
    // rule the window shows and the settlement stores.
    static Money jurosDe(Money valor, Money operado);
    static Money restoDe(Money valor, Money operado);

private:
    Money m_valor;
    int m_dias = 0;
    Percentual m_taxa;
    std::optional<Money> m_digitado;
};

} // namespace tavra
