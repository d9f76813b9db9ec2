#include "common/tabelas.h"

// Owner: people

namespace tavra::tabelas {

QList<DefTabela> equipe()
{
    // Staff: the name is what sales, receipts and commissions keep; the commission is a percentage
    // (5.5 means 5.5 %), the salary money, the admission date ISO.
    DefTabela sala{QStringLiteral("SALA"), {}, {QStringLiteral("X1"), QStringLiteral("X2")}, {}};
    sala.colunas += colunas({QStringLiteral("X1"), QStringLiteral("X2"), QStringLiteral("X3"), QStringLiteral("X4"),
                             QStringLiteral("X5"), QStringLiteral("X6"), QStringLiteral("X7"), QStringLiteral("X8")},
                            Tipo::Texto);
    sala.colunas += {{QStringLiteral("X9"), Tipo::Numero},
                     {QStringLiteral("X10"), Tipo::Data},
                     {QStringLiteral("X11"), Tipo::Dinheiro}};
    sala.colunas += serie(QStringLiteral("X"), 12, 21, Tipo::Texto);
    // The name is looked up whatever the letter case typed.
    sala.dobradas = {QStringLiteral("X2")};

    // The store's own phone book: a six-digit number and sixteen free texts.
    DefTabela telefone{QStringLiteral("TELEFONE"),
                       {{QStringLiteral("ID"), Tipo::Texto}},
                       {QStringLiteral("ID"), QStringLiteral("A1")},
                       {}};
    telefone.colunas += serie(QStringLiteral("A"), 1, 16, Tipo::Texto);

    // Work table of the customer lists, labels and letters: one row per printed line, SEQ keeping
    // the order in which the lines were chosen.
    DefTabela rela{QStringLiteral("Rela"), {}, {}, {}};
    rela.colunas += {{QStringLiteral("SEQ"), Tipo::Inteiro}};
    rela.colunas += colunas({QStringLiteral("NOME"), QStringLiteral("APELIDO"), QStringLiteral("FONE"),
                             QStringLiteral("CIDADE"), QStringLiteral("EMPRESA"), QStringLiteral("TIPO"),
                             QStringLiteral("T"), QStringLiteral("RUA"), QStringLiteral("CEP")},
                            Tipo::Texto);

    return {sala, telefone, rela};
}

} // namespace tavra::tabelas
