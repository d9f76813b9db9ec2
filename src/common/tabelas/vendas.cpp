#include "common/tabelas.h"

// Owner: sales

namespace tavra::tabelas {

namespace {

// A sale of the day summary is one (day, number, total) of the items: every item row of a sale repeats them.
// Whether no other item row (than the one just written, when `fora` names it) holds the sale of row P.
QString semOutroItem(const QString& p, const QString& fora = {})
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM VENDA WHERE DATA = %1.DATA AND CODIGO IS %1.CODIGO "
                          "AND VALOR IS %1.VALOR%2)")
        .arg(p, fora.isEmpty() ? QString() : QStringLiteral(" AND rowid <> %1.rowid").arg(fora));
}

// The change one sale of row P makes to its day: one sale, its total when stored as a whole number, and
// one total stored any other way (text, a fraction), which the search reads from the items.
QString parcelasDia(const QString& p, const QString& sinal)
{
    return QStringLiteral("VENDAS = VENDAS %2 1, SOMA = SOMA %2 CASE WHEN typeof(%1.VALOR) = 'integer' THEN "
                          "%1.VALOR ELSE 0 END, OUTROS = OUTROS %2 (typeof(%1.VALOR) NOT IN ('integer', 'null'))")
        .arg(p, sinal);
}

// The sale of the row written joins its day unless another item already holds it.
QString somaVenda()
{
    return QStringLiteral("INSERT INTO VENDADIA (DIA, VENDAS, SOMA, OUTROS) SELECT NEW.DATA, 0, 0, 0 "
                          "WHERE NEW.DATA IS NOT NULL AND NOT EXISTS (SELECT 1 FROM VENDADIA WHERE DIA = NEW.DATA); "
                          "UPDATE VENDADIA SET %1 WHERE DIA = NEW.DATA AND %2; ")
        .arg(parcelasDia(QStringLiteral("NEW"), QStringLiteral("+")),
             semOutroItem(QStringLiteral("NEW"), QStringLiteral("NEW")));
}

// The sale of the row gone leaves its day when no item holds it any more.
QString tiraVenda()
{
    return QStringLiteral("UPDATE VENDADIA SET %1 WHERE DIA = OLD.DATA AND %2; "
                          "DELETE FROM VENDADIA WHERE DIA = OLD.DATA AND VENDAS = 0; ")
        .arg(parcelasDia(QStringLiteral("OLD"), QStringLiteral("-")), semOutroItem(QStringLiteral("OLD")));
}

} // namespace

QList<DefTabela> vendas()
{
    // One row per item sold; VALOR repeats the sale's total on every item row, V3 and V4 are the item's
    // unit price and line total. (REFERENCIA, QTDA) lets the stock of every reference be summed from the
    // index alone. A customer's purchases are found by the customer's name without regard to letter case,
    // newest first, from the index of its folded copy and the day. The sales of a period, one line a sale
    // with its customer, salesperson, payment form and total, are read from the index of day and number
    // alone, which holds them all: a year of wide item rows is never read for them.
    DefTabela venda{QStringLiteral("VENDA"),
                    {},
                    {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("DATA"),
                     QStringLiteral("REFERENCIA, QTDA"), QStringLiteral("NOME_DOBRA, DATA"),
                     QStringLiteral("DATA, CODIGO, VALOR, NOME, VENDEDOR, PAGAMENTO"), indiceTamanhos()},
                    {},
                    {QStringLiteral("NOME")}};
    venda.indicesAntigos << QStringLiteral("DATA, CODIGO, VALOR");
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

    // The sales of each day, kept by the database from the items whoever writes them (this program, a second
    // copy of it, an import, the sqlite3 tool), so that a period's count and sum of sales do not read ten years
    // of items: DIA the items' DATA as stored (a day, or a day and a time), VENDAS the sales of that DATA (each
    // distinct number and total), SOMA the sum of their totals stored as whole numbers, OUTROS how many totals
    // are stored any other way (the search adds those from the items). Built from the items at the first
    // start of an older store, and again whenever a trigger had to be made anew. The index of the items by
    // day, number and total above makes each trigger's look-up one probe.
    DefTabela dias{QStringLiteral("VENDADIA"),
                   {{QStringLiteral("DIA"), Tipo::Data},
                    {QStringLiteral("VENDAS"), Tipo::Inteiro},
                    {QStringLiteral("SOMA"), Tipo::Dinheiro},
                    {QStringLiteral("OUTROS"), Tipo::Inteiro}},
                   {QStringLiteral("DIA")},
                   {}};
    dias.gatilhos = {
        {QStringLiteral("tg_VENDADIA_insert"),
         QStringLiteral("CREATE TRIGGER tg_VENDADIA_insert AFTER INSERT ON VENDA FOR EACH ROW "
                        "WHEN NEW.DATA IS NOT NULL BEGIN %1END")
             .arg(somaVenda())},
        {QStringLiteral("tg_VENDADIA_delete"),
         QStringLiteral("CREATE TRIGGER tg_VENDADIA_delete AFTER DELETE ON VENDA FOR EACH ROW "
                        "WHEN OLD.DATA IS NOT NULL BEGIN %1END")
             .arg(tiraVenda())},
        {QStringLiteral("tg_VENDADIA_update"),
         QStringLiteral("CREATE TRIGGER tg_VENDADIA_update AFTER UPDATE OF DATA, CODIGO, VALOR ON VENDA FOR EACH ROW "
                        "WHEN NOT (OLD.DATA IS NEW.DATA AND OLD.CODIGO IS NEW.CODIGO AND OLD.VALOR IS NEW.VALOR) "
                        "BEGIN %1%2END")
             .arg(tiraVenda(), somaVenda())}};
    dias.origem = QStringLiteral("VENDA");
    dias.refaz = {
        QStringLiteral("DELETE FROM VENDADIA"),
        QStringLiteral("INSERT INTO VENDADIA (DIA, VENDAS, SOMA, OUTROS) "
                       "SELECT DATA, COUNT(*), SUM(CASE WHEN typeof(VALOR) = 'integer' THEN VALOR ELSE 0 END), "
                       "SUM(typeof(VALOR) NOT IN ('integer', 'null')) FROM (SELECT DATA, VALOR FROM VENDA "
                       "WHERE DATA IS NOT NULL GROUP BY DATA, CODIGO, VALOR) GROUP BY DATA")};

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
    return {venda, dias, cabecalho, numero, listaOpcoes(QStringLiteral("A1"))};
}

} // namespace tavra::tabelas
