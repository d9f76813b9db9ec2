#include "common/tabelas.h"

// Owner: accounts

namespace tavra::tabelas {

// The store's accounts to pay and to receive, one row per account.
//
// CONTAS: CODIGO six-digit key; D1 "Pagar" or "Receber"; D2 emission date (for a settled account the day of
// the operation), D3 due date, PG day of payment (ISO dates); D4 document (the eight-digit sale number for
// the accounts a sale posted); D5 value, VP value paid with interest, G3 interest (money); G1 days late and
// G2 daily interest rate (numbers); D6 history, D7 type (the sale's payment form), D8 salesperson of a sale
// posting, D9 customer or supplier, D10 phone or a tag, NOME, GRUPO tag ("Venda", "Venda parcelada",
// "Estorno Venda"), BX "A" open or "F" settled, DVP document of the payment. VENDA holds the number of the
// sale that posted the account, so that a reversal removes what that sale posted and nothing typed by hand.
// DT: one text row appended per recorded account, read by nothing.
// C8: option list of account histories (the types, C7, are the cash book's list).
QList<DefTabela> contas()
{
    DefTabela contas{QStringLiteral("CONTAS"),
                     {{QStringLiteral("CODIGO"), Tipo::Texto}, {QStringLiteral("D1"), Tipo::Texto}},
                     {QStringLiteral("CODIGO"), QStringLiteral("D2"), QStringLiteral("D3"), QStringLiteral("D4"),
                      QStringLiteral("D9"), QStringLiteral("VENDA")},
                     {}};
    contas.colunas += {{QStringLiteral("D2"), Tipo::Data},  {QStringLiteral("D3"), Tipo::Data},
                       {QStringLiteral("D4"), Tipo::Texto}, {QStringLiteral("D5"), Tipo::Dinheiro},
                       {QStringLiteral("D6"), Tipo::Texto}, {QStringLiteral("D7"), Tipo::Texto},
                       {QStringLiteral("D8"), Tipo::Texto}, {QStringLiteral("D9"), Tipo::Texto},
                       {QStringLiteral("D10"), Tipo::Texto}};
    contas.colunas += colunas({QStringLiteral("NOME"), QStringLiteral("GRUPO"), QStringLiteral("BX")}, Tipo::Texto);
    contas.colunas += {{QStringLiteral("PG"), Tipo::Data},    {QStringLiteral("VP"), Tipo::Dinheiro},
                       {QStringLiteral("DVP"), Tipo::Texto},  {QStringLiteral("G1"), Tipo::Numero},
                       {QStringLiteral("G2"), Tipo::Numero},  {QStringLiteral("G3"), Tipo::Dinheiro},
                       {QStringLiteral("VENDA"), Tipo::Texto}};
    // The searches of open and settled accounts select by state and kind over a due-date period, and sum
    // the values of what they list from the index alone; the name of the customer is looked up letter case
    // aside. A year of settled accounts, and the far end or the middle of years of open ones, are listed
    // from the wider index that holds every column the list shows, in its order, without reading the rows.
    contas.indices << QStringLiteral("BX, D1, D3, D5")
                   << QStringLiteral("BX, D1, D3, CODIGO, D4, D5, D6, D7, D9, PG, VP");
    contas.indicesAntigos << QStringLiteral("BX, D1, D3");
    contas.dobradas << QStringLiteral("D9");

    DefTabela dt{QStringLiteral("DT"), {{QStringLiteral("DT"), Tipo::Texto}}, {}, {}};

    // RELA10: work table of the print of one customer's accounts (period, name, and per account its due
    // date, document, value to pay or to receive, number and history).
    DefTabela rela10{QStringLiteral("RELA10"),
                     {{QStringLiteral("Codigo"), Tipo::Inteiro},
                      {QStringLiteral("DI"), Tipo::Texto},
                      {QStringLiteral("DF"), Tipo::Texto},
                      {QStringLiteral("TIPO"), Tipo::Texto},
                      {QStringLiteral("VENC"), Tipo::Texto},
                      {QStringLiteral("DOC"), Tipo::Texto},
                      {QStringLiteral("VALOR"), Tipo::Dinheiro},
                      {QStringLiteral("VL"), Tipo::Dinheiro},
                      {QStringLiteral("CONTROLE"), Tipo::Texto},
                      {QStringLiteral("HISTO"), Tipo::Texto}},
                     {},
                     {}};

    // RECIBOCONTA: the payment receipt of a settlement, one row per settled account (CODIGO), stored with the
    // settlement and printed after it is kept: the receipt's own figures (the account's value before it was
    // settled, interest, value paid, dates, customer, document, store name) so that it prints again as it was;
    // SITUACAO "PENDENTE" until the print came out, then "IMPRESSO". With them the settlement's own facts, which
    // no later correction of the account changes: EMISSAOCONTA the day the account was issued (the settled
    // account's D2 becomes the day of the operation), FORMA its type, CAIXA the number of its cash-book entry
    // (empty when none was posted) and RESTO the number of the open account left for the rest of a part
    // payment. Rows of older settlements have them empty.
    DefTabela recibo{QStringLiteral("RECIBOCONTA"),
                     {{QStringLiteral("CODIGO"), Tipo::Texto},
                      {QStringLiteral("LOJA"), Tipo::Texto},
                      {QStringLiteral("CLIENTE"), Tipo::Texto},
                      {QStringLiteral("DOCUMENTO"), Tipo::Texto},
                      {QStringLiteral("VENCIMENTO"), Tipo::Data},
                      {QStringLiteral("PAGAMENTO"), Tipo::Data},
                      {QStringLiteral("EMISSAO"), Tipo::Data},
                      {QStringLiteral("VALOR"), Tipo::Dinheiro},
                      {QStringLiteral("JUROS"), Tipo::Dinheiro},
                      {QStringLiteral("PAGO"), Tipo::Dinheiro},
                      {QStringLiteral("SITUACAO"), Tipo::Texto},
                      {QStringLiteral("EMISSAOCONTA"), Tipo::Data},
                      {QStringLiteral("FORMA"), Tipo::Texto},
                      {QStringLiteral("CAIXA"), Tipo::Texto},
                      {QStringLiteral("RESTO"), Tipo::Texto}},
                     {QStringLiteral("CODIGO"), QStringLiteral("RESTO")},
                     {}};

    // NUMEROCONTAS: one row, ULTIMO the highest six-digit account number ever given that no account holds any
    // more, so that a number whose account was deleted (a reversed sale's, a purged one) is never given to
    // another account while a receipt, the cash book or a paper names it. Older releases raised it at every
    // account stored; the store's triggers raise it now as an account is deleted or renumbered. A store older
    // than the note starts it from the numbers its receipts name (the settled account and the rest it left).
    const QString seis = QStringLiteral("length(%1) = 6 AND %1 NOT GLOB '*[^0-9]*'");
    DefTabela numero = numeroDado(
        QStringLiteral("NUMEROCONTAS"), QStringLiteral("CONTAS"), QStringLiteral("CODIGO"), 6,
        {QStringLiteral("SELECT MAX(CODIGO) FROM RECIBOCONTA WHERE %1").arg(seis.arg(QStringLiteral("CODIGO"))),
         QStringLiteral("SELECT MAX(RESTO) FROM RECIBOCONTA WHERE %1").arg(seis.arg(QStringLiteral("RESTO")))});

    return {contas, dt, rela10, recibo, numero, listaOpcoes(QStringLiteral("C8"))};
}

} // namespace tavra::tabelas
