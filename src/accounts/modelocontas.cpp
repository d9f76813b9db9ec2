/*
 * Presents accounts in a table view, one account per row and one of the grid's chosen fields per
 * column. Rows come either whole from define or a page at a time through a LePagina callback,
 * which the overrides acrescenta, estende and leTrecho serve to the paging base class.
 * defineSaltos adds backward and positional readers, so a jump to the end reads only the rows
 * shown. texto formats each cell and data adds alignment and tint.
 */
#include "modelocontas.h"

#include "accounts/camposconta.h"
#include "common/formulario.h"
#include "common/teclado.h"

#include <QBrush>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <limits>

namespace tavra {

namespace {

QString textoData(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Value columns are right-aligned by data().
bool numerica(ModeloContas::Coluna c)
{
    using C = ModeloContas::Coluna;
    return c == C::Valor || c == C::ValorPagar || c == C::ValorReceber || c == C::Operado;
}

} // namespace

ModeloContas::ModeloContas(const QList<DefColuna>& colunas, QObject* parent)
    : ModeloPaginado(parent), m_colunas(colunas)
{}

// Dropping every reader makes acrescenta return 0, so a whole list never tries to read more.
void ModeloContas::define(QList<TituloConta> contas)
{
    beginResetModel();
    m_contas = std::move(contas);
    m_le = {};
    m_antes = {};
    m_desde = {};
    m_zebra = false;
    recomeca(false);
    endResetModel();
}

// The first page is read before the reset, so a failed read empties the grid instead of leaving
// stale rows. The flag passed to recomeca is true only for a full first page; a shorter one means
// the list has ended.
bool ModeloContas::definePaginas(LePagina le)
{
    std::optional<QList<TituloConta>> primeira = le(nullptr, pagina());
    if (!primeira) {
        limpa();
        return false;
    }
    beginResetModel();
    m_contas = std::move(*primeira);
    m_le = std::move(le);
    m_antes = {};
    m_desde = {};
    m_zebra = false;
    recomeca(m_contas.size() >= pagina());
    endResetModel();
    return true;
}

// With rows already held, reading resumes after the last one; an empty list starts from the first.
// It returns 0 with no reader and no value when the read fails.
std::optional<int> ModeloContas::acrescenta(int limite)
{
    if (!m_le)
        return 0;
    std::optional<QList<TituloConta>> mais = m_le(m_contas.isEmpty() ? nullptr : &m_contas.last(), limite);
    if (!mais)
        return std::nullopt;
    const int lidas = int(mais->size());
    if (lidas > 0) {
        beginInsertRows(QModelIndex(), int(m_contas.size()), int(m_contas.size()) + lidas - 1);
        m_contas.append(std::move(*mais));
        endInsertRows();
    }
    return lidas;
}

// Ignored without a page reader or either jump reader, or when the total exceeds an int, since row
// counts are ints.
void ModeloContas::defineSaltos(qint64 total, LeAntes antes, LeDesde desde)
{
    if (!m_le || !antes || !desde || total > std::numeric_limits<int>::max())
        return;
    m_antes = std::move(antes);
    m_desde = std::move(desde);
    permiteSaltos(int(total));
}

// The sparse list grows to the full length, so rows not yet read exist, empty.
void ModeloContas::estende(int linhas)
{
    m_contas.resize(linhas);
}

// Each anchor needs the row it reads from to be loaded already. For example, with inicio 200 and
// limite 50, Depois reads after row 199, Antes reads backwards from row 250, and Posicao skips 200
// rows.
bool ModeloContas::leTrecho(int inicio, int limite, Ancora ancora)
{
    std::optional<QList<TituloConta>> lidas;
    switch (ancora) {
    case Ancora::Depois:
        lidas = m_le(&m_contas.at(inicio - 1), limite);
        break;
    case Ancora::Antes:
        lidas = m_antes(&m_contas.at(inicio + limite), limite);
        break;
    case Ancora::Fim:
        lidas = m_antes(nullptr, limite);
        break;
    case Ancora::Posicao:
        lidas = m_desde(inicio, limite);
        break;
    }
    if (!lidas)
        return false;
    guardaTrecho(inicio, limite, ancora, int(lidas->size()), [&](int lugar, int i) { m_contas[lugar] = lidas->at(i); });
    return true;
}

// Only the background role changes, so the views repaint the tint without reformatting any text.
void ModeloContas::defineZebra(bool zebra)
{
    m_zebra = zebra;
    if (!m_contas.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

// An out-of-range cell gives empty text. garante loads an unread row's page before the row is
// used.
QString ModeloContas::texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_contas.size() || coluna < 0 || coluna >= m_colunas.size())
        return QString();
    garante(linha);
    const TituloConta& c = m_contas.at(linha);
    switch (m_colunas.at(coluna).coluna) {
    case Coluna::Vencimento:
        return textoData(c.vencimento);
    case Coluna::Documento:
        return c.documento;
    case Coluna::Valor:
        return CamposConta::valorGrade(c.valor);
    case Coluna::ValorPagar:
        // The value appears only in the column matching the account's operation.
        return c.operacao == TituloConta::Pagar ? CamposConta::valorGrade(c.valor) : QString();
    case Coluna::ValorReceber:
        return c.operacao == TituloConta::Receber ? CamposConta::valorGrade(c.valor) : QString();
    case Coluna::Operado:
        return c.vp ? CamposConta::valorGrade(*c.vp) : QString();
    case Coluna::DataOperacao:
        return textoData(c.pg);
    case Coluna::Tipo:
        return c.tipo;
    case Coluna::Cliente:
        return c.pessoa;
    case Coluna::Controle:
        return c.codigo;
    case Coluna::Historico:
        return c.historico;
    }
    return QString();
}

void ModeloContas::instala(QTableView* grade)
{
    grade->setModel(this);
    grade->verticalHeader()->setVisible(false);
    grade->verticalHeader()->setDefaultSectionSize(18);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setTabKeyNavigation(false);
    grade->setWordWrap(false);
    for (int c = 0; c < m_colunas.size(); ++c)
        grade->setColumnWidth(c, twips(m_colunas.at(c).larguraTwips));
    grade->horizontalHeader()->setStretchLastSection(true);
}

int ModeloContas::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_contas.size());
}

int ModeloContas::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloContas::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    if (papel == Qt::TextAlignmentRole && numerica(m_colunas.at(indice.column()).coluna))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // Odd rows, the second, fourth and so on, are tinted.
    if (papel == Qt::BackgroundRole && m_zebra && indice.row() % 2 == 1)
        return QBrush(CorZebra);
    return {};
}

QVariant ModeloContas::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).titulo;
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

} // namespace tavra
