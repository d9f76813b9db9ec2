#include "common/modelopaginado.h"

#include <limits>

namespace tavra {

namespace {

int g_pagina = ModeloPaginado::Pagina;

} // namespace

int ModeloPaginado::pagina()
{
    return g_pagina;
}

void ModeloPaginado::definePagina(int linhas)
{
    g_pagina = linhas > 0 ? linhas : Pagina;
}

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

bool ModeloPaginado::leResto()
{
    if (m_fim)
        return true;
    const std::optional<int> lidas = acrescenta(std::numeric_limits<int>::max());
    m_fim = true;
    if (!lidas)
        Q_EMIT falhouLeitura();
    return lidas.has_value();
}

bool ModeloPaginado::lePagina()
{
    const int pagina = g_pagina;
    const std::optional<int> lidas = acrescenta(pagina);
    m_fim = !lidas || *lidas < pagina;
    if (!lidas)
        Q_EMIT falhouLeitura();
    return lidas.has_value();
}

} // namespace tavra
