#include "common/modelopaginado.h"

#include <QMetaObject>
#include <algorithm>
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
    if (m_saltos) {
        garante(linha);
        return true;
    }
    while (rowCount() <= linha && !m_fim)
        if (!lePagina())
            return false;
    return true;
}

bool ModeloPaginado::leResto()
{
    if (m_saltos) {
        // Each stretch of pages not read, in one read: after the page before it, or at the start of the list.
        for (int p = 0; p < m_lidas.size(); ++p) {
            if (m_lidas.testBit(p))
                continue;
            int q = p;
            while (q < m_lidas.size() && !m_lidas.testBit(q))
                m_lidas.setBit(q++);
            const int inicio = p * m_tamanho;
            const int limite = std::min(q * m_tamanho, *m_total) - inicio;
            if (!leTrecho(inicio, limite, p > 0 ? Ancora::Depois : Ancora::Posicao)) {
                Q_EMIT falhouLeitura();
                return false;
            }
            p = q;
        }
        return true;
    }
    if (m_fim)
        return true;
    const std::optional<int> lidas = acrescenta(std::numeric_limits<int>::max());
    m_fim = true;
    if (!lidas)
        Q_EMIT falhouLeitura();
    return lidas.has_value();
}

bool ModeloPaginado::leFim()
{
    if (!m_saltos) {
        if (m_fim)
            return true;
        const int lidas = rowCount();
        if (!m_total)
            m_total = contaTotal();
        if (!m_total || *m_total <= lidas)
            return leResto();
        // The pages already read stay; the rows between them and the last page wait, empty, for the grid.
        m_tamanho = g_pagina;
        m_lidas = QBitArray((*m_total + m_tamanho - 1) / m_tamanho);
        for (int p = 0; (p + 1) * m_tamanho <= lidas; ++p)
            m_lidas.setBit(p);
        beginInsertRows(QModelIndex(), lidas, *m_total - 1);
        estende(*m_total);
        endInsertRows();
        m_saltos = true;
        m_fim = true;
    }
    const int ultima = int(m_lidas.size()) - 1;
    return ultima < 0 || m_lidas.testBit(ultima) || lePaginaDe(ultima);
}

void ModeloPaginado::garante(int linha) const
{
    if (!m_saltos || linha < 0)
        return;
    const int p = linha / m_tamanho;
    if (p < m_lidas.size() && !m_lidas.testBit(p))
        const_cast<ModeloPaginado*>(this)->lePaginaDe(p);
}

bool ModeloPaginado::lePaginaDe(int p)
{
    const int inicio = p * m_tamanho;
    const int limite = std::min(m_tamanho, *m_total - inicio);
    Ancora ancora = Ancora::Posicao;
    if (p == m_lidas.size() - 1)
        ancora = Ancora::Fim;
    else if (p > 0 && m_lidas.testBit(p - 1))
        ancora = Ancora::Depois;
    else if (m_lidas.testBit(p + 1))
        ancora = Ancora::Antes;
    // Marked read even when it fails, so that a grid painting the row does not ask again and again.
    m_lidas.setBit(p);
    if (leTrecho(inicio, limite, ancora))
        return true;
    // The grid may be painting: the message waits until it is done.
    QMetaObject::invokeMethod(this, &ModeloPaginado::falhouLeitura, Qt::QueuedConnection);
    return false;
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
