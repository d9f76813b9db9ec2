/*
 * A dialog for the clerk to find a product by the start of its description or reference, pick it
 * and a size, and hand the code to the open counter sale. The constructor reads every product once
 * and keeps two copies: the list as read, and one sorted by reference. Typing in E2 or CD filters
 * the matching copy into Modelo, which the table view draws. A double-click or Enter on a line
 * (escolhe) fills both fields and moves on to the size. confirma turns the size typed or picked
 * into a list item through itemDoTamanho and sends the reference plus the item's two-digit
 * position to VENDA.
 */
#include "sales/bnome.h"

#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "products/gradetamanhos.h"
#include "sales/vendabalcao.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace tavra {

// The products listed, as a model over the list the filter left: the view draws only the lines on screen,
// so narrowing a list of thousands costs no more than the filter itself.
class BNOME::Modelo : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // One reset replaces the whole list; the view then asks only for the rows it draws.
    void define(QList<ConsultaProduto::Resumo> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    const QList<ConsultaProduto::Resumo>& linhas() const { return m_linhas; }

    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& i, int papel) const override
    {
        // A row past the list's end gives no data instead of reading out of range.
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        const ConsultaProduto::Resumo& r = m_linhas.at(i.row());
        // The two price columns (2 and 3) are right-aligned; alignment is its own role, so it is
        // answered before the display check.
        if (papel == Qt::TextAlignmentRole && i.column() >= 2)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole)
            return {};
        switch (i.column()) {
        case 0:
            return r.referencia;
        case 1:
            return r.descricao;
        case 2:
            return r.aVista.toString();
        default:
            return r.aPrazo.toString();
        }
    }

    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o != Qt::Horizontal || papel != Qt::DisplayRole)
            return QAbstractTableModel::headerData(secao, o, papel);
        static const char* const titulos[] = {"Referência", "Descrição", "Vlr.a vista", "Vlr.a prazo"};
        // qBound keeps a section outside 0..3 from reading past the four titles.
        return QString::fromUtf8(titulos[qBound(0, secao, 3)]);
    }

private:
    QList<ConsultaProduto::Resumo> m_linhas;
};

namespace {

// clang-format off
QList<DefControle> controlesBnome()
{
    using T = TipoControle;
    // The controls constroiFormulario builds; controle finds them below by these names.
    return {
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DIGITE A DESCRIÇÃO DESEJADA"), 120, 120, 4095, 240},
        {QStringLiteral("lbCD"), T::Rotulo, QStringLiteral("REF."), 4320, 120, 855, 240},
        {QStringLiteral("lbTAM"), T::Rotulo, QStringLiteral("TAMANHO"), 5400, 120, 1335, 240},
        {QStringLiteral("E2"), T::Texto, QString(), 120, 360, 4095, 315},
        {QStringLiteral("Command5"), T::Botao, QStringLiteral("Volta"), 8280, 120, 615, 615},
        {QStringLiteral("TAM"), T::Combo, QString(), 5400, 360, 1335, 315},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("OK"), 6840, 360, 495, 315},
        {QStringLiteral("CD"), T::Texto, QString(), 4320, 360, 855, 315},
        {QStringLiteral("Label1"), T::Rotulo, QStringLiteral("01- DIGITE A DESCRIÇÃO DO PRODUTO"), 120, 5520, 4000, 240},
        {QStringLiteral("Label2"), T::Rotulo, QStringLiteral("02 - DE UM DUPLO CLIQUE NO PRODUTO DESEJADO"), 120, 5760, 4000, 240},
        {QStringLiteral("Label3"), T::Rotulo, QStringLiteral("03 - SELECIONE O TAMANHO DO MESMO"), 120, 6000, 4000, 240},
        {QStringLiteral("Label4"), T::Rotulo, QStringLiteral("04 - CLIQUE NO BOTÃO OK "), 4200, 5460, 4800, 240},
        {QStringLiteral("Label5"), T::Rotulo, QStringLiteral("05 - APÓS FECHAR ESTÁ TELA, TECLE ENTER PARA CONFIRMAR"), 4200, 5775, 4800, 240},
    };
}
// clang-format on

} // namespace

