#include "common/tabelas.h"

namespace tavra::tabelas {

QList<DefTabela> vendas()
{
    // One row per item sold; VALOR repeats the sale's total on every item row.
    // (REFERENCIA, QTDA) lets the stock of every reference be summed from the index alone.
    DefTabela venda{QStringLiteral("VENDA"), {}, {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("DATA"), QStringLiteral("REFERENCIA, QTDA")}, {}};
    venda.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, Tipo::Texto);
    venda.colunas += {{QStringLiteral("DATA"), Tipo::Data}};
    venda.colunas += colunas({QStringLiteral("VENDEDOR"), QStringLiteral("PAGAMENTO")}, Tipo::Texto);
    venda.colunas += {{QStringLiteral("VALOR"), Tipo::Dinheiro}, {QStringLiteral("PARCELA"), Tipo::Texto},
                      {QStringLiteral("QTDA"), Tipo::Quantidade}, {QStringLiteral("REFERENCIA"), Tipo::Texto}};
    venda.colunas += colunas({QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3"), QStringLiteral("V4")}, Tipo::Texto);
    venda.colunas += serie(QStringLiteral("X"), 1, 50, Tipo::Quantidade);
    return {venda};
}

} // namespace tavra::tabelas
