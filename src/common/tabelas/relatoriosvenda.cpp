#include "common/tabelas.h"

// Owner: salesreports

namespace tavra::tabelas {

QList<DefTabela> relatoriosVenda()
{
    // The sales searches find a customer's or a salesperson's sales over years of items, and the analysis sums
    // the totals of a period's sales from the index alone: indexes added to the sale items table kept by the
    // counter sale (the one by day, number and total is the counter sale's own, which also holds the names).
    DefTabela buscas{QStringLiteral("VENDA"),
                     {},
                     {QStringLiteral("NOME, DATA"), QStringLiteral("VENDEDOR, DATA"),
                      QStringLiteral("DATA, CODIGO, VALOR, NOME, VENDEDOR, PAGAMENTO")},
                     {}};

    // The ranking of the sales analysis: one row per reference, in rank order. A1 the pieces sold in every
    // size ("00000"), A2 the reference, A3 the code and description of its first size sold.
    DefTabela ranking{QStringLiteral("TMPK"), serie(QStringLiteral("A"), 1, 3, Tipo::Texto), {}, {}};

    // The print of the sales analysis: one row per product code, size, reference, unit price and
    // salesperson. VALOR the pieces, EMPE the salesperson, DI and DF the period (dd/mm/yyyy), A1 the unit
    // cost, A2 the cost of the pieces, A3 the unit price, A4 the sales, A5 the result as plain text.
    DefTabela impressao{QStringLiteral("Rela14"),
                        {{QStringLiteral("CODIGO"), Tipo::Texto},
                         {QStringLiteral("NOME"), Tipo::Texto},
                         {QStringLiteral("VALOR"), Tipo::Quantidade},
                         {QStringLiteral("EMPE"), Tipo::Texto},
                         {QStringLiteral("DI"), Tipo::Texto},
                         {QStringLiteral("DF"), Tipo::Texto},
                         {QStringLiteral("A1"), Tipo::Dinheiro},
                         {QStringLiteral("A2"), Tipo::Dinheiro},
                         {QStringLiteral("A3"), Tipo::Dinheiro},
                         {QStringLiteral("A4"), Tipo::Dinheiro},
                         {QStringLiteral("A5"), Tipo::Texto}},
                        {},
                        {}};
    return {buscas, ranking, impressao};
}

} // namespace tavra::tabelas