BNOME::BNOME(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BNOME"));
    setWindowTitle(QStringLiteral("Busca pelo nome"));
    // Fixed size with only a close button; setFixedSize below pins the size that tamanhoTwips
    // gives.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    constroiFormulario(this, controlesBnome());
    tamanhoTwips(this, 9120, 6510);
    setFixedSize(size());

    // These controls exist only once constroiFormulario has run, so the lookups come after it.
    m_E2 = controle<QLineEdit>(this, QStringLiteral("E2"));
    m_CD = controle<QLineEdit>(this, QStringLiteral("CD"));
    m_TAM = controle<QComboBox>(this, QStringLiteral("TAM"));

    // The product list sits between the description and "Volta" in the tab order.
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setGeometry(twips(120), twips(960), twips(8775), twips(4335));
    m_modelo = new Modelo(this);
    m_grade->setModel(m_modelo);
    m_grade->verticalHeader()->setVisible(false);
    m_grade->verticalHeader()->setDefaultSectionSize(18);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving between its cells, so the tab order set below holds.
    m_grade->setTabKeyNavigation(false);
    m_grade->setColumnWidth(0, 75);
    m_grade->setColumnWidth(1, 310);
    m_grade->setColumnWidth(2, 90);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    QWidget::setTabOrder(m_E2, m_grade);
    QWidget::setTabOrder(m_grade, controle(this, QStringLiteral("Command5")));

    // The captions and the steps in small bold letters, as the window always had them.
    for (QLabel* l : findChildren<QLabel*>()) {
        QFont f = l->font();
        f.setBold(true);
        // Step labels (names starting with Label) get 6.75 points, and the captions 7.5.
        f.setPointSizeF(l->objectName().startsWith(QLatin1String("Label")) ? 6.75 : 7.5);
        l->setFont(f);
    }
    controle<QPushButton>(this, QStringLiteral("Command5"))->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));

    // Every product once, in the two orders the filters list them.
    const auto produtos = ConsultaProduto::lista(ConsultaProduto::Filtro::Todos);
    // A failed read shows a notice and leaves an empty list, so the dialog still opens.
    if (!produtos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_porDescricao = produtos.value_or(QList<ConsultaProduto::Resumo>());
    m_porReferencia = m_porDescricao;
    // stable_sort keeps products that share a reference in the order they were read.
    std::stable_sort(m_porReferencia.begin(), m_porReferencia.end(),
                     [](const auto& a, const auto& b) { return a.referencia < b.referencia; });
    m_modelo->define(m_porDescricao);

    // The sizes of the store's grid: "05- M"; a position without a name is left out.
    const std::optional<QStringList> nomesLidos = GradeTamanhos::le();
    if (!nomesLidos)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    const QStringList nomes = nomesLidos.value_or(QStringList());
    // Only named positions become items, so an item's index is not its position; the code sent is
    // read back from the item's first two characters.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        if (!nomes.value(n - 1).isEmpty())
            m_TAM->addItem(QStringLiteral("%1- %2").arg(n, 2, 10, QLatin1Char('0')).arg(nomes.value(n - 1)));
    // The size field starts blank instead of showing the first size.
    m_TAM->setEditText(QString());
    instalaComboAutoCompleta(m_TAM);

    connect(m_E2, &QLineEdit::textChanged, this, &BNOME::filtraDescricao);
    connect(m_CD, &QLineEdit::textChanged, this, &BNOME::filtraReferencia);
    connect(m_grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { escolhe(i.row()); });
    connect(controle<QPushButton>(this, QStringLiteral("Command1")), &QPushButton::clicked, this, &BNOME::confirma);
    connect(controle<QPushButton>(this, QStringLiteral("Command5")), &QPushButton::clicked, this, &BNOME::close);
    // Lets eventFilter catch Enter on the grid.
    m_grade->installEventFilter(this);

    instalaTeclado(this);
}

const QList<ConsultaProduto::Resumo>& BNOME::listados() const
{
    return m_modelo->linhas();
}

namespace {

QList<ConsultaProduto::Resumo> comInicio(const QList<ConsultaProduto::Resumo>& todos, const QString& inicio,
                                         QString ConsultaProduto::Resumo::*campo)
{
    // Blanks typed before the text are no part of it; the text is taken literally, letter case aside.
    const QString t = QString(inicio).remove(QRegularExpression(QStringLiteral("^\\s+")));
    // Nothing typed lists the whole copy.
    if (t.isEmpty())
        return todos;
    QList<ConsultaProduto::Resumo> r;
    for (const ConsultaProduto::Resumo& p : todos)
        if ((p.*campo).startsWith(t, Qt::CaseInsensitive))
            r.append(p);
    return r;
}

} // namespace

