#include "common/tabelas.h"

// Owner: cash

namespace tavra::tabelas {

// The till's cash book.
//
// CAIXA: the cash book. codigo seven-digit key; A1 day (ISO); A2 "Crédito" or "Débito"; A3 document;
// A4 type; A5 amount (money, the direction is in A2); A6 description; PLANO group; NOME store name.
// VENDA holds the number of the sale that posted the entry. Settlements of accounts and sales post into it
// through the cash book's rules, which also number its entries.
//
// C7: option list of the types of cash entries and of accounts.
//
// CAIXA indexes: the cash-book window shows the balance of the whole book at every opening and posting, a sum
// of the amounts per direction. An index holding direction and amount answers it without reading the rows
// of ten years; one holding the day, direction and amount answers the sums of a day or a period from the
// index alone, so they take the same time whatever order the entries were stored in (entries typed late,
// a book brought over from another program) instead of one row read per entry.
//
// Rela2: work table of the printed day sheet, one row per entry of the day, in the order of the entry
// numbers. CODIGO entry number; A1 day (ISO); hora time of printing; A2 direction; A3 document; A4 "Forma: "
// and the type; A6 description, a blank and the document; limi and SALDO the day's balance, NOME the
// store's name; DE or CR the amount (shown as on the sheet) under the debit or the credit; L "D" or "C".
QList<DefTabela> caixa()
{
    DefTabela caixa{QStringLiteral("CAIXA"),
                    {{QStringLiteral("codigo"), Tipo::Texto},
                     {QStringLiteral("A1"), Tipo::Data},
                     {QStringLiteral("A2"), Tipo::Texto},
                     {QStringLiteral("A3"), Tipo::Texto},
                     {QStringLiteral("A4"), Tipo::Texto},
                     {QStringLiteral("A5"), Tipo::Dinheiro},
                     {QStringLiteral("A6"), Tipo::Texto},
                     {QStringLiteral("PLANO"), Tipo::Texto},
                     {QStringLiteral("NOME"), Tipo::Texto},
                     {QStringLiteral("VENDA"), Tipo::Texto}},
                    {QStringLiteral("codigo"), QStringLiteral("A1"), QStringLiteral("VENDA")},
                    {}};

    DefTabela indices{QStringLiteral("CAIXA"),
                      {{QStringLiteral("A2"), Tipo::Texto}, {QStringLiteral("A5"), Tipo::Dinheiro}},
                      {QStringLiteral("A2, A5"), QStringLiteral("A1, A2, A5")},
                      {}};

    DefTabela rela2{QStringLiteral("Rela2"),
                    colunas({QStringLiteral("CODIGO"), QStringLiteral("A1"), QStringLiteral("hora"),
                             QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A6"),
                             QStringLiteral("limi"), QStringLiteral("NOME"), QStringLiteral("SALDO"),
                             QStringLiteral("DE"), QStringLiteral("CR"), QStringLiteral("L")},
                            Tipo::Texto),
                    {},
                    {}};
    // NUMEROCAIXA: one row, ULTIMO the highest seven-digit entry number ever given that no entry holds any more
    // (kept by the store's triggers as an entry is deleted or renumbered), so that a deleted entry's number,
    // which a settlement's receipt may name, is never given to another entry. A store older than the note
    // starts it from the entries the receipts name.
    DefTabela numero = numeroDado(QStringLiteral("NUMEROCAIXA"), QStringLiteral("CAIXA"), QStringLiteral("codigo"), 7,
                                  {QStringLiteral("SELECT MAX(CAIXA) FROM RECIBOCONTA WHERE length(CAIXA) = 7 AND "
                                                  "CAIXA NOT GLOB '*[^0-9]*'")});
    return {caixa, indices, rela2, numero, listaOpcoes(QStringLiteral("C7"))};
}

} // namespace tavra::tabelas
