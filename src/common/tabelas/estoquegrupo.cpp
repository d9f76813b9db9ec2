#include "common/tabelas.h"

// Owner: stockgroup

namespace tavra::tabelas {

QList<DefTabela> estoqueGrupo()
{
    // Work table of the stock-by-group print: one row per line of the table on the screen, all text,
    // with the group and the names of the 25 size positions printed beside the line's figures.
    DefTabela tmp12{QStringLiteral("TMP12"), {{QStringLiteral("GRUPO"), Tipo::Texto}}, {}, {}};
    tmp12.colunas += serie(QStringLiteral("A"), 1, 25, Tipo::Texto);
    tmp12.colunas += serie(QStringLiteral("X"), 1, 29, Tipo::Texto);
    return {tmp12};
}

} // namespace tavra::tabelas
