#include "cash/buscaixa.h"

#include "cash/lancamentoscaixa.h"
#include "cash/livrocaixa.h"
#include "common/campomascara.h"
#include "common/fimdalista.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace tavra {

namespace {

QList<DefControle> controlesBuscaixa()
{
    using T = TipoControle;
    const QString data = QStringLiteral("##/##/####");
    const int soma = Opcao::SomenteLeitura | Opcao::Direita | Opcao::Negrito;
    // clang-format off
    return {
        {QStringLiteral("lbA2"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 120, 1400, 240},
        {QStringLiteral("A2"), T::Mascara, QString(), 120, 360, 1335, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("lbA3"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1560, 120, 1400, 240},
        {QStringLiteral("A3"), T::Mascara, QString(), 1560, 360, 1335, 315, {}, Opcao::Nenhuma, data},
        {QStringLiteral("SSCommand1"), T::Botao, QString(), 13065, 120, 615, 555},
        {QStringLiteral("lbA7"), T::Rotulo, QStringLiteral("DEBITO:"), 7080, 6360, 2040, 240},
        {QStringLiteral("A7"), T::Texto, QStringLiteral("0,00"), 7080, 6600, 2040, 315, {}, soma},
        {QStringLiteral("lbA8"), T::Rotulo, QStringLiteral("CRÉDITO:"), 9300, 6360, 2040, 240},
        {QStringLiteral("A8"), T::Texto, QStringLiteral("0,00"), 9300, 6600, 2040, 315, {}, soma},
        {QStringLiteral("lbA9"), T::Rotulo, QStringLiteral("TOTAL:"), 11520, 6360, 2160, 240},
        {QStringLiteral("A9"), T::Texto, QStringLiteral("0,00"), 11520, 6600, 2160, 315, {}, soma},
    };
    // clang-format on
}

const QStringList TitulosBuscaixa = {
    QStringLiteral("Data"),  QStringLiteral("Operação"),  QStringLiteral("Nr.Doc."),  QStringLiteral("Tipo"),
    QStringLiteral("Valor"), QStringLiteral("Histórico"), QStringLiteral("Controle"), QStringLiteral("Grupo")};
const QList<int> LargurasBuscaixa = {1100, 1000, 1100, 1300, 1500, 3800, 1100, 2000};

// The cell being corrected keeps its Enter: it stores the correction instead of moving to the next field.
class EditorCelula : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            editor->setProperty("enterTab", false);
            editor->setObjectName(QStringLiteral("celula"));
        }
        return editor;
    }

    // An entry a sale or a settlement posted is corrected only once the clerk has read what the correction
    // touches (a settlement's receipt names its entry), as its deletion is: Não stores nothing. Asked here,
    // before anything reaches the list, whatever ended the edit.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* linha = qobject_cast<QLineEdit*>(editor);
        if (linha && linha->text().trimmed() != index.data(Qt::EditRole).toString().trimmed()) {
            const QString codigo = index.siblingAtColumn(LivroCaixa::ColNumero).data().toString();
            const std::optional<QString> dono = LivroCaixa::avisoDono(codigo, Textos::Ato::Gravar);
            if (!dono) {
                Mensagem::aviso(Textos::OperacaoNaoRealizada);
                return;
            }
            if (!dono->isEmpty() &&
                !Mensagem::perguntaNao(*dono + QStringLiteral("Deseja realmente corrigir este lançamento?")))
                return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

protected:
    // Enter stores the correction at once. Left to the list, the store comes a moment later, by which time a Tab
    // typed right behind the Enter may have closed the cell, and the late store reached a cell already gone.
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* editor = qobject_cast<QWidget*>(objeto);
        // The window lost the keyboard (a question or a refusal about this very cell, a menu, another program):
        // the cell stays open and is not stored a second time under the box.
        if (editor && evento->type() == QEvent::FocusOut && !SaidaCampo::saidaVerdadeira(evento))
            return true;
        if (editor && evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                const QPointer<QWidget> aberto(editor);
                Q_EMIT commitData(editor);
                if (aberto)
                    Q_EMIT closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(objeto, evento);
    }
};

const QString Inicio = QStringLiteral("01/01/2000");
const QString ZeradoBuscaixa = QStringLiteral("0,00");

} // namespace

