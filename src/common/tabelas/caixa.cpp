#include "common/tabelas.h"

namespace tavra::tabelas {

// The cash book's own additions to the store's database (the cash-book table itself, CAIXA, is described
// with the accounts).
//
// CAIXA indexes: every balance the cash-book window and its search show is a sum of the amounts per
// direction, over one day, a period or the whole book. Indexes holding day, direction and amount answer
// those sums without reading the rows, so ten years of entries are summed at once.
//
// Rela2: work table of the printed day sheet, one row per entry of the day, in the order of the entry
// numbers. CODIGO entry number; A1 day (ISO); hora time of printing; A2 direction; A3 document; A4 "Forma: "
// and the type; A6 description, a blank and the document; limi and SALDO the day's balance, NOME the
// store's name; DE or CR the amount (shown as on the sheet) under the debit or the credit; L "D" or "C".
QList<DefTabela> caixa()
{
    DefTabela indices{QStringLiteral("CAIXA"),
                      {{QStringLiteral("A1"), Tipo::Data},
                       {QStringLiteral("A2"), Tipo::Texto},
                       {QStringLiteral("A5"), Tipo::Dinheiro}},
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
    return {indices, rela2};
}

} // namespace tavra::tabelas
