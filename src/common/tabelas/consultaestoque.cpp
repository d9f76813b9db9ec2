#include "common/tabelas.h"

// Owner: stockquery

namespace tavra::tabelas {

QList<DefTabela> consultaEstoque()
{
    // Work table of the stock lists: one row per reference with its total stock, emptied and refilled
    // by each list. RESU is the stock's value at cost (reais) in the general lists and the minimum stock
    // in the purchase list.
    DefTabela imesto{QStringLiteral("IMESTO"), {}, {}, {}};
    imesto.colunas += colunas({QStringLiteral("GR"), QStringLiteral("E2"), QStringLiteral("E3")}, Tipo::Texto);
    imesto.colunas += {{QStringLiteral("E7"), Tipo::Dinheiro},
                       {QStringLiteral("E1"), Tipo::Texto},
                       {QStringLiteral("QTDA"), Tipo::Quantidade},
                       {QStringLiteral("RESU"), Tipo::Numero}};
    return {imesto};
}

} // namespace tavra::tabelas
