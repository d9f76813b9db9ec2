#include "common/tabelas.h"

// Owner: finreports

namespace tavra::tabelas {

// The work tables of the financial reports, and what they add to the accounts table.
//
// CONTAS index: the listings of settled accounts by the day they were paid or received read one period
// of payment days out of ten years of accounts, in the order they print them (payment day, due date,
// number), so that a year of them is not sorted again.
//
// TMP2: the commission report, one row per member of staff of the last search of sales by salesperson.
// A1 " >" and the name, A2 the sales of the period, A3 the commission rate, A4 the commission (all as the
// search showed them), DI and DF the period searched (dd/mm/yyyy).
//
// Rela3: the account listings, one row per listed account in the order of the due dates (by payment day:
// of the payment days, then the due dates). D2..D10 as the
// account has them (in the listing by payment day D2 is the payment day), EMPRESA its NOME, RELA the
// listing's title, DI and DF the period (dd/mm/yyyy), PG, VP and DVP the payment of a settled account,
// TIPO "CLIENTE: " and the name in the listings of one customer.
QList<DefTabela> relatoriosFinanceiros()
{
    DefTabela indices{
        QStringLiteral("CONTAS"), {{QStringLiteral("PG"), Tipo::Data}}, {QStringLiteral("PG, D3, CODIGO")}, {}};
    indices.indicesAntigos << QStringLiteral("PG");

    DefTabela tmp2{QStringLiteral("TMP2"),
                   colunas({QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                            QStringLiteral("DI"), QStringLiteral("DF")},
                           Tipo::Texto),
                   {},
                   {}};

    DefTabela rela3{QStringLiteral("Rela3"),
                    {{QStringLiteral("D2"), Tipo::Data},
                     {QStringLiteral("D3"), Tipo::Data},
                     {QStringLiteral("D4"), Tipo::Texto},
                     {QStringLiteral("D5"), Tipo::Dinheiro}},
                    {},
                    {}};
    rela3.colunas += colunas({QStringLiteral("D6"), QStringLiteral("D7"), QStringLiteral("D8"), QStringLiteral("D9"),
                              QStringLiteral("D10"), QStringLiteral("EMPRESA"), QStringLiteral("RELA"),
                              QStringLiteral("DI"), QStringLiteral("DF")},
                             Tipo::Texto);
    rela3.colunas += {{QStringLiteral("PG"), Tipo::Data},
                      {QStringLiteral("VP"), Tipo::Dinheiro},
                      {QStringLiteral("DVP"), Tipo::Texto},
                      {QStringLiteral("TIPO"), Tipo::Texto}};
    return {indices, tmp2, rela3};
}

} // namespace tavra::tabelas
