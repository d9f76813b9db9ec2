#include "common/tabelas.h"

// Owner: sales

namespace tavra::tabelas {

QList<DefTabela> vendas()
{
    // One row per item sold; VALOR repeats the sale's total on every item row, V3 and V4 are the item's
    // unit price and line total. (REFERENCIA, QTDA) lets the stock of every reference be summed from the
    // index alone. A customer's purchases are found by the customer's name without regard to letter case,
    // newest first, from the index of its folded copy and the day.
    DefTabela venda{QStringLiteral("VENDA"),
                    {},
                    {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("DATA"),
                     QStringLiteral("REFERENCIA, QTDA"), QStringLiteral("NOME_DOBRA, DATA"), indiceTamanhos()},
                    {},
                    {QStringLiteral("NOME")}};
    venda.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, Tipo::Texto);
    venda.colunas += {{QStringLiteral("DATA"), Tipo::Data}};
    venda.colunas += colunas({QStringLiteral("VENDEDOR"), QStringLiteral("PAGAMENTO")}, Tipo::Texto);
    venda.colunas += {{QStringLiteral("VALOR"), Tipo::Dinheiro},
                      {QStringLiteral("PARCELA"), Tipo::Texto},
                      {QStringLiteral("QTDA"), Tipo::Quantidade},
                      {QStringLiteral("REFERENCIA"), Tipo::Texto}};
    venda.colunas += colunas({QStringLiteral("V1"), QStringLiteral("V2")}, Tipo::Texto);
    venda.colunas += colunas({QStringLiteral("V3"), QStringLiteral("V4")}, Tipo::Dinheiro);
    venda.colunas += serie(QStringLiteral("X"), 1, 50, Tipo::Quantidade);

    // The sale's closing: one row per sale, or one per instalment repeating the sale's figures. W1 sub-total,
    // W2 the discount as given (an amount, or a rate in the same ten-thousandths, as W2FORMA says: "%" or
    // "R$"), W3 total, W4 amount paid, W5 change, W6 balance; C1..C3 customer, phone and document. K1..K5
    // are, on a sale without instalments, the due date given (K1), the payment form (K4) and the
    // instalment count (K5); on an instalment's row its number, due date, value, document and payment form.
    DefTabela cabecalho{QStringLiteral("VENDA1"), {}, {QStringLiteral("CODIGO"), QStringLiteral("DATA")}, {}};
    cabecalho.colunas += {{QStringLiteral("CODIGO"), Tipo::Texto}};
    cabecalho.colunas += serie(QStringLiteral("W"), 1, 6, Tipo::Dinheiro);
    cabecalho.colunas += {{QStringLiteral("DATA"), Tipo::Data}, {QStringLiteral("VENDEDOR"), Tipo::Texto}};
    cabecalho.colunas += serie(QStringLiteral("C"), 1, 3, Tipo::Texto);
    cabecalho.colunas += {{QStringLiteral("K1"), Tipo::Texto},    {QStringLiteral("K2"), Tipo::Data},
                          {QStringLiteral("K3"), Tipo::Dinheiro}, {QStringLiteral("K4"), Tipo::Texto},
                          {QStringLiteral("K5"), Tipo::Texto},    {QStringLiteral("W2FORMA"), Tipo::Texto}};

    // The last sale number given, kept apart from the sales: a number is never given twice, not even when
    // the sale that had it was reversed and its traces were deleted by hand.
    DefTabela numero{QStringLiteral("VENDANUM"), {{QStringLiteral("ULTIMO"), Tipo::Texto}}, {}, {}};

    // The payment forms the store accepts: the store's own choice, so a new store starts with none.
    return {venda, cabecalho, numero, listaOpcoes(QStringLiteral("A1"))};
}

} // namespace tavra::tabelas
