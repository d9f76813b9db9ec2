#include "sales/vendafechamento.h"

#include "sales/impressoesvenda.h"

#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/codigoproduto.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/limitevalor.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/montajanela.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/teclado.h"
#include "common/valordigitado.h"
#include "people/consultapessoa.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace tavra {

namespace {

// The customer register opened beside the sale is put away with Esc, as the clerk puts away every other
// window the counter opens, and the sale is in front again.
void fechaComEsc(QWidget* janela)
{
    if (!janela || janela->findChild<QAction*>(QStringLiteral("fechaComEsc"), Qt::FindDirectChildrenOnly))
        return;
    auto* esc = new QAction(janela);
    esc->setObjectName(QStringLiteral("fechaComEsc"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(esc, &QAction::triggered, janela, &QWidget::close);
    janela->addAction(esc);
}

// clang-format off
QList<DefControle> controlesFechamentoVenda()
{
    using T = TipoControle;
    const int mostrador = Opcao::Negrito | Opcao::Borda;
    // Tab order: discount, amount paid, customer and the button of the customer register, phone, document,
    // salesperson, the instalment panel (number, due date, value, document, payment form and the button of
    // its list, "< Lança", the instalments), then the buttons.
    return {
        {QStringLiteral("lbW1"), T::Rotulo, QStringLiteral("SUB TOTAL:"), 120, 60, 2200, 240},
        {QStringLiteral("W1"), T::Rotulo, balcao::Zero, 120, 300, 2200, 400, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbW2"), T::Rotulo, QStringLiteral("FORMA:      DESCONTO:"), 120, 780, 2740, 240},
        {QStringLiteral("lbW3"), T::Rotulo, QStringLiteral("TOTAL:"), 120, 1440, 2200, 240},
        {QStringLiteral("W3"), T::Rotulo, balcao::Zero, 120, 1680, 2200, 400, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbW4"), T::Rotulo, QStringLiteral("VALOR PAGO:"), 120, 2160, 2200, 240},
        {QStringLiteral("lbW5"), T::Rotulo, QStringLiteral("TROCO:"), 120, 2820, 2200, 240},
        {QStringLiteral("W5"), T::Rotulo, balcao::Zero, 120, 3060, 2200, 400, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbW6"), T::Rotulo, QStringLiteral("SALDO:"), 120, 3540, 2200, 240},
        {QStringLiteral("W6"), T::Rotulo, balcao::Zero, 120, 3780, 2200, 400, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbc1"), T::Rotulo, QStringLiteral("CLIENTE:"), 3100, 60, 3900, 240},
        {QStringLiteral("lbc2"), T::Rotulo, QStringLiteral("TELEFONE:"), 3100, 720, 2000, 240},
        {QStringLiteral("lbc3"), T::Rotulo, QStringLiteral("NR. DOCUMENTO:"), 5200, 720, 2100, 240},
        {QStringLiteral("lbVEN"), T::Rotulo, QStringLiteral("VENDEDOR:"), 3100, 1380, 4200, 240},
        {QStringLiteral("lbSDC"), T::Rotulo, QStringLiteral("SALDO DEVEDOR DO CLIENTE:"), 7500, 60, 2600, 240},
        {QStringLiteral("SDC"), T::Rotulo, QString(), 7500, 300, 2500, 315, {}, mostrador | Opcao::Direita},
        {QStringLiteral("lbCODIGO"), T::Rotulo, QStringLiteral("NR. VENDA:"), 7500, 720, 1500, 240},
        {QStringLiteral("CODIGO"), T::Rotulo, QString(), 7500, 960, 1500, 315, {}, mostrador | Opcao::Centro},
        // How many instalments the last "< Lança" made: the plan's own count, which the clerk reads in the
        // list of instalments instead.
        {QStringLiteral("tt1"), T::Rotulo, QString(), 9100, 960, 700, 315, {}, Opcao::Oculto},
        {QStringLiteral("lbDT"), T::Rotulo, QStringLiteral("DATA VENDA:"), 7500, 1380, 1500, 240},
        {QStringLiteral("DT"), T::Rotulo, QString(), 7500, 1620, 1500, 315, {}, mostrador | Opcao::Centro},
        {QStringLiteral("lbParcelamento"), T::Rotulo, QStringLiteral("PARCELAMENTO:"), 3100, 2100, 3000, 240, {}, Opcao::Negrito},
        {QStringLiteral("lbk5"), T::Rotulo, QStringLiteral("NR.PARCELAS:"), 3100, 2400, 1150, 240},
        {QStringLiteral("lbK1"), T::Rotulo, QStringLiteral("VENCIMENTO:"), 4350, 2400, 1300, 240},
        {QStringLiteral("lbK2"), T::Rotulo, QStringLiteral("VALOR PARC.:"), 5750, 2400, 1500, 240},
        {QStringLiteral("lbK3"), T::Rotulo, QStringLiteral("NR.DOCUMENTO:"), 7350, 2400, 1500, 240},
        {QStringLiteral("lbK4"), T::Rotulo, QStringLiteral("FORMA DE PAGAMENTO:"), 3100, 3060, 3000, 240},
        {QStringLiteral("Option1"), T::Opcao, QStringLiteral("%"), 120, 1020, 540, 315},
        {QStringLiteral("Option2"), T::Opcao, QStringLiteral("R$"), 680, 1020, 640, 315},
        {QStringLiteral("W2"), T::Mascara, balcao::Zero, 1360, 1020, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("W4"), T::Mascara, balcao::Zero, 120, 2400, 2200, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("c1"), T::Combo, QString(), 3100, 300, 3900, 315},
        {QStringLiteral("Command13"), T::Botao, QString(), 7050, 300, 400, 315},
        {QStringLiteral("c2"), T::Texto, QString(), 3100, 960, 2000, 315},
        {QStringLiteral("c3"), T::Texto, QString(), 5200, 960, 2100, 315},
        {QStringLiteral("VEN"), T::Combo, QString(), 3100, 1620, 4200, 315},
        {QStringLiteral("k5"), T::Texto, QString(), 3100, 2640, 1150, 315, {}, Opcao::Direita},
        {QStringLiteral("K1"), T::Mascara, QString(), 4350, 2640, 1300, 315, {}, {}, QStringLiteral("##/##/####")},
        {QStringLiteral("K2"), T::Mascara, balcao::Zero, 5750, 2640, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("K3"), T::Combo, QString(), 7350, 2640, 1500, 315},
        {QStringLiteral("K4"), T::Combo, QString(), 3100, 3300, 3000, 315},
        {QStringLiteral("Command5"), T::Botao, QString(), 6150, 3300, 400, 315},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("< Lança"), 6750, 3300, 1200, 315},
        {QStringLiteral("Grid3"), T::Grade, QString(), 3100, 3720, 6900, 2100},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("01- Grava venda"), 120, 6045, 1580, 330},
        {QStringLiteral("Command7"), T::Botao, QStringLiteral("02- Nova venda"), 1800, 6045, 1580, 330},
        {QStringLiteral("Command21"), T::Botao, QStringLiteral("03- Impressão"), 3480, 6045, 1580, 330},
        {QStringLiteral("Command14"), T::Botao, QStringLiteral("03- Cupom A"), 5160, 6045, 1580, 330},
        {QStringLiteral("Command15"), T::Botao, QStringLiteral("04- Cupom B"), 6840, 6045, 1580, 330},
        {QStringLiteral("Command16"), T::Botao, QStringLiteral("05- Carnê"), 8520, 6045, 1580, 330},
    };
}
// clang-format on

// The cell editor of the instalment list. The grid opens it with the cell's whole text selected, however it was
// opened (a click on the selected cell, F2, a key, the cell a refusal sent the clerk back to), and hands it the
// key that opened it: what the clerk types replaces the value, as in a spreadsheet. An arrow, Home or End keeps
// the text to be corrected in place.
class EditorParcela : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

    // What the clerk typed since the editor opened: the whole text that replaced the cell's, or what he put on
    // the end of the text he kept.
    QString digitado() const
    {
        const QString t = text();
        return m_aberto && t.startsWith(m_antes) ? t.mid(m_antes.size()) : t;
    }

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        // A click that opened the cell puts the cursor where it fell; the text is selected all the same.
        if (!m_aberto) {
            m_aberto = true;
            m_antes = text();
            selectAll();
        }
    }

private:
    bool m_aberto = false;
    QString m_antes;
};

// Enter and Tab in a cell being edited store it and go on to the next cell (Shift+Tab to the one before),
// as they do on the grid.
class DelegadoParcela : public QStyledItemDelegate
{
public:
    DelegadoParcela(std::function<void(bool adiante)> vaiDaCelula, QObject* pai)
        : QStyledItemDelegate(pai), m_vaiDaCelula(std::move(vaiDaCelula))
    {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // A click on the selected cell opens its editor a moment later; by then the clerk may have gone on (a
        // scanned code takes the keyboard to the code field). The cell is edited only while its list has the
        // keyboard: an editor opened behind the clerk's back would take the next keys typed.
        const QWidget* grade = pai->parentWidget();
        if (!pai->isVisible() || (grade && !grade->hasFocus()))
            return nullptr;
        auto* editor = new EditorParcela(pai);
        editor->setFrame(false);
        editor->setProperty("enterTab", false);
        return editor;
    }

    // An amount typed into the value cell is taken as the money fields take one: a minus, text that is no
    // amount or an amount too large is refused with the fields' own message, and the cell keeps its value.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        const auto* grade = qobject_cast<const QAbstractItemView*>(parent());
        if (grade && tipoDaColuna(grade, indice.column()) == QLatin1String(ColunaDinheiro)) {
            auto* le = static_cast<QLineEdit*>(editor);
            // A label's six digits typed into the cell, or onto the end of the amount it kept, are a label (a
            // product of the store, or one it lacks), never an amount or more decimals of it.
            QString novo = static_cast<EditorParcela*>(editor)->digitado().trimmed();
            if (!CodigoProduto::daLoja(novo) && !CodigoProduto::zerosDeEtiqueta(novo))
                novo = le->text().trimmed();
            const QString problema = CodigoProduto::daLoja(novo) ? CodigoProduto::naoEValor(novo)
                                     : CodigoProduto::zerosDeEtiqueta(novo)
                                         ? CodigoProduto::naoEncontrado(novo)
                                         : recusaValorDigitado(le->text(), Money::fromRaw(ValorMaximoPadrao));
            if (!problema.isEmpty()) {
                Mensagem::aviso(problema);
                // The clerk stays on the grid, as a refused field keeps its focus.
                if (QWidget* grade = editor->parentWidget() ? editor->parentWidget()->parentWidget() : nullptr)
                    grade->setFocus(Qt::OtherFocusReason);
                return;
            }
            // More decimals than centavos are shown as the centavos the amount is taken for.
            const std::optional<Money> exato = Money::parseExato(le->text().trimmed());
            const std::optional<Money> digitado = Money::parse(le->text().trimmed());
            if (exato && digitado && *exato != *digitado)
                le->setText(digitado->toString());
        }
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool volta = ehVolta(k);
            if (volta || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
                auto* editor = static_cast<QWidget*>(o);
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_vaiDaCelula(!volta);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

public:
    // Shift+Tab, however the keyboard reports it.
    static bool ehVolta(const QKeyEvent* k)
    {
        return k->key() == Qt::Key_Backtab || (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier));
    }

private:
    std::function<void(bool)> m_vaiDaCelula;
};

} // namespace

PaginaFechamentoVenda::PaginaFechamentoVenda(VendaEmCurso& venda, BalcaoVenda& balcao, QWidget* parent)
    : QWidget(parent), m_venda(venda), m_balcao(balcao)
{
    setObjectName(QStringLiteral("Pagina2"));
    constroiFormulario(this, controlesFechamentoVenda());
    achaControles(this, {{m_W1, "W1"},          {m_Option1, "Option1"}, {m_Option2, "Option2"},
                         {m_W2, "W2"},          {m_W3, "W3"},           {m_W4, "W4"},
                         {m_W5, "W5"},          {m_W6, "W6"},           {m_c1, "c1"},
                         {m_c2, "c2"},          {m_c3, "c3"},           {m_SDC, "SDC"},
                         {m_VEN, "VEN"},        {m_k5, "k5"},           {m_K1, "K1"},
                         {m_K2, "K2"},          {m_K3, "K3"},           {m_K4, "K4"},
                         {m_parcelas, "Grid3"}, {m_CODIGO, "CODIGO"},   {m_tt1, "tt1"},
                         {m_DT, "DT"}});

    regrasDosCampos();
    preparaParcelas();
    m_DT->setText(Relogio::hoje().toString(balcao::FormatoData));
    CarregaListaOpcoes(GravaVenda::listaFormasPagamento(), m_K4);
    m_K4->setEditText(QString());

    ligaBotoes();

    connect(m_Option1, &QRadioButton::toggled, this, [this](bool marcado) {
        marcaDescontoPercentual(marcado);
        if (m_balcao.vendaGravadaNaTela())
            return;
        m_venda.defineFormaDesconto(marcado ? VendaEmCurso::FormaDesconto::Percentual
                                            : VendaEmCurso::FormaDesconto::Reais);
        // The discount typed is read again the way the option now says.
        aplicaDesconto();
    });
}

// What each field takes, and the lists of the drop-downs.
void PaginaFechamentoVenda::regrasDosCampos()
{
    for (QLabel* l : {m_W1, m_W3, m_W5, m_W6, m_SDC, m_CODIGO, m_DT}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    m_K3->addItems({QStringLiteral("CAIXA"), QStringLiteral("CONTAS")});
    m_K3->setEditText(QString());
    m_Option1->setChecked(true);
    aplicaQuantidade(m_k5, 1, VendaEmCurso::MaximoParcelas, QStringLiteral("Número de parcelas inválido."));
    aplicaData(m_K1, RegraData::Hoje, SentidoData::Vencimento);
    aplicaMascaraValor(m_W2);
    marcaDescontoPercentual(true);
    aplicaMascaraValor(m_W4);
    aplicaMascaraValor(m_K2);
    // What is paid, and an instalment, far above the sale's total is a slip (a label typed there, zeros too many).
    for (CampoMascara* c : {m_W4, m_K2})
        LimiteValor::aplica(
            c, [this] { return std::optional<Money>(m_venda.total()); }, QStringLiteral("o total da venda"));
    for (QComboBox* c : {m_c1, m_VEN, m_K3, m_K4})
        instalaComboAutoCompleta(c);
}

// The instalments' grid, which the clerk may correct cell by cell.
void PaginaFechamentoVenda::preparaParcelas()
{
    balcao::cabecalho(m_parcelas,
                      {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                       QStringLiteral("Nr. Documento"), QStringLiteral("Forma de Pagamento")},
                      {55, 85, 100, 105});
    marcaColunas(m_parcelas,
                 {QStringLiteral("número da parcela"), QStringLiteral("data"), QLatin1String(ColunaDinheiro),
                  QStringLiteral("número do documento"), QStringLiteral("forma de pagamento")});
    // The clerk may correct a generated instalment cell by cell; a double-click takes the row out.
    m_parcelas->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    m_parcelas->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_parcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    m_parcelas->setItemDelegate(new DelegadoParcela([this](bool adiante) { vaiDaCelulaParcela(adiante); }, m_parcelas));
    m_parcelas->installEventFilter(this);
    connect(m_parcelas, &QTableWidget::cellDoubleClicked, this, [this](int linha) { retiraParcela(linha); });
}

// The page's buttons and what each does.
void PaginaFechamentoVenda::ligaBotoes()
{
    balcao::liga(this, "Command13", [] { fechaComEsc(Janelas::abre(QStringLiteral("Cadastro"))); });
    balcao::liga(this, "Command5", [this] { editaFormasPagamento(); });
    balcao::liga(this, "Command4", [this] { geraParcelas(); });
    balcao::liga(this, "Command2", [this] { grava(); });
    balcao::liga(this, "Command7", [this] { m_balcao.novaVenda(); });
    balcao::liga(this, "Command21", [this] { abreImpressaoVenda(dadosImpressao()); });
    // After a coupon, printed or not, the clerk is at the code field, not on the button, whose next Enter would
    // ask again and print a second coupon.
    balcao::liga(this, "Command14", [this] {
        imprimeCupom(this, dadosImpressao(), ImpressaoVenda::Cupom::A);
        m_balcao.mostraPagina(0);
    });
    balcao::liga(this, "Command15", [this] {
        imprimeCupom(this, dadosImpressao(), ImpressaoVenda::Cupom::B);
        m_balcao.mostraPagina(0);
    });
    balcao::liga(this, "Command16", [this] { imprimeCarne(this, dadosImpressao()); });
    // The small buttons without a caption carry a picture and say what they do when pointed at.
    balcao::comFigura(controle<QAbstractButton>(this, QStringLiteral("Command13")), QStyle::SP_FileDialogNewFolder,
                      QStringLiteral("Cadastro de clientes"));
    balcao::comFigura(controle<QAbstractButton>(this, QStringLiteral("Command5")), QStyle::SP_FileDialogDetailedView,
                      QStringLiteral("Formas de pagamento"));
}

void PaginaFechamentoVenda::marcaDescontoPercentual(bool percentual)
{
    // In percent the discount is a rate, kept with the decimals typed (the sale says itself when it is more than
    // the whole); in reais an amount, rounded to the centavo.
    m_W2->setProperty(PropriedadeTaxa, percentual);
}

QWidget* PaginaFechamentoVenda::primeiroCampo() const
{
    return m_W2;
}

QWidget* PaginaFechamentoVenda::inicioDoTab() const
{
    return m_Option1;
}

QWidget* PaginaFechamentoVenda::ultimoCampo() const
{
    return controle<QWidget>(this, QStringLiteral("Command16"));
}

QWidget* PaginaFechamentoVenda::campoCliente() const
{
    return m_c1;
}

void PaginaFechamentoVenda::defineListas(QAbstractItemModel* equipe, QAbstractItemModel* clientes)
{
    m_VEN->setModel(equipe);
    m_c1->setModel(clientes);
    for (QComboBox* c : {m_VEN, m_c1})
        c->setEditText(QString());
}

QString PaginaFechamentoVenda::numero() const
{
    return m_CODIGO->text();
}

QString PaginaFechamentoVenda::cliente() const
{
    return m_c1->currentText().trimmed();
}

DadosVendaImpressa PaginaFechamentoVenda::dadosImpressao() const
{
    // A recorded sale prints as it was stored; a sale being typed as the screen shows it.
    if (m_balcao.gravada())
        return DadosVendaImpressa::daGravada(*m_balcao.gravada());
    const QDate dia = QDate::fromString(m_DT->text(), balcao::FormatoData);
    return DadosVendaImpressa::daVenda(m_venda, m_CODIGO->text(), dia.isValid() ? dia : Relogio::hoje());
}

bool PaginaFechamentoVenda::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_parcelas && e->type() == QEvent::FocusIn && !m_parcelas->currentIndex().isValid() &&
        m_parcelas->rowCount() > 0) {
        // Coming in with Tab the clerk starts at the first cell, with Shift+Tab at the last one.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::BacktabFocusReason)
            m_parcelas->setCurrentCell(m_parcelas->rowCount() - 1, m_parcelas->columnCount() - 1);
        else
            m_parcelas->setCurrentCell(0, 0);
    }
    if (o != m_parcelas || e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (DelegadoParcela::ehVolta(k)) {
        vaiDaCelulaParcela(false);
        return true;
    }
    if (enter || k->key() == Qt::Key_Tab) {
        vaiDaCelulaParcela(true);
        return true;
    }
    if (k->key() == Qt::Key_Backspace && m_parcelas->currentIndex().isValid()) {
        // Backspace on a cell starts correcting it from its end, as a typed character does.
        m_parcelas->edit(m_parcelas->currentIndex());
        if (QWidget* editor = m_parcelas->indexWidget(m_parcelas->currentIndex())) {
            QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text());
            QCoreApplication::sendEvent(editor, &copia);
        }
        return true;
    }
    if (k->key() == Qt::Key_Delete) {
        if (m_parcelas->currentRow() >= 0)
            retiraParcela(m_parcelas->currentRow());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

bool PaginaFechamentoVenda::saiCampo(QWidget* campo)
{
    if (campo == m_c1) {
        carregaCliente();
    } else if (campo == m_W2) {
        aplicaDesconto();
    } else if (campo == m_W4) {
        calculaTroco();
    } else if (campo == m_k5) {
        propoeValorParcela();
    } else if (campo == m_K1) {
        if (!VendaEmCurso::leData(m_K1->texto()))
            m_K1->setTexto(Relogio::hoje().toString(balcao::FormatoData));
    } else if (campo == m_K2) {
        if (m_K2->texto().trimmed().isEmpty())
            m_K2->setTexto(balcao::Zero);
    } else if (campo == m_c2 || campo == m_c3 || campo == m_VEN || campo == m_K4) {
        sincronizaFechamento();
    } else {
        return false;
    }
    return true;
}

void PaginaFechamentoVenda::mostraTotais()
{
    m_W1->setText(m_venda.subtotal().toString());
    m_W3->setText(m_venda.total().toString());
    m_W5->setText(m_venda.troco().toString());
    m_W6->setText(m_venda.saldo().toString());
}

void PaginaFechamentoVenda::zeraDesconto()
{
    m_W2->setTexto(balcao::Zero);
}

void PaginaFechamentoVenda::sincronizaFechamento()
{
    if (m_balcao.gravada())
        return;
    m_venda.defineCliente(m_c1->currentText());
    m_venda.defineTelefone(m_c2->text());
    m_venda.defineDocumento(m_c3->text());
    m_venda.defineVendedor(m_VEN->currentText());
    m_venda.defineFormaPagamento(m_K4->currentText());
}

void PaginaFechamentoVenda::carregaCliente()
{
    const QString nome = m_c1->currentText().trimmed();
    sincronizaFechamento();
    if (nome.isEmpty())
        return;
    const auto cliente = ConsultaPessoa::clienteVenda(nome);
    if (cliente.falhou()) {
        // A customer that cannot be read is no customer off the register: the phone, the document and
        // what the customer owes stay as they were, and nothing is taken for a walk-in.
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (cliente) {
        // The sale carries the name as the register spells it, so its accounts find the customer.
        m_c1->setEditText(cliente->nome);
        m_c2->setText(cliente->telefone);
        m_c3->setText(cliente->documento);
        sincronizaFechamento();
        if (cliente->bloqueado)
            Mensagem::aviso(QStringLiteral("Atenção este cliente está bloqueado, verifique."));
    }
    Ampulheta ampulheta;
    const std::optional<Money> devendo = TituloConta::aReceberEmAberto(m_c1->currentText().trimmed());
    if (!devendo)
        m_SDC->clear();
    else
        m_SDC->setText(devendo->toString());
}

void PaginaFechamentoVenda::aplicaDesconto()
{
    if (m_balcao.vendaGravadaNaTela())
        return;
    if (m_W2->texto().trimmed().isEmpty())
        m_W2->setTexto(balcao::Zero);
    std::optional<QString> recusa;
    if (m_Option1->isChecked()) {
        if (const auto taxa = Percentual::parse(m_W2->texto()))
            recusa = m_venda.defineDesconto(*taxa);
    } else if (const auto valor = Money::parse(m_W2->texto())) {
        recusa = m_venda.defineDesconto(*valor);
        // The amount the sale takes, to the centavo: a rate's decimals left from the percent option are no
        // amount of money.
        if (!recusa && m_W2->texto() != valor->toString())
            m_W2->setTexto(valor->toString());
    }
    m_balcao.mostraTotais();
    if (recusa) {
        // Refused: the sale goes back to no discount, and the clerk types another one.
        m_W2->setTexto(balcao::Zero);
        Mensagem::aviso(*recusa);
        balcao::focaDepois(m_W2);
    }
}

bool PaginaFechamentoVenda::calculaTroco()
{
    if (m_balcao.vendaGravadaNaTela())
        return true;
    if (m_W4->texto().trimmed().isEmpty())
        m_W4->setTexto(balcao::Zero);
    // The change is worked out from the amount the field took: one refused or not confirmed leaves the sale with
    // the one taken before, and stops what needed it.
    const std::optional<Money> pago = dinheiroAceito(m_W4);
    if (!pago)
        return false;
    if (!m_venda.defineValorPago(*pago)) {
        m_W4->setTexto(balcao::Zero);
        m_venda.defineValorPago(Money());
    }
    m_balcao.mostraTotais();
    return true;
}

void PaginaFechamentoVenda::focaRecusa(VendaEmCurso::Recusa::Campo campo)
{
    using C = VendaEmCurso::Recusa::Campo;
    QWidget* alvo = nullptr;
    switch (campo) {
    case C::ValorPago:
        alvo = m_W4;
        break;
    case C::Cliente:
        alvo = m_c1;
        break;
    case C::FormaPagamento:
        alvo = m_K4;
        break;
    case C::NumeroParcelas:
        alvo = m_k5;
        break;
    case C::ValorParcela:
        alvo = m_K2;
        break;
    case C::Desconto:
        alvo = m_W2;
        break;
    case C::Nenhum:
        break;
    }
    if (alvo)
        m_balcao.mostraPagina(1, alvo);
}

// ---------------------------------------------------------------- instalments

void PaginaFechamentoVenda::propoeValorParcela()
{
    if (m_balcao.vendaGravadaNaTela() || m_k5->text().isEmpty())
        return;
    if (const auto valor = m_venda.valorParcela(m_k5->text().toInt()))
        m_K2->setTexto(valor->toString());
}

bool PaginaFechamentoVenda::leParcelasDaGrade()
{
    QList<QStringList> linhas;
    for (int l = 0; l < m_parcelas->rowCount(); ++l) {
        QStringList c;
        for (int col = 0; col < m_parcelas->columnCount(); ++col)
            c << balcao::textoCelula(m_parcelas, l, col);
        linhas << c;
    }
    const QList<VendaEmCurso::Parcela> antes = m_venda.parcelas();
    const auto voltaACelula = [this](int linha, int coluna) {
        m_balcao.mostraPagina(1, m_parcelas);
        m_parcelas->setCurrentCell(linha, coluna);
    };
    const std::optional<VendaEmCurso::CelulaInvalida> invalida = m_venda.defineParcelas(linhas);
    if (invalida) {
        Mensagem::aviso(invalida->mensagem);
        voltaACelula(invalida->linha, invalida->coluna);
        return false;
    }
    // Every due day corrected in the list is judged against the sale as the first one is, once, when it
    // changed; one the clerk does not confirm takes the plan back to what it was.
    const QList<VendaEmCurso::Parcela>& agora = m_venda.parcelas();
    for (int l = 0; l < agora.size(); ++l) {
        if (l < antes.size() && antes.at(l).vencimento == agora.at(l).vencimento)
            continue;
        const QDate anterior = l > 0 ? agora.at(l - 1).vencimento : QDate();
        const QDate seguinte = l + 1 < agora.size() ? agora.at(l + 1).vencimento : QDate();
        const QString pergunta = VendaEmCurso::perguntaVencimento(agora.at(l).numero, agora.at(l).vencimento, anterior,
                                                                  Relogio::hoje(), seguinte);
        if (pergunta.isEmpty() || Mensagem::pergunta(pergunta))
            continue;
        QList<QStringList> anteriores;
        for (const VendaEmCurso::Parcela& p : antes)
            anteriores << QStringList{QString::number(p.numero), p.vencimento.toString(balcao::FormatoData),
                                      p.valor.toString(), p.documento, p.formaPagamento};
        m_venda.defineParcelas(anteriores);
        voltaACelula(l, 1);
        return false;
    }
    return true;
}

void PaginaFechamentoVenda::geraParcelas()
{
    if (m_balcao.recusaSeGravada())
        return;
    if (!m_balcao.concluiCampoAtual())
        return;
    sincronizaFechamento();
    m_tt1->setText(QStringLiteral("0"));
    if (!leParcelasDaGrade())
        return;
    const bool semNumero = m_k5->text().isEmpty();
    const int quantidade = semNumero ? 1 : m_k5->text().toInt();
    // The first due day far from today (a year mistyped) makes no instalment.
    if (const QString r = recusaDoTexto(m_K1); !r.isEmpty()) {
        Mensagem::aviso(r);
        voltaAoRecusado(m_K1);
        return;
    }
    const QDate primeiro = VendaEmCurso::leData(m_K1->texto()).value_or(Relogio::hoje());
    // A plan that starts before the sale is made, or more than a year after it (a year mistyped, or an old
    // sale written down late), is the clerk's to confirm.
    if (const QString pergunta = VendaEmCurso::perguntaVencimento(0, primeiro, QDate(), Relogio::hoje());
        !pergunta.isEmpty() && !Mensagem::pergunta(pergunta)) {
        voltaAoRecusado(m_K1);
        return;
    }
    const std::optional<Money> lido = dinheiroAceito(m_K2);
    if (!lido)
        return;
    const Money valor = *lido;
    const std::optional<VendaEmCurso::Recusa> recusa =
        m_venda.geraParcelas(quantidade, primeiro, valor, m_K3->currentText());
    if (recusa) {
        Mensagem::aviso(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    if (semNumero)
        m_k5->setText(QStringLiteral("1"));
    if (m_K2->texto().trimmed().isEmpty() || valor.isZero())
        m_K2->setTexto(balcao::Zero);
    m_tt1->setText(QString::number(quantidade));
    if (!m_venda.parcelas().isEmpty())
        m_K1->setTexto(m_venda.proximoVencimento().toString(balcao::FormatoData));
    mostraParcelas();
}

void PaginaFechamentoVenda::retiraParcela(int linha)
{
    if (linha < 0 || linha >= m_parcelas->rowCount() || m_balcao.recusaSeGravada())
        return;
    if (!leParcelasDaGrade())
        return;
    m_venda.retiraParcela(linha);
    mostraParcelas();
}

void PaginaFechamentoVenda::vaiDaCelulaParcela(bool adiante)
{
    // Cell by cell through the instalments, row after row; past the last cell (or before the first) the
    // clerk leaves the list for the next control of the page, "01- Grava venda" (or back to "< Lança").
    const int colunas = m_parcelas->columnCount();
    const int celulas = m_parcelas->rowCount() * colunas;
    const int atual = m_parcelas->currentIndex().isValid()
                          ? m_parcelas->currentRow() * colunas + m_parcelas->currentColumn()
                          : (adiante ? -1 : 0);
    const int proxima = atual + (adiante ? 1 : -1);
    if (proxima >= 0 && proxima < celulas) {
        m_parcelas->setCurrentCell(proxima / colunas, proxima % colunas);
        return;
    }
    if (adiante) {
        EnterTab(m_parcelas);
        return;
    }
    for (QWidget* w = m_parcelas->previousInFocusChain(); w && w != m_parcelas; w = w->previousInFocusChain()) {
        if (w->window() == window() && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy()) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
    }
}

void PaginaFechamentoVenda::mostraParcelas()
{
    const QList<VendaEmCurso::Parcela>& parcelas = m_venda.parcelas();
    m_parcelas->setRowCount(0);
    m_parcelas->setRowCount(int(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i) {
        const VendaEmCurso::Parcela& p = parcelas.at(i);
        balcao::celula(m_parcelas, i, 0, QString::number(p.numero));
        balcao::celula(m_parcelas, i, 1, p.vencimento.toString(balcao::FormatoData));
        balcao::celula(m_parcelas, i, 2, p.valor.toString(), Qt::AlignRight);
        balcao::celula(m_parcelas, i, 3, p.documento);
        balcao::celula(m_parcelas, i, 4, p.formaPagamento);
    }
    ZebraGrid(m_parcelas);
}

void PaginaFechamentoVenda::editaFormasPagamento()
{
    EditaListaOpcoes(GravaVenda::listaFormasPagamento(), m_K4,
                     QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "));
    sincronizaFechamento();
}

// ---------------------------------------------------------------- recording

void PaginaFechamentoVenda::grava()
{
    // Enter on "01- Grava venda" (or a click on it) started the recording: refused by the store, the clerk is back
    // on it, and Enter records again.
    const QPointer<QWidget> botao = controle<QWidget>(this, QStringLiteral("Command2"));
    const bool doBotao = botao && botao->hasFocus();
    // What is being typed counts as typed, and the amount paid is the one its field took.
    if (!m_balcao.concluiCampoAtual() || !calculaTroco())
        return;
    if (m_c1->currentText().trimmed().isEmpty())
        m_c1->setEditText(VendaEmCurso::ConsumidorFinal);
    sincronizaFechamento();
    if (m_balcao.itensNaTela() == 0) {
        Mensagem::aviso(QStringLiteral("Não foi encontrado nenhum produto lançado."));
        return;
    }
    if (m_K4->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione a forma de pagamento."));
        m_balcao.mostraPagina(1, m_K4);
        return;
    }
    if (m_VEN->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o vendedor."));
        m_balcao.mostraPagina(1, m_VEN);
        return;
    }
    // A recorded sale is never recorded again.
    if (m_balcao.vendaGravadaNaTela())
        return;
    if (!confereCadastros())
        return;
    if (!leParcelasDaGrade())
        return;
    // The figures are those of the items: a discount or instalments left over from an earlier state of
    // the sale stop the recording.
    m_balcao.mostraTotais();
    if (const auto recusa = m_venda.confere()) {
        Mensagem::aviso(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    // What the notice line said of the sale recorded before is not said of this one, whatever comes of it.
    m_balcao.avisa(QString());
    const std::optional<QString> numero = GravaVenda::grava(m_venda);
    if (!numero) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        // Unless a code read meanwhile took the clerk to the item page.
        const QWidget* foco = window()->focusWidget();
        if (doBotao && botao && botao->isVisible() && botao->isEnabled() && (!foco || isAncestorOf(foco)))
            botao->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_CODIGO->setText(*numero);
    m_DT->setText(Relogio::hoje().toString(balcao::FormatoData));
    // Whatever was left in the quantity, the next sale's codes are single pieces again. The next customer's
    // codes may follow at once: the recording is told on the item page, not in a box that would take them.
    m_balcao.esperaProximaVenda();
    m_balcao.avisa(QStringLiteral("Venda gravada com sucesso sob número: ") + *numero);
}

bool PaginaFechamentoVenda::confereCadastros()
{
    // The salesperson and the payment form are those of the store's registers, spelled as registered: the
    // reports by salesperson and by payment form find the sale only by these names.
    const QString forma = m_K4->currentText().trimmed();
    const std::optional<QString> formaCadastrada = GravaVenda::formaPagamentoCadastrada(forma);
    if (!formaCadastrada) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (formaCadastrada->isEmpty()) {
        Mensagem::aviso(QStringLiteral("A forma de pagamento \"%1\" não está na lista de formas de pagamento. "
                                       "Escolha uma forma da lista.")
                            .arg(forma));
        m_balcao.mostraPagina(1, m_K4);
        return false;
    }
    const QString vendedor = m_VEN->currentText().trimmed();
    QString vendedorCadastrado;
    const auto equipe = ConsultaPessoa::nomesFuncionarios();
    if (!equipe) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    for (const QString& nome : *equipe) {
        if (Banco::dobra(nome.trimmed()) == Banco::dobra(vendedor)) {
            vendedorCadastrado = nome.trimmed();
            break;
        }
    }
    if (vendedorCadastrado.isEmpty()) {
        Mensagem::aviso(QStringLiteral("O vendedor \"%1\" não está no cadastro de funcionários. "
                                       "Escolha um nome da lista.")
                            .arg(vendedor));
        m_balcao.mostraPagina(1, m_VEN);
        return false;
    }
    m_K4->setEditText(*formaCadastrada);
    m_VEN->setEditText(vendedorCadastrado);
    sincronizaFechamento();
    return true;
}

void PaginaFechamentoVenda::limpa()
{
    m_SDC->clear();
    m_K1->setTexto(QString());
    m_K3->setEditText(QString());
    m_K4->setEditText(QString());
    m_k5->clear();
    m_c1->setEditText(QString());
    m_c2->clear();
    m_c3->clear();
    m_CODIGO->clear();
    m_tt1->clear();
    m_W2->setTexto(balcao::Zero);
    m_W4->setTexto(balcao::Zero);
    m_K2->setTexto(balcao::Zero);
    // The new sale is stored under the day it is recorded: today, as the page shows when it opens.
    m_DT->setText(Relogio::hoje().toString(balcao::FormatoData));
}

void PaginaFechamentoVenda::mostraGravada(const VendaGravada& v)
{
    // The recorded figures are shown as stored, not worked out again: the screen shows what the customer
    // was charged. Nothing typed over them is ever stored.
    m_CODIGO->setText(v.numero);
    m_DT->setText(v.data.toString(balcao::FormatoData));
    m_W1->setText(v.subtotal.toString());
    {
        const QSignalBlocker b1(m_Option1);
        const QSignalBlocker b2(m_Option2);
        (v.formaDesconto == QLatin1String("R$") ? m_Option2 : m_Option1)->setChecked(true);
    }
    marcaDescontoPercentual(m_Option1->isChecked());
    m_W2->setTexto(v.desconto.toString());
    m_W3->setText(v.total.toString());
    m_W4->setTexto(v.valorPago.toString());
    m_W5->setText(v.troco.toString());
    m_W6->setText(v.saldo.toString());
    m_c1->setEditText(v.cliente);
    m_c2->setText(v.telefone);
    m_c3->setText(v.documento);
    m_VEN->setEditText(v.vendedor);
    m_K4->setEditText(v.formaPagamento);
    m_parcelas->setRowCount(0);
    m_parcelas->setRowCount(int(v.parcelas.size()));
    for (int i = 0; i < v.parcelas.size(); ++i)
        for (int c = 0; c < 5; ++c)
            balcao::celula(m_parcelas, i, c, v.parcelas.at(i).value(c), c == 2 ? Qt::AlignRight : Qt::Alignment());
    ZebraGrid(m_parcelas);
}

} // namespace tavra