BUSCAIXA::BUSCAIXA(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("BUSCAIXA"));
    setWindowTitle(QStringLiteral("Busca - Caixa"));
    constroiFormulario(this, controlesBuscaixa());
    tamanhoTwips(this, 13800, 7080);

    m_A2 = controle<CampoMascara>(this, QStringLiteral("A2"));
    m_A3 = controle<CampoMascara>(this, QStringLiteral("A3"));
    // A period's day that does not exist becomes today's, and the clerk is told.
    for (QLineEdit* d : {m_A2, m_A3})
        aplicaData(d, RegraData::Hoje, SentidoData::Periodo);
    m_A7 = controle<QLineEdit>(this, QStringLiteral("A7"));
    m_A8 = controle<QLineEdit>(this, QStringLiteral("A8"));
    m_A9 = controle<QLineEdit>(this, QStringLiteral("A9"));
    auto* volta = controle<QPushButton>(this, QStringLiteral("SSCommand1"));
    volta->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    volta->setIconSize(QSize(24, 24));
    volta->setToolTip(QStringLiteral("Volta"));
    connect(volta, &QPushButton::clicked, this, &QWidget::close);

    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setGeometry(twips(120), twips(840), twips(13560), twips(5400));
    m_lancamentos = new LancamentosCaixa(TitulosBuscaixa, true, this);
    m_grade->setModel(m_lancamentos);
    fimDaLista(m_grade, m_lancamentos);
    m_grade->setItemDelegate(new EditorCelula(m_grade));
    // The amount is corrected as a money field takes it; the entry's number is its key.
    marcaColunas(m_grade, {QStringLiteral("data"), QStringLiteral("Crédito ou Débito"),
                           QStringLiteral("número do documento"), QStringLiteral("tipo"), QLatin1String(ColunaDinheiro),
                           QStringLiteral("histórico"), QLatin1String(ColunaFixa), QStringLiteral("grupo")});
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setTabKeyNavigation(false);
    for (int c = 0; c < LargurasBuscaixa.size(); ++c)
        m_grade->setColumnWidth(c, twips(LargurasBuscaixa.at(c)));
    m_grade->horizontalHeader()->setStretchLastSection(true);
    QWidget::setTabOrder(m_A9, m_grade);
    // A correction the store could not take leaves the clerk in its cell, the correction as typed and selected:
    // Enter tries it again, typing replaces it. The list closes the cell once the refusal is answered: it is
    // opened again then. A correction that is itself wrong leaves the clerk on the list, as a refused field keeps
    // its focus: once the box closes the focus would otherwise fall to the first field, which starts the period
    // afresh.
    connect(m_lancamentos, &LancamentosCaixa::recusado, this,
            [this](const QString& m, const QModelIndex& indice, const QString& digitado, bool pelaLoja) {
                Mensagem::aviso(m);
                if (!pelaLoja) {
                    m_grade->setFocus(Qt::OtherFocusReason);
                    return;
                }
                const QPersistentModelIndex celula(indice);
                QMetaObject::invokeMethod(
                    this,
                    [this, celula, digitado] {
                        if (!celula.isValid())
                            return;
                        m_grade->setCurrentIndex(celula);
                        m_grade->edit(celula);
                        if (auto* editor = qobject_cast<QLineEdit*>(m_grade->indexWidget(celula))) {
                            editor->setText(digitado);
                            editor->selectAll();
                        }
                    },
                    Qt::QueuedConnection);
            });

    // The period fields keep their colours, as they always had.
    for (CampoMascara* c : {m_A2, m_A3})
        c->setProperty("semCorFoco", true);
    instalaTeclado(this);
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiu(campo); }, [this](QWidget* campo) { entrou(campo); });
    m_saida->observa({m_A2, m_A3});

    m_A2->setTexto(Inicio);
    m_A3->setTexto(hojeTela());
    // Every entry of the book is listed; the sums cover the first day of 2000 to today.
    Ampulheta ampulheta;
    if (!m_lancamentos->seleciona(LivroCaixa::Selecao::todas()))
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    else
        somas();
    CentralizaForm(this);
    setFocusProxy(m_A2);
}

void BUSCAIXA::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void BUSCAIXA::entrou(QWidget* campo)
{
    // Coming back to the first day starts the period afresh.
    if (campo == m_A2) {
        m_A2->setTexto(Inicio);
        m_A3->setTexto(hojeTela());
        m_A2->selectAll();
    }
}

void BUSCAIXA::saiu(QWidget* campo)
{
    if (campo == m_A2)
        confere(m_A2);
    else if (campo == m_A3)
        buscaPeriodo();
}

QDate BUSCAIXA::data(const CampoMascara* campo) const
{
    return QDate::fromString(dataIso(campo->digitado()), Qt::ISODate);
}

void BUSCAIXA::confere(CampoMascara* campo)
{
    if (!data(campo).isValid())
        campo->setTexto(hojeTela());
}

void BUSCAIXA::buscaPeriodo()
{
    if (!Mensagem::pergunta(QStringLiteral("Confirma consulta?")))
        return;
    for (QLineEdit* s : {m_A7, m_A8, m_A9})
        s->setText(ZeradoBuscaixa);
    confere(m_A2);
    confere(m_A3);
    Ampulheta ampulheta;
    if (!m_lancamentos->seleciona(LivroCaixa::Selecao::periodo(data(m_A2), data(m_A3)))) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    somas();
}

void BUSCAIXA::somas()
{
    const auto t = LivroCaixa::somasPeriodo(data(m_A2), data(m_A3));
    if (!t) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The total is the difference of the two sums as they are shown, in whole centavos.
    const Money debitos = t->debitos.roundedToCentavos();
    const Money creditos = t->creditos.roundedToCentavos();
    m_A7->setText(debitos.toString());
    m_A8->setText(creditos.toString());
    m_A9->setText((creditos - debitos).toString());
}

} // namespace tavra
