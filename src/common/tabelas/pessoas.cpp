#include "common/tabelas.h"

// Owner: people

namespace tavra::tabelas {

// Customers (with representatives and suppliers of adjustments, told apart by A26), their dependants
// and the list of classifications.
//
// CADA: CODIGO four-digit key; A1 name (upper case); A3 registration date and A34 birth date, D9 and
// D13 two dates only an import fills (ISO dates); A31 income (money, ten-thousandths); A23 CNPJ as
// "########/####-##"; A24 CPF as eleven digits; A26 classification; D16 blocked ("SIM"); the other
// columns are text (phones, addresses, references, employer, parents, notes, e-mail, flags A39..A42).
// DEPE: a customer's dependants, tied by the customer's name A1; DATA the dependant's birth date (ISO).
// A customer is found by its name, phone, CPF, CNPJ or reference without regard to letter case, and
// its dependants by its name the same way: each of these look-ups searches the indexed, case-folded copy of its column,
// so it stays instant in a register of tens of thousands. The classification's index (A26) lists the few suppliers and
// representatives without reading the whole register.
QList<DefTabela> pessoas()
{
    static const QStringList datas{QStringLiteral("A3"), QStringLiteral("A34"), QStringLiteral("D9"),
                                   QStringLiteral("D13")};

    DefTabela cada{QStringLiteral("CADA"),
                   {{QStringLiteral("CODIGO"), Tipo::Texto}},
                   {QStringLiteral("CODIGO"), QStringLiteral("A1"), QStringLiteral("A26")},
                   {},
                   {QStringLiteral("A1"), QStringLiteral("A4"), QStringLiteral("A23"), QStringLiteral("A24"),
                    QStringLiteral("A27")}};
    for (const auto& prefixo : {QStringLiteral("A"), QStringLiteral("D")}) {
        const int ultimo = prefixo == QLatin1String("A") ? 42 : 18;
        for (DefColuna c : serie(prefixo, 1, ultimo, Tipo::Texto)) {
            if (datas.contains(c.nome))
                c.tipo = Tipo::Data;
            else if (c.nome == QLatin1String("A31"))
                c.tipo = Tipo::Dinheiro;
            cada.colunas += c;
        }
    }
    cada.colunas += {{QStringLiteral("NOME"), Tipo::Texto}};

    DefTabela depe{QStringLiteral("DEPE"),
                   {{QStringLiteral("A1"), Tipo::Texto},
                    {QStringLiteral("NOME"), Tipo::Texto},
                    {QStringLiteral("DATA"), Tipo::Data}},
                   {QStringLiteral("A1")},
                   {},
                   {QStringLiteral("A1")}};

    return {cada, depe,
            listaOpcoes(QStringLiteral("C3"),
                        {QStringLiteral("CLIENTE"), QStringLiteral("REPRESENTANTE"), QStringLiteral("FORNECEDOR")})};
}

} // namespace tavra::tabelas
