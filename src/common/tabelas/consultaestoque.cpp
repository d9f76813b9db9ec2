#include "common/tabelas.h"

namespace tavra::tabelas {

QList<DefTabela> consultaEstoque()
{
    return {};
}

} // namespace tavra::tabelas
