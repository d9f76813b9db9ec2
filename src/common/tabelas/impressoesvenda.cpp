#include "common/tabelas.h"

// Owner: sales

namespace tavra::tabelas {

// The prints of a sale: the work tables their templates read and the printer paths of the print window.
//
// IMCARNE: the instalment booklet, two rows per instalment (the store's slip and the customer's slip, side
// by side on the page): store name, customer, sale total and payment form, the instalment's number, due
// date and value as shown, and its place in the plan (NUMPARCELA).
// ver: the sales summary, one row per sale of the search list: number (A1), print day (A2, ISO), the sale's
// day (DATA, ISO), customer, salesperson, total (A5) and payment form, and the title (nome).
// impeven: the A4 sale sheet, one row per item with the store's data (X1..X6: name, phone, two address
// lines, two closing lines) and the sale's header repeated: number, day, sub-total (w1), discount in reais
// (w2), total (w3), customer, salesperson, payment form; the item's quantity, product, size, unit price and
// line total (P1..P5) as printed text.
// impeven1: the printer paths the print window lists (option list, stored as typed). impeven2: the path
// chosen there, one row that arrives empty.
QList<DefTabela> impressoesVenda()
{
    DefTabela carne{
        QStringLiteral("IMCARNE"),
        colunas({QStringLiteral("Empresa"), QStringLiteral("CLIENTE"), QStringLiteral("Compra"), QStringLiteral("PGTO"),
                 QStringLiteral("PARCELA"), QStringLiteral("VENC"), QStringLiteral("VLRPARCELA")},
                Tipo::Texto),
        {},
        {}};
    carne.colunas.append({QStringLiteral("NUMPARCELA"), Tipo::Inteiro});

    DefTabela ver{QStringLiteral("ver"),
                  {{QStringLiteral("A1"), Tipo::Texto},
                   {QStringLiteral("A2"), Tipo::Data},
                   {QStringLiteral("DATA"), Tipo::Data},
                   {QStringLiteral("A3"), Tipo::Texto},
                   {QStringLiteral("A4"), Tipo::Texto},
                   {QStringLiteral("A5"), Tipo::Dinheiro},
                   {QStringLiteral("A6"), Tipo::Texto},
                   {QStringLiteral("nome"), Tipo::Texto}},
                  {},
                  {}};

    DefTabela impeven{QStringLiteral("impeven"), serie(QStringLiteral("X"), 1, 6, Tipo::Texto), {}, {}};
    impeven.colunas +=
        colunas({QStringLiteral("NR"), QStringLiteral("DATA"), QStringLiteral("w1"), QStringLiteral("w2"),
                 QStringLiteral("w3"), QStringLiteral("nome"), QStringLiteral("ven"), QStringLiteral("k4")},
                Tipo::Texto);
    impeven.colunas += serie(QStringLiteral("P"), 1, 5, Tipo::Texto);

    DefTabela escolhida{QStringLiteral("impeven2"),
                        {{QStringLiteral("a1"), Tipo::Texto}},
                        {},
                        {{{QStringLiteral("a1"), QStringLiteral("")}}}};

    return {carne, ver, impeven, listaOpcoes(QStringLiteral("impeven1")), escolhida};
}

} // namespace tavra::tabelas
