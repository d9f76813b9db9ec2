#include "common/tabelas.h"

// Owner: documents

namespace tavra::tabelas {

// The store's own finance documents: receipts, bills (duplicatas) and the promissory note being printed.
//
// RECI: one row per receipt. CODIGO five-digit number, never given again (NUMERORECI); R2 payer (looked up without
// regard to letter case); R3 payer's CNPJ or CPF as shown; R4 date (ISO); R5..R8 payer's address, district, city and
// state; R9 amount (money); R10 the amount in words as printed; R11 what it was paid for; R12 bank and cheque; R13 who
// received it; R15..R18 the store's name, phone and address lines when it was issued (a receipt keeps the store data it
// was printed with); R19..R21 empty. There is no R14. DP: one row per bill. CODIGO the bill number; A2 invoice value
// and A4 bill value (money); A3 invoice number; A5 due date (ISO); A6..A8 discount, its term and special conditions; A9
// drawee (looked up without regard to letter case); A10..A15 and A17 the drawee's address, city, CEP, place of payment,
// CNPJ or CPF, state registration and phone; A16 the value in words; R15..R18 the store data when last saved; R19, R20
// empty.
// P1IMP: the one promissory note last printed on its front, which the back prints too. All text.
QList<DefTabela> documentos()
{
    DefTabela reci{QStringLiteral("RECI"),
                   {{QStringLiteral("CODIGO"), Tipo::Texto},
                    {QStringLiteral("R2"), Tipo::Texto},
                    {QStringLiteral("R3"), Tipo::Texto},
                    {QStringLiteral("R4"), Tipo::Data}},
                   {QStringLiteral("CODIGO"), QStringLiteral("R4")},
                   {},
                   {QStringLiteral("R2")}};
    reci.colunas += serie(QStringLiteral("R"), 5, 8, Tipo::Texto);
    reci.colunas += {{QStringLiteral("R9"), Tipo::Dinheiro}};
    reci.colunas += serie(QStringLiteral("R"), 10, 13, Tipo::Texto);
    reci.colunas += serie(QStringLiteral("R"), 15, 21, Tipo::Texto);

    DefTabela dp{QStringLiteral("DP"),
                 {{QStringLiteral("CODIGO"), Tipo::Texto},
                  {QStringLiteral("A2"), Tipo::Dinheiro},
                  {QStringLiteral("A3"), Tipo::Texto},
                  {QStringLiteral("A4"), Tipo::Dinheiro},
                  {QStringLiteral("A5"), Tipo::Data}},
                 {QStringLiteral("CODIGO"), QStringLiteral("A5")},
                 {},
                 {QStringLiteral("A9")}};
    dp.colunas += serie(QStringLiteral("A"), 6, 17, Tipo::Texto);
    dp.colunas += serie(QStringLiteral("R"), 15, 20, Tipo::Texto);

    DefTabela p1imp{QStringLiteral("P1IMP"), {{QStringLiteral("CODi"), Tipo::Texto}}, {}, {}};
    p1imp.colunas += serie(QStringLiteral("A"), 1, 12, Tipo::Texto);
    p1imp.colunas += serie(QStringLiteral("A"), 14, 19, Tipo::Texto);

    // NUMERORECI, NUMERODP: the highest receipt and bill number ever given that no row holds any more (kept by
    // the store's triggers as one is deleted or renumbered), so that the number of a paper handed over is never
    // printed on another.
    return {reci, dp, p1imp,
            numeroDado(QStringLiteral("NUMERORECI"), QStringLiteral("RECI"), QStringLiteral("CODIGO"), 5),
            numeroDado(QStringLiteral("NUMERODP"), QStringLiteral("DP"), QStringLiteral("CODIGO"), 5)};
}

} // namespace tavra::tabelas