void BNOME::filtraDescricao(const QString& inicio)
{
    // Each field filters its own copy, so a reference filter lists in reference order.
    m_modelo->define(comInicio(m_porDescricao, inicio, &ConsultaProduto::Resumo::descricao));
}

void BNOME::filtraReferencia(const QString& inicio)
{
    m_modelo->define(comInicio(m_porReferencia, inicio, &ConsultaProduto::Resumo::referencia));
}

void BNOME::escolhe(int linha)
{
    // An out-of-range row, such as an empty list, does nothing.
    if (linha < 0 || linha >= m_modelo->linhas().size())
        return;
    // A copy, not a reference: setting CD and E2 below refilters the model and replaces the list
    // this row came from.
    const ConsultaProduto::Resumo escolhido = m_modelo->linhas().at(linha);
    m_CD->setText(escolhido.referencia);
    m_E2->setText(escolhido.descricao);
    // The chosen product stays the current line of what the description lists.
    const QList<ConsultaProduto::Resumo>& agora = m_modelo->linhas();
    // After the refilter by the full description the chosen line may sit at another index, so it
    // is found again by reference; if it is not there, no line is made current.
    for (int i = 0; i < agora.size(); ++i)
        if (agora.at(i).referencia == escolhido.referencia) {
            m_grade->setCurrentIndex(m_modelo->index(i, 0));
            break;
        }
    // The next step is the size.
    m_TAM->setFocus(Qt::OtherFocusReason);
}

void BNOME::confirma()
{
    // CD can also be typed by hand, so any text that is not blank passes as the reference.
    const QString referencia = m_CD->text().trimmed();
    if (referencia.isEmpty()) {
        Mensagem::aviso(QStringLiteral("De dois cliques no produto antes."));
        return;
    }
    const QString tamanho = m_TAM->currentText().trimmed();
    if (tamanho.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o tamanho do produto antes."));
        return;
    }
    // Anything but a size of the list would hand the sale a code it can only refuse.
    const int item = itemDoTamanho(tamanho);
    // item is an index into TAM, or -1 when the text matches no size.
    if (item < 0) {
        Mensagem::aviso(QStringLiteral("Tamanho inválido. Escolha um tamanho da lista."));
        m_TAM->setFocus(Qt::OtherFocusReason);
        m_TAM->lineEdit()->selectAll();
        return;
    }
    // With no VENDA open, nothing is sent, but the dialog still closes.
    if (auto* venda = Janelas::existente<VENDA>(QStringLiteral("VENDA")))
        venda->recebeCodigo(referencia + m_TAM->itemText(item).left(2));
    close();
}

int BNOME::itemDoTamanho(const QString& digitado) const
{
    // An entry of the list ("03- G"), picked or typed whole.
    const int exato = m_TAM->findText(digitado, Qt::MatchFixedString);
    // MatchFixedString compares the whole text, ignoring case.
    if (exato >= 0)
        return exato;
    // A size name of the store's grid, as the clerk reads it on the tag ("G", "38"), comes before a
    // position number: in a grid of numbered sizes the name is what the clerk means.
    for (int i = 0; i < m_TAM->count(); ++i)
        if (m_TAM->itemText(i).mid(4).trimmed().compare(digitado, Qt::CaseInsensitive) == 0)
            return i;
    static const QRegularExpression posicao(QStringLiteral("^\\d{1,2}$"));
    // One or two digits: "3" or "03" looks for the item starting "03- "; a position with no name
    // has no item and gives -1.
    if (posicao.match(digitado).hasMatch())
        return m_TAM->findText(QStringLiteral("%1- ").arg(digitado.toInt(), 2, 10, QLatin1Char('0')),
                               Qt::MatchStartsWith);
    return -1;
}

bool BNOME::eventFilter(QObject* o, QEvent* e)
{
    // Enter on a line of the list chooses it, as a double-click does.
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // With no current line, Enter chooses the first.
            escolhe(m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : 0);
            // Consumed, so the grid and the dialog do not act on this Enter as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void BNOME::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centering and focus come after the base show, and happen on every showing.
    CentralizaForm(this);
    m_E2->setFocus(Qt::OtherFocusReason);
}

} // namespace tavra
