#include "common/tabelas.h"

// Owner: stock
#include "common/tamanhos.h"

namespace tavra::tabelas {

QString indiceTamanhos()
{
    QStringList cols{QStringLiteral("REFERENCIA")};
    for (const DefColuna& c : serie(QStringLiteral("X"), 1, NumeroTamanhos, Tipo::Quantidade))
        cols << c.nome;
    return cols.join(QLatin1String(", "));
}

namespace {

// Entries and exits share one layout; exits also carry the columns of customer orders.
DefTabela movimento(const QString& nome, bool comPedido)
{
    // (REFERENCIA, QTDA) lets the stock of every reference be summed from the index alone.
    DefTabela t{nome,
                {},
                {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("NOME"),
                 QStringLiteral("REFERENCIA, QTDA"), indiceTamanhos()},
                {}};
    t.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, Tipo::Texto);
    t.colunas += {{QStringLiteral("DATA"), Tipo::Data},
                  {QStringLiteral("TIPO"), Tipo::Texto},
                  {QStringLiteral("TOTAL"), Tipo::Dinheiro},
                  {QStringLiteral("REFERENCIA"), Tipo::Texto}};
    t.colunas += serie(QStringLiteral("X"), 1, 50, Tipo::Quantidade);
    t.colunas += {{QStringLiteral("QTDA"), Tipo::Quantidade},
                  {QStringLiteral("VALOR"), Tipo::Dinheiro},
                  {QStringLiteral("ET"), Tipo::Texto}};
    if (comPedido) {
        // An order's header: pieces, products total before discount, discount, representative.
        t.colunas += {{QStringLiteral("NR"), Tipo::Quantidade},
                      {QStringLiteral("TL"), Tipo::Dinheiro},
                      {QStringLiteral("DES"), Tipo::Dinheiro},
                      {QStringLiteral("EE5"), Tipo::Texto}};
        t.colunas += serie(QStringLiteral("B"), 1, 24, Tipo::Texto);
        t.colunas += serie(QStringLiteral("A"), 1, 50, Tipo::Texto);
        // The customer order an exit was posted from (empty for other exits and for the orders
        // themselves): an order is posted as an exit once.
        t.colunas += {{QStringLiteral("PEDIDO"), Tipo::Texto}};
    }
    return t;
}

} // namespace

QList<DefTabela> estoque()
{
    return {movimento(QStringLiteral("ENTRA"), false), movimento(QStringLiteral("SAI"), true)};
}

} // namespace tavra::tabelas
