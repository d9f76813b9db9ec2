/*
 * Table model for the search grids: it holds no rows, only their count, the column titles and a
 * function giving each cell's text. defineLinhas sets a fixed count; definePaginas reads a first
 * page and keeps the reader, which acrescenta calls to add rows at the end; the jump functions set
 * with defineSaltos back contaTotal, estende and leTrecho. criaGradeLinhas builds a read-only,
 * row-selecting grid over it.
 */
#include "salesreports/modelolinhas.h"

#include "common/fimdalista.h"
#include "common/formulario.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace tavra {

ModeloLinhas::ModeloLinhas(const QStringList& titulos, QObject* parent) : ModeloPaginado(parent), m_titulos(titulos) {}

void ModeloLinhas::alinhaDireita(const QList<int>& colunas)
{
    m_direita = QSet<int>(colunas.cbegin(), colunas.cend());
}

void ModeloLinhas::defineLinhas(int quantas, Texto texto)
{
    beginResetModel();
    // Without a text function no rows are shown, so data never calls an empty function.
    m_quantas = texto ? quantas : 0;
    m_texto = std::move(texto);
    // Clearing the reader and the jumps makes acrescenta return 0 and contaTotal none.
    m_le = {};
    m_saltos = {};
    recomeca(false);
    endResetModel();
}

bool ModeloLinhas::definePaginas(LePagina le, Texto texto)
{
    limpa();
    const std::optional<int> primeiras = le(pagina());
    // A failed first read returns before any reset, with the previous reader and text kept.
    if (!primeiras)
        return false;
    beginResetModel();
    m_quantas = *primeiras;
    m_texto = std::move(texto);
    m_le = std::move(le);
    // The flag is true only when the first read filled a whole page: with pages of 100, 100 lines
    // read give true and 37 give false; defineLinhas always passes false.
    recomeca(*primeiras >= pagina());
    endResetModel();
    return true;
}

std::optional<int> ModeloLinhas::acrescenta(int limite)
{
    // A model with fixed lines has nothing to add.
    if (!m_le)
        return 0;
    // The window's list grows first; the grid is told of the new lines after.
    const std::optional<int> lidas = m_le(limite);
    if (!lidas)
        return std::nullopt;
    if (*lidas > 0) {
        // With 100 rows and 50 read, rows 100 to 149 are announced.
        beginInsertRows(QModelIndex(), m_quantas, m_quantas + *lidas - 1);
        m_quantas += *lidas;
        endInsertRows();
    }
    return lidas;
}

std::optional<int> ModeloLinhas::contaTotal()
{
    // A total is offered only when the reader and all three jump functions are set.
    return m_le && m_saltos.conta && m_saltos.estende && m_saltos.trecho ? m_saltos.conta() : std::nullopt;
}

void ModeloLinhas::estende(int linhas)
{
    m_saltos.estende(linhas);
    m_quantas = linhas;
}

bool ModeloLinhas::leTrecho(int inicio, int limite, Ancora ancora)
{
    return m_saltos.trecho(inicio, limite, ancora);
}

int ModeloLinhas::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_quantas;
}

int ModeloLinhas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_titulos.size());
}

QVariant ModeloLinhas::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_quantas)
        return {};
    if (role == Qt::DisplayRole) {
        // garante is given the row before its text is taken.
        garante(index.row());
        return m_texto(index.row(), index.column());
    }
    if (role == Qt::TextAlignmentRole)
        return int((m_direita.contains(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant ModeloLinhas::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titulos.value(section);
    // Titles stay left-aligned even over right-aligned columns.
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QTableView* criaGradeLinhas(QWidget* pai, const QString& nome, int esquerda, int topo, int largura, int altura,
                            ModeloLinhas* modelo, const QList<int>& caracteres)
{
    auto* g = new QTableView(pai);
    g->setObjectName(nome);
    g->setGeometry(twips(esquerda), twips(topo), twips(largura), twips(altura));
    g->setModel(modelo);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setTabKeyNavigation(false);
    g->setWordWrap(false);
    const int letra = QFontMetrics(g->font()).averageCharWidth();
    for (int c = 0; c < caracteres.size(); ++c)
        g->setColumnWidth(c, caracteres.at(c) * letra + 8);
    g->horizontalHeader()->setStretchLastSection(true);
    fimDaLista(g, modelo);
    return g;
}

} // namespace tavra
