/*
 * Table model over the cash book for its lists, built on ModeloPaginado. seleciona reads the first
 * page and resets the model. After that the paged base calls acrescenta to append the page after
 * m_ultima, and contaTotal, estende and leTrecho to size the list and fill stretches anchored on a
 * neighbouring row or a position. Rows are loaded on demand: garante is called before a row is
 * read. A cell edit goes through LivroCaixa::corrige, and a refusal is reported through recusado.
 */
#include "cash/lancamentoscaixa.h"

#include <algorithm>
#include <limits>

namespace tavra {

LancamentosCaixa::LancamentosCaixa(const QStringList& titulos, bool corrigivel, QObject* parent)
    : ModeloPaginado(parent), m_titulos(titulos), m_corrigivel(corrigivel)
{}

bool LancamentosCaixa::seleciona(const LivroCaixa::Selecao& selecao)
{
    // The base's page size sets how many rows the first read brings.
    const int pagina = ModeloPaginado::pagina();
    const auto primeira = LivroCaixa::le(selecao, std::nullopt, pagina);
    // The read comes before beginResetModel, so a failure leaves the rows, the selection and
    // m_ultima untouched.
    if (!primeira)
        return false;
    beginResetModel();
    m_selecao = selecao;
    m_linhas = *primeira;
    // With an empty selection there is no last row, and a later acrescenta reads from the start,
    // as this read did.
    m_ultima = m_linhas.isEmpty() ? std::nullopt : std::optional<LivroCaixa::Linha>(m_linhas.last());
    // True only when a full page came back (100 rows of a page of 100), the sign that the book may
    // hold more; 37 of 100 means the list is complete.
    recomeca(m_linhas.size() >= pagina);
    endResetModel();
    return true;
}

const LancamentoCaixa* LancamentosCaixa::lancamento(int linha) const
{
    // Loads the row if it has not been read yet, before its entry is handed out.
    garante(linha);
    return linha >= 0 && linha < m_linhas.size() ? &m_linhas.at(linha).lancamento : nullptr;
}

void LancamentosCaixa::retira(int linha)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    // The rows after it move up one place: every page is held first, so none is read into a wrong place.
    leResto();
    beginRemoveRows(QModelIndex(), linha, linha);
    m_linhas.removeAt(linha);
    endRemoveRows();
    // The stripes follow the rows' new places.
    if (!m_zebra.isNull() && linha < m_linhas.size())
        Q_EMIT dataChanged(index(linha, 0), index(int(m_linhas.size()) - 1, LivroCaixa::Colunas - 1),
                           {Qt::BackgroundRole});
}

int LancamentosCaixa::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int LancamentosCaixa::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LivroCaixa::Colunas;
}

QVariant LancamentosCaixa::data(const QModelIndex& index, int role) const
{
    // Rows outside the list give no data for any role.
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        garante(index.row());
        return LivroCaixa::texto(m_linhas.at(index.row()).lancamento, index.column());
    }
    if (role == Qt::TextAlignmentRole && index.column() == LivroCaixa::ColValor)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole && !m_zebra.isNull() && index.row() % 2 == 1)
        return m_zebra;
    return {};
}

QVariant LancamentosCaixa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_titulos.size())
        return m_titulos.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags LancamentosCaixa::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The entry number is the entry's key: it is never corrected.
    if (m_corrigivel && index.isValid() && index.column() != LivroCaixa::ColNumero)
        f |= Qt::ItemIsEditable;
    return f;
}

bool LancamentosCaixa::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags means the number column, and every cell of a list built as not
    // correctable, refuse the edit.
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_linhas.size() ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    garante(index.row());
    LivroCaixa::Linha& linha = m_linhas[index.row()];
    const LivroCaixa::Correcao c = LivroCaixa::corrige(linha, index.column(), value.toString());
    if (c.resultado != Resultado::Feito) {
        // pelaLoja is true only for Falhou; any other result that is not Feito is a correction the
        // book refused.
        Q_EMIT recusado(c.mensagem, index, value.toString(), c.resultado == Resultado::Falhou);
        return false;
    }
    // The row takes the entry corrige returned, and the whole row is announced as changed.
    linha.lancamento = c.lancamento;
    Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), LivroCaixa::Colunas - 1));
    return true;
}

std::optional<int> LancamentosCaixa::acrescenta(int limite)
{
    auto mais = LivroCaixa::le(m_selecao, m_ultima, limite);
    if (!mais)
        return std::nullopt;
    // An empty page leaves m_ultima and the rows as they were and returns 0.
    const int lidas = int(mais->size());
    if (lidas > 0) {
        m_ultima = mais->last();
        beginInsertRows(QModelIndex(), int(m_linhas.size()), int(m_linhas.size()) + lidas - 1);
        m_linhas.append(std::move(*mais));
        endInsertRows();
    }
    return lidas;
}

std::optional<int> LancamentosCaixa::contaTotal()
{
    const std::optional<qint64> total = LivroCaixa::conta(m_selecao);
    // A total that does not fit an int cannot be a row count, so it is treated like a failed
    // count.
    if (!total || *total > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*total);
}

void LancamentosCaixa::estende(int linhas)
{
    m_linhas.resize(linhas);
}

bool LancamentosCaixa::leTrecho(int inicio, int limite, Ancora ancora)
{
    std::optional<QList<LivroCaixa::Linha>> lidas;
    // Each anchor reads next to a row already held. For inicio 200 and limite 50, Depois reads
    // after row 199, Antes reads backwards from row 250, the row just past the stretch, Fim reads
    // the last 50 of the book and Posicao reads from offset 200.
    switch (ancora) {
    case Ancora::Depois:
        lidas = LivroCaixa::le(m_selecao, m_linhas.at(inicio - 1), limite);
        break;
    case Ancora::Antes:
        lidas = LivroCaixa::leAntes(m_selecao, m_linhas.at(inicio + limite), limite);
        break;
    case Ancora::Fim:
        lidas = LivroCaixa::leAntes(m_selecao, std::nullopt, limite);
        break;
    case Ancora::Posicao:
        lidas = LivroCaixa::leDesde(m_selecao, inicio, limite);
        break;
    }
    if (!lidas)
        return false;
    // The rows read are handed to guardaTrecho with the place each one goes; the lambda copies row
    // i into that place.
    guardaTrecho(inicio, limite, ancora, int(lidas->size()), [&](int lugar, int i) { m_linhas[lugar] = lidas->at(i); });
    return true;
}

} // namespace tavra
