#include "common/tabelas.h"

// Owner: products

namespace tavra::tabelas {

QList<DefTabela> produtos()
{
    // The store's size grid: the names of the fifty size positions, in one row that always exists.
    DefTabela grade{QStringLiteral("GRADE"),
                    serie(QStringLiteral("A"), 1, 50, Tipo::Texto),
                    {},
                    {{{QStringLiteral("A1"), QString()}}}};

    // Product references, keyed by GR (four digits). E12 and E13 are kept for old data and never written.
    DefTabela grupo{QStringLiteral("GRUPO"),
                    {{QStringLiteral("GR"), Tipo::Texto}},
                    {QStringLiteral("GR"), QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")},
                    {}};
    grupo.colunas +=
        colunas({QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E4")}, Tipo::Texto);
    grupo.colunas += {{QStringLiteral("E5"), Tipo::Numero}, {QStringLiteral("E6"), Tipo::Data}};
    grupo.colunas += colunas({QStringLiteral("E7"), QStringLiteral("E8"), QStringLiteral("E9"), QStringLiteral("E10"),
                              QStringLiteral("E11")},
                             Tipo::Dinheiro);
    grupo.colunas += colunas({QStringLiteral("E12"), QStringLiteral("E13")}, Tipo::Texto);
    grupo.colunas += colunas({QStringLiteral("X1"), QStringLiteral("X2")}, Tipo::Texto);
    grupo.colunas += serie(QStringLiteral("A"), 1, 50, Tipo::Texto);

    return {grade, grupo, listaOpcoes(QStringLiteral("GRUPOLISTA"))};
}

} // namespace tavra::tabelas
