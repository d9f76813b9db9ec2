#include "common/modelopaginado.h"

namespace tavra {

bool ModeloPaginado::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_fim;
}

void ModeloPaginado::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid() && !m_fim)
        lePagina();
}

bool ModeloPaginado::leAte(int linha)
{
    while (rowCount() <= linha && !m_fim)
        if (!lePagina())
            return false;
    return true;
}

bool ModeloPaginado::lePagina()
{
    const std::optional<int> lidas = acrescenta(Pagina);
    m_fim = !lidas || *lidas < Pagina;
    if (!lidas)
        Q_EMIT falhouLeitura();
    return lidas.has_value();
}

} // namespace tavra
