#include "common/tabelas.h"

namespace tavra::tabelas {

QList<DefTabela> equipe()
{
    return {};
}

} // namespace tavra::tabelas
