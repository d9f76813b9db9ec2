#include "sales/vendabalcao.h"

#include "sales/impressoesvenda.h"

#include "accounts/conta.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "people/consultapessoa.h"
#include "products/gradetamanhos.h"
#include "stockquery/verestoque.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

const QString Zero = QStringLiteral("0,00");
const QString FormatoData = QStringLiteral("dd/MM/yyyy");
const QString VendaJaGravada =
    QStringLiteral("Esta venda já está gravada. Clique em \"02- Nova venda\" para começar outra.");
const QString VendaNaoEncontrada = QStringLiteral("Venda não encontrada.");
const QString CodigoNaoEncontrado = QStringLiteral("Código não encontrado.");
const QString TamanhoInvalido = QStringLiteral("Tamanho inválido.");
const QColor AzulRotulo(0, 0, 192);

// The largest sale the totals show whole: 999.999.999,99.
const Money MaiorVenda = Money::fromRaw(ValorMaximoPadrao);

// clang-format off
QList<DefControle> controlesVendabalcao()
{
    using T = TipoControle;
    const QString p1 = QStringLiteral("Pagina1");
    const QString p2 = QStringLiteral("Pagina2");
    const QString p3 = QStringLiteral("Pagina3");
    const QString p4 = QStringLiteral("Pagina4");
    const int mostrador = Opcao::Negrito | Opcao::Borda;
    QList<DefControle> c{
        {QStringLiteral("SSTab1"), T::Abas, QString(), 60, 60, 10275, 7245},
        {p1, T::Pagina, QStringLiteral("01- Venda"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {p2, T::Pagina, QStringLiteral("02 - Fechamento"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {p3, T::Pagina, QStringLiteral("03 - Pesquisa"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {p4, T::Pagina, QStringLiteral("04- Histórico de compra do cliente"), 0, 0, 0, 0, QStringLiteral("SSTab1")},

        // Page 1: the items. Tab order: code, quantity, unit price, price list, buttons, item list.
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DESCRIÇÃO DO PRODUTO"), 105, 60, 6550, 240, p1},
        {QStringLiteral("E2"), T::Rotulo, QString(), 105, 300, 6550, 555, p1, mostrador},
        {QStringLiteral("lbTP"), T::Rotulo, QStringLiteral("TAMANHO"), 6750, 60, 855, 240, p1},
        {QStringLiteral("TP"), T::Rotulo, QString(), 6750, 300, 855, 555, p1, mostrador | Opcao::Centro},
        {QStringLiteral("lbE11"), T::Rotulo, QStringLiteral("VALOR UNITÁRIO"), 7700, 60, 2020, 240, p1},
        {QStringLiteral("lbTL"), T::Rotulo, QStringLiteral("TOTAL"), 7020, 4965, 2700, 240, p1},
        {QStringLiteral("TL"), T::Rotulo, Zero, 7020, 5205, 2700, 555, p1, mostrador | Opcao::Direita},
        {QStringLiteral("lbFP"), T::Rotulo, QStringLiteral("TIPO:"), 210, 5205, 1650, 240, p1},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("CÓDIDO DE BARRA:"), 1995, 5205, 1935, 240, p1},
        {QStringLiteral("lbE7"), T::Rotulo, QStringLiteral("QUANTIDADE:"), 4275, 5205, 1200, 240, p1},
        {QStringLiteral("GR"), T::Texto, QString(), 1995, 5445, 1935, 315, p1},
        {QStringLiteral("E7"), T::Texto, QStringLiteral("1"), 4275, 5445, 945, 315, p1, Opcao::Direita},
        {QStringLiteral("E11"), T::Mascara, QString(), 7700, 300, 2020, 525, p1, Opcao::Direita | Opcao::Negrito, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("FP"), T::ComboFixo, QString(), 210, 5445, 1650, 315, p1},
        {QStringLiteral("Command11"), T::Botao, QStringLiteral("01- Busca por nome"), 210, 6045, 1935, 330, p1},
        {QStringLiteral("Command9"), T::Botao, QStringLiteral("02- Ver estoque"), 2280, 6045, 1935, 330, p1},
        {QStringLiteral("Command12"), T::Botao, QStringLiteral("03- Ver foto            "), 5160, 6045, 1935, 330, p1},
        {QStringLiteral("Command10"), T::Botao, QStringLiteral("04- Fechamento  "), 7800, 6045, 1935, 330, p1},
        {QStringLiteral("Grid1"), T::Grade, QString(), 105, 1005, 9660, 3900, p1},

        // Page 2: the closing. Tab order: discount, amount paid, customer and the button of the customer
        // register, phone, document, salesperson, the instalment panel (number, due date, value, document,
        // payment form and the button of its list, "< Lança", the instalments), then the buttons.
        {QStringLiteral("lbW1"), T::Rotulo, QStringLiteral("SUB TOTAL:"), 120, 60, 2200, 240, p2},
        {QStringLiteral("W1"), T::Rotulo, Zero, 120, 300, 2200, 400, p2, mostrador | Opcao::Direita},
        {QStringLiteral("lbW2"), T::Rotulo, QStringLiteral("FORMA:      DESCONTO:"), 120, 780, 2740, 240, p2},
        {QStringLiteral("lbW3"), T::Rotulo, QStringLiteral("TOTAL:"), 120, 1440, 2200, 240, p2},
        {QStringLiteral("W3"), T::Rotulo, Zero, 120, 1680, 2200, 400, p2, mostrador | Opcao::Direita},
        {QStringLiteral("lbW4"), T::Rotulo, QStringLiteral("VALOR PAGO:"), 120, 2160, 2200, 240, p2},
        {QStringLiteral("lbW5"), T::Rotulo, QStringLiteral("TROCO:"), 120, 2820, 2200, 240, p2},
        {QStringLiteral("W5"), T::Rotulo, Zero, 120, 3060, 2200, 400, p2, mostrador | Opcao::Direita},
        {QStringLiteral("lbW6"), T::Rotulo, QStringLiteral("SALDO:"), 120, 3540, 2200, 240, p2},
        {QStringLiteral("W6"), T::Rotulo, Zero, 120, 3780, 2200, 400, p2, mostrador | Opcao::Direita},
        {QStringLiteral("lbc1"), T::Rotulo, QStringLiteral("CLIENTE:"), 3100, 60, 3900, 240, p2},
        {QStringLiteral("lbc2"), T::Rotulo, QStringLiteral("TELEFONE:"), 3100, 720, 2000, 240, p2},
        {QStringLiteral("lbc3"), T::Rotulo, QStringLiteral("NR. DOCUMENTO:"), 5200, 720, 2100, 240, p2},
        {QStringLiteral("lbVEN"), T::Rotulo, QStringLiteral("VENDEDOR:"), 3100, 1380, 4200, 240, p2},
        {QStringLiteral("lbSDC"), T::Rotulo, QStringLiteral("SALDO DEVEDOR DO CLIENTE:"), 7500, 60, 2600, 240, p2},
        {QStringLiteral("SDC"), T::Rotulo, QString(), 7500, 300, 2500, 315, p2, mostrador | Opcao::Direita},
        {QStringLiteral("lbCODIGO"), T::Rotulo, QStringLiteral("NR. VENDA:"), 7500, 720, 1500, 240, p2},
        {QStringLiteral("CODIGO"), T::Rotulo, QString(), 7500, 960, 1500, 315, p2, mostrador | Opcao::Centro},
        {QStringLiteral("tt1"), T::Rotulo, QString(), 9100, 960, 700, 315, p2, Opcao::Direita},
        {QStringLiteral("lbDT"), T::Rotulo, QStringLiteral("DATA VENDA:"), 7500, 1380, 1500, 240, p2},
        {QStringLiteral("DT"), T::Rotulo, QString(), 7500, 1620, 1500, 315, p2, mostrador | Opcao::Centro},
        {QStringLiteral("lbParcelamento"), T::Rotulo, QStringLiteral("PARCELAMENTO:"), 3100, 2100, 3000, 240, p2, Opcao::Negrito},
        {QStringLiteral("lbk5"), T::Rotulo, QStringLiteral("NR.PARCELAS:"), 3100, 2400, 1150, 240, p2},
        {QStringLiteral("lbK1"), T::Rotulo, QStringLiteral("VENCIMENTO:"), 4350, 2400, 1300, 240, p2},
        {QStringLiteral("lbK2"), T::Rotulo, QStringLiteral("VALOR PARC.:"), 5750, 2400, 1500, 240, p2},
        {QStringLiteral("lbK3"), T::Rotulo, QStringLiteral("NR.DOCUMENTO:"), 7350, 2400, 1500, 240, p2},
        {QStringLiteral("lbK4"), T::Rotulo, QStringLiteral("FORMA DE PAGAMENTO:"), 3100, 3060, 3000, 240, p2},
        {QStringLiteral("Option1"), T::Opcao, QStringLiteral("%"), 120, 1020, 540, 315, p2},
        {QStringLiteral("Option2"), T::Opcao, QStringLiteral("R$"), 680, 1020, 640, 315, p2},
        {QStringLiteral("W2"), T::Mascara, Zero, 1360, 1020, 1500, 315, p2, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("W4"), T::Mascara, Zero, 120, 2400, 2200, 315, p2, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("c1"), T::Combo, QString(), 3100, 300, 3900, 315, p2},
        {QStringLiteral("Command13"), T::Botao, QString(), 7050, 300, 400, 315, p2},
        {QStringLiteral("c2"), T::Texto, QString(), 3100, 960, 2000, 315, p2},
        {QStringLiteral("c3"), T::Texto, QString(), 5200, 960, 2100, 315, p2},
        {QStringLiteral("VEN"), T::Combo, QString(), 3100, 1620, 4200, 315, p2},
        {QStringLiteral("k5"), T::Texto, QString(), 3100, 2640, 1150, 315, p2, Opcao::Direita},
        {QStringLiteral("K1"), T::Mascara, QString(), 4350, 2640, 1300, 315, p2, {}, QStringLiteral("##/##/####")},
        {QStringLiteral("K2"), T::Mascara, Zero, 5750, 2640, 1500, 315, p2, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("K3"), T::Combo, QString(), 7350, 2640, 1500, 315, p2},
        {QStringLiteral("K4"), T::Combo, QString(), 3100, 3300, 3000, 315, p2},
        {QStringLiteral("Command5"), T::Botao, QString(), 6150, 3300, 400, 315, p2},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("< Lança"), 6750, 3300, 1200, 315, p2},
        {QStringLiteral("Grid3"), T::Grade, QString(), 3100, 3720, 6900, 2100, p2},
        {QStringLiteral("Command2"), T::Botao, QStringLiteral("01- Grava venda"), 120, 6045, 1580, 330, p2},
        {QStringLiteral("Command7"), T::Botao, QStringLiteral("02- Nova venda"), 1800, 6045, 1580, 330, p2},
        {QStringLiteral("Command21"), T::Botao, QStringLiteral("03- Impressão"), 3480, 6045, 1580, 330, p2},
        {QStringLiteral("Command14"), T::Botao, QStringLiteral("03- Cupom A"), 5160, 6045, 1580, 330, p2},
        {QStringLiteral("Command15"), T::Botao, QStringLiteral("04- Cupom B"), 6840, 6045, 1580, 330, p2},
        {QStringLiteral("Command16"), T::Botao, QStringLiteral("05- Carnê"), 8520, 6045, 1580, 330, p2},

        // Page 3: the search of recorded sales.
        {QStringLiteral("lbT1"), T::Rotulo, QStringLiteral("DATA INICIAL:"), 120, 60, 1300, 240, p3},
        {QStringLiteral("lbT2"), T::Rotulo, QStringLiteral("DATA FINAL:"), 1500, 60, 1300, 240, p3},
        {QStringLiteral("lbT3"), T::Rotulo, QStringLiteral("BUSCA POR VENDEDOR:"), 3400, 60, 2600, 240, p3},
        {QStringLiteral("lbT4"), T::Rotulo, QStringLiteral("BUSCA POR CLIENTE:"), 6600, 60, 3000, 240, p3},
        {QStringLiteral("T1"), T::Mascara, QString(), 120, 300, 1300, 315, p3, {}, QStringLiteral("##/##/####")},
        {QStringLiteral("T2"), T::Mascara, QString(), 1500, 300, 1300, 315, p3, {}, QStringLiteral("##/##/####")},
        {QStringLiteral("Command6"), T::Botao, QString(), 2850, 300, 400, 315, p3},
        {QStringLiteral("T3"), T::Combo, QString(), 3400, 300, 2600, 315, p3},
        {QStringLiteral("Command8"), T::Botao, QString(), 6050, 300, 400, 315, p3},
        {QStringLiteral("T4"), T::Combo, QString(), 6600, 300, 3000, 315, p3},
        {QStringLiteral("Command18"), T::Botao, QString(), 9650, 300, 400, 315, p3},
        {QStringLiteral("Grid4"), T::Grade, QString(), 120, 780, 9900, 5100, p3},
        {QStringLiteral("Command3"), T::Botao, QStringLiteral("01- Busca ticket"), 120, 6045, 1900, 330, p3},
        {QStringLiteral("Command1"), T::Botao, QStringLiteral("02- Estorno"), 2120, 6045, 1900, 330, p3},
        {QStringLiteral("Command17"), T::Botao, QStringLiteral("03- Troca"), 4120, 6045, 1900, 330, p3},
        {QStringLiteral("Command19"), T::Botao, QStringLiteral("04- Resumo"), 6120, 6045, 1900, 330, p3},

        // Page 4: what the customer of the closing page bought.
        {QStringLiteral("Command20"), T::Botao, QString(), 120, 60, 400, 315, p4},
        {QStringLiteral("Grid11"), T::Grade, QString(), 120, 480, 9900, 5400, p4},

        // Holders the clerk never sees: the photo of the product last looked up and the ticket last
        // searched for.
        {QStringLiteral("foto"), T::Rotulo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto},
        {QStringLiteral("Combo1"), T::Combo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto | Opcao::ForaDoTab},
    };
    // The window's copy of the size names.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, QString(), 0, 0, 0, 0, {}, Opcao::Oculto});
    return c;
}
// clang-format on

void celula(QTableWidget* g, int linha, int coluna, const QString& texto, Qt::Alignment alinhamento = {})
{
    auto* item = new QTableWidgetItem(texto);
    if (alinhamento)
        item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    g->setItem(linha, coluna, item);
}

QString textoCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* item = g->item(linha, coluna);
    return item ? item->text() : QString();
}

void somenteLeitura(QTableWidget* g)
{
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Headings and widths of a grid; the last column takes what is left.
void cabecalho(QTableWidget* g, const QStringList& titulos, const QList<int>& larguras)
{
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setRowCount(0);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras.at(i));
    g->horizontalHeader()->setStretchLastSection(true);
}

// The cell editor of the instalment list: what is typed goes on the end of the cell's text and Backspace
// takes its last character, the way the clerk corrects a due date or a value. The grid opens it with the
// whole text selected and hands it the key that opened it; that key must not replace the cell.
class EditorParcela : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        end(false);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (m_primeira) {
            m_primeira = false;
            end(false);
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    bool m_primeira = true;
};

// Enter and Tab in a cell being edited store it and go on to the next cell, as they do on the grid.
class DelegadoParcela : public QStyledItemDelegate
{
public:
    DelegadoParcela(std::function<void()> proximaCelula, QObject* pai)
        : QStyledItemDelegate(pai), m_proximaCelula(std::move(proximaCelula))
    {}

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new EditorParcela(pai);
        editor->setFrame(false);
        editor->setProperty("enterTab", false);
        return editor;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab) {
                auto* editor = static_cast<QWidget*>(o);
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_proximaCelula();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    std::function<void()> m_proximaCelula;
};

QString quantidadeTexto(double q)
{
    return q == qint64(q) ? QString::number(qint64(q))
                          : QString::number(q, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

VENDA::VENDA(QWidget* parent) : QWidget(parent), m_nomes(GradeTamanhos::nomes()), m_venda(m_nomes)
{
    setObjectName(QStringLiteral("VENDA"));
    setWindowTitle(QStringLiteral("Venda - Balcão"));
    constroiFormulario(this, controlesVendabalcao());
    tamanhoTwips(this, 10395, 7365);
    setAutoFillBackground(true);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(fundo);

    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_E7 = controle<QLineEdit>(this, QStringLiteral("E7"));
    m_E11 = controle<CampoMascara>(this, QStringLiteral("E11"));
    m_E2 = controle<QLabel>(this, QStringLiteral("E2"));
    m_TP = controle<QLabel>(this, QStringLiteral("TP"));
    m_TL = controle<QLabel>(this, QStringLiteral("TL"));
    m_FP = controle<QComboBox>(this, QStringLiteral("FP"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_foto = controle<QLabel>(this, QStringLiteral("foto"));
    m_Combo1 = controle<QComboBox>(this, QStringLiteral("Combo1"));
    m_W1 = controle<QLabel>(this, QStringLiteral("W1"));
    m_Option1 = controle<QRadioButton>(this, QStringLiteral("Option1"));
    m_Option2 = controle<QRadioButton>(this, QStringLiteral("Option2"));
    m_W2 = controle<CampoMascara>(this, QStringLiteral("W2"));
    m_W3 = controle<QLabel>(this, QStringLiteral("W3"));
    m_W4 = controle<CampoMascara>(this, QStringLiteral("W4"));
    m_W5 = controle<QLabel>(this, QStringLiteral("W5"));
    m_W6 = controle<QLabel>(this, QStringLiteral("W6"));
    m_c1 = controle<QComboBox>(this, QStringLiteral("c1"));
    m_c2 = controle<QLineEdit>(this, QStringLiteral("c2"));
    m_c3 = controle<QLineEdit>(this, QStringLiteral("c3"));
    m_SDC = controle<QLabel>(this, QStringLiteral("SDC"));
    m_VEN = controle<QComboBox>(this, QStringLiteral("VEN"));
    m_k5 = controle<QLineEdit>(this, QStringLiteral("k5"));
    m_K1 = controle<CampoMascara>(this, QStringLiteral("K1"));
    m_K2 = controle<CampoMascara>(this, QStringLiteral("K2"));
    m_K3 = controle<QComboBox>(this, QStringLiteral("K3"));
    m_K4 = controle<QComboBox>(this, QStringLiteral("K4"));
    m_parcelas = controle<QTableWidget>(this, QStringLiteral("Grid3"));
    m_CODIGO = controle<QLabel>(this, QStringLiteral("CODIGO"));
    m_tt1 = controle<QLabel>(this, QStringLiteral("tt1"));
    m_DT = controle<QLabel>(this, QStringLiteral("DT"));
    m_T1 = controle<CampoMascara>(this, QStringLiteral("T1"));
    m_T2 = controle<CampoMascara>(this, QStringLiteral("T2"));
    m_T3 = controle<QComboBox>(this, QStringLiteral("T3"));
    m_T4 = controle<QComboBox>(this, QStringLiteral("T4"));
    m_pesquisa = controle<QTableWidget>(this, QStringLiteral("Grid4"));
    m_historico = controle<QTableWidget>(this, QStringLiteral("Grid11"));

    // The product shown in large dark-blue letters on white, as the counter always had it.
    QFont grande = m_E2->font();
    grande.setPointSizeF(13.5);
    grande.setBold(true);
    for (QLabel* l : {m_E2, m_TP, m_TL}) {
        l->setFont(grande);
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, AzulRotulo);
        l->setPalette(p);
    }
    m_E11->setFont(grande);
    for (QLabel* l : {m_W1, m_W3, m_W5, m_W6, m_SDC, m_CODIGO, m_DT}) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }

    m_FP->addItems({Venda::TextoAVista, Venda::TextoAPrazo});
    m_FP->setCurrentText(Venda::TextoAPrazo);
    m_K3->addItems({QStringLiteral("CAIXA"), QStringLiteral("CONTAS")});
    m_K3->setEditText(QString());
    m_Option1->setChecked(true);
    aplicaSoDigitos(m_E7, 5);
    aplicaSoDigitos(m_k5, 3);
    m_GR->setMaxLength(20);
    aplicaMascaraValor(m_E11, Money::fromCentavos(Venda::MaximoUnitarioCentavos).raw());
    aplicaMascaraValor(m_W2);
    aplicaMascaraValor(m_W4);
    aplicaMascaraValor(m_K2);
    for (QComboBox* c : {m_c1, m_VEN, m_K3, m_K4, m_T3, m_T4})
        instalaComboAutoCompleta(c);
    // The code field looks the product up on Enter and takes the item at once; the quantity field takes the
    // item of the code shown on Enter. Both keep the focus where the next code goes without waiting for
    // anything: a scanner's next code may already be queued behind the Enter.
    m_GR->setProperty("enterTab", false);
    m_GR->installEventFilter(this);
    m_E7->setProperty("enterTab", false);
    m_E7->installEventFilter(this);

    montaGrades();
    connect(m_abas, &QTabWidget::currentChanged, this, [this](int pagina) { focaPrimeiroCampo(pagina); });
    for (int n = 1; n <= NumeroTamanhos; ++n)
        controle<QLabel>(this, QStringLiteral("A%1").arg(n))->setText(m_nomes.value(n - 1));
    const QString hoje = Relogio::hoje().toString(FormatoData);
    m_T1->setTexto(hoje);
    m_T2->setTexto(hoje);
    m_DT->setText(hoje);
    carregaListas();
    ligaBotoes();

    instalaTeclado(this);
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiCampo(campo); }, [this](QWidget* campo) { entraCampo(campo); });
    m_saida->observaTodos();
}

void VENDA::montaGrades()
{
    cabecalho(m_grade,
              {QStringLiteral("QUANTIDADE"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("TAM"),
               QStringLiteral("UNITÁRIO"), QStringLiteral("TOTAL")},
              {85, 0, 60, 100, 115});
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grade->horizontalHeader()->setStretchLastSection(false);
    somenteLeitura(m_grade);
    m_grade->installEventFilter(this);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this](int linha) { retiraItem(linha); });

    cabecalho(m_parcelas,
              {QStringLiteral("Parcela"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
               QStringLiteral("Nr. Documento"), QStringLiteral("Forma de Pagamento")},
              {55, 85, 100, 105});
    // The clerk may correct a generated instalment cell by cell; a double-click takes the row out.
    m_parcelas->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                QAbstractItemView::SelectedClicked);
    m_parcelas->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_parcelas->setSelectionMode(QAbstractItemView::SingleSelection);
    m_parcelas->setItemDelegate(new DelegadoParcela([this] { proximaCelulaParcela(); }, m_parcelas));
    m_parcelas->installEventFilter(this);
    connect(m_parcelas, &QTableWidget::cellDoubleClicked, this, [this](int linha) { retiraParcela(linha); });

    cabecalho(m_pesquisa,
              {QStringLiteral("NR.VENDA"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"),
               QStringLiteral("VENDEDOR"), QStringLiteral("VALOR"), QStringLiteral("PAGAMENTO")},
              {70, 80, 175, 110, 95});
    somenteLeitura(m_pesquisa);
    m_pesquisa->installEventFilter(this);
    connect(m_pesquisa, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        const QString numero = textoCelula(m_pesquisa, linha, 0);
        if (numero.isEmpty())
            return;
        Mensagem::aviso(QStringLiteral("Venda selecionada: ") + numero);
        carregaVenda(numero);
    });

    cabecalho(m_historico,
              {QStringLiteral("NR.VENDA"), QStringLiteral("DATA"), QStringLiteral("PRODUTO"), QStringLiteral("VALOR"),
               QStringLiteral("FORMA DE PAGAMENTO")},
              {70, 80, 300, 100});
    somenteLeitura(m_historico);
}

void VENDA::carregaListas()
{
    CarregaListaOpcoes(GravaVenda::listaFormasPagamento(), m_K4);
    m_K4->setEditText(QString());
    // The closing page and the search page list the same people: one list each, shared by both boxes, so
    // that a register of tens of thousands of customers is loaded once.
    auto* equipe = new QStringListModel(ConsultaPessoa::nomesFuncionarios(), this);
    auto* clientes = new QStringListModel(ConsultaPessoa::nomesCadastro(), this);
    for (QComboBox* c : {m_VEN, m_T3})
        c->setModel(equipe);
    for (QComboBox* c : {m_c1, m_T4})
        c->setModel(clientes);
    for (QComboBox* c : {m_VEN, m_T3, m_c1, m_T4})
        c->setEditText(QString());
}

void VENDA::ligaBotoes()
{
    auto liga = [this](const char* nome, auto acao) {
        connect(controle<QAbstractButton>(this, QString::fromLatin1(nome)), &QAbstractButton::clicked, this, acao);
    };
    liga("Command11", [] { Janelas::abreModal(QStringLiteral("BNOME")); });
    liga("Command9", [this] { verEstoque(); });
    liga("Command12", [this] { verFoto(); });
    liga("Command10", [this] { fechamento(); });
    liga("Command13", [] { Janelas::abre(QStringLiteral("Cadastro")); });
    liga("Command5", [this] { editaFormasPagamento(); });
    liga("Command4", [this] { geraParcelas(); });
    liga("Command2", [this] { grava(); });
    liga("Command7", [this] { novaVenda(); });
    liga("Command21", [this] { abreImpressaoVenda(dadosImpressao()); });
    liga("Command6", [this] { pesquisa(Filtro::Periodo); });
    liga("Command8", [this] { pesquisa(Filtro::Vendedor); });
    liga("Command18", [this] { pesquisa(Filtro::Cliente); });
    liga("Command3", [this] { buscaTicket(); });
    liga("Command1", [this] { estorna(); });
    liga("Command17", [] { Janelas::abreModal(QStringLiteral("troca")); });
    liga("Command20", [this] { historico(); });
    liga("Command14", [this] { imprimeCupom(this, dadosImpressao(), ImpressaoVenda::Cupom::A); });
    liga("Command15", [this] { imprimeCupom(this, dadosImpressao(), ImpressaoVenda::Cupom::B); });
    liga("Command16", [this] { imprimeCarne(this, dadosImpressao()); });
    liga("Command19", [this] { resumo(); });

    // The small buttons without a caption carry a picture and say what they do when pointed at.
    const struct
    {
        const char* nome;
        QStyle::StandardPixmap figura;
        const char* dica;
    } figuras[] = {
        {"Command13", QStyle::SP_FileDialogNewFolder, "Cadastro de clientes"},
        {"Command5", QStyle::SP_FileDialogDetailedView, "Formas de pagamento"},
        {"Command6", QStyle::SP_FileDialogContentsView, "Vendas do período"},
        {"Command8", QStyle::SP_FileDialogContentsView, "Vendas do vendedor no período"},
        {"Command18", QStyle::SP_FileDialogContentsView, "Vendas do cliente no período"},
        {"Command20", QStyle::SP_FileDialogContentsView, "Compras do cliente do fechamento"},
    };
    for (const auto& f : figuras) {
        auto* b = controle<QAbstractButton>(this, QString::fromLatin1(f.nome));
        b->setIcon(style()->standardIcon(f.figura));
        b->setToolTip(QString::fromUtf8(f.dica));
    }

    connect(m_FP, &QComboBox::currentTextChanged, this, [this](const QString& texto) {
        if (const auto tabela = Venda::tabelaDoTexto(texto))
            m_venda.defineTabelaPreco(*tabela);
    });
    connect(m_Option1, &QRadioButton::toggled, this, [this](bool marcado) {
        if (vendaGravadaNaTela())
            return;
        m_venda.defineFormaDesconto(marcado ? Venda::FormaDesconto::Percentual : Venda::FormaDesconto::Reais);
        // The discount typed is read again the way the option now says.
        aplicaDesconto();
    });
    atualizaBotoes();
}

void VENDA::atualizaBotoes()
{
    // Windows and prints of parts of the program not installed yet cannot be opened.
    const struct
    {
        const char* botao;
        const char* janela;
    } janelas[] = {
        {"Command11", "BNOME"}, {"Command13", "Cadastro"}, {"Command21", "vendaimpre"}, {"Command17", "troca"}};
    for (const auto& j : janelas)
        controle<QWidget>(this, QString::fromLatin1(j.botao))
            ->setEnabled(Janelas::registrada(QString::fromLatin1(j.janela)));
}

DadosVendaImpressa VENDA::dadosImpressao() const
{
    // A recorded sale prints as it was stored; a sale being typed as the screen shows it.
    if (m_gravada)
        return DadosVendaImpressa::daGravada(*m_gravada);
    const QDate dia = QDate::fromString(m_DT->text(), FormatoData);
    return DadosVendaImpressa::daVenda(m_venda, m_CODIGO->text(), dia.isValid() ? dia : Relogio::hoje());
}

void VENDA::showEvent(QShowEvent* e)
{
    const bool primeira = !property("jaMostrada").toBool();
    QWidget::showEvent(e);
    atualizaBotoes();
    if (primeira) {
        setProperty("jaMostrada", true);
        CentralizaForm(this);
        m_abas->setCurrentIndex(0);
        m_GR->setFocus(Qt::OtherFocusReason);
    }
}

bool VENDA::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == m_GR && enter) {
        entraCodigo();
        return true;
    }
    if (o == m_E7 && enter) {
        entraQuantidade();
        return true;
    }
    if (o == m_grade && (k->key() == Qt::Key_Delete || enter)) {
        if (m_grade->currentRow() >= 0)
            retiraItem(m_grade->currentRow());
        return true;
    }
    if (o == m_parcelas && (enter || k->key() == Qt::Key_Tab)) {
        if (k->key() == Qt::Key_Tab && m_parcelas->rowCount() == 0)
            return QWidget::eventFilter(o, e);
        proximaCelulaParcela();
        return true;
    }
    if (o == m_parcelas && k->key() == Qt::Key_Backspace && m_parcelas->currentIndex().isValid()) {
        // Backspace on a cell starts correcting it from its end, as a typed character does.
        m_parcelas->edit(m_parcelas->currentIndex());
        if (QWidget* editor = m_parcelas->indexWidget(m_parcelas->currentIndex())) {
            QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text());
            QCoreApplication::sendEvent(editor, &copia);
        }
        return true;
    }
    if (o == m_parcelas && k->key() == Qt::Key_Delete) {
        if (m_parcelas->currentRow() >= 0)
            retiraParcela(m_parcelas->currentRow());
        return true;
    }
    if (o == m_pesquisa && enter) {
        if (m_pesquisa->currentRow() >= 0)
            Q_EMIT m_pesquisa->cellDoubleClicked(m_pesquisa->currentRow(), 0);
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void VENDA::focaDepois(QWidget* campo)
{
    // Moving the focus from inside a focus change would fight the move under way.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
}

void VENDA::mostraPagina(int pagina, QWidget* campo)
{
    if (m_abas->currentIndex() == pagina) {
        if (campo)
            campo->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_campoDaPagina = campo;
    m_abas->setCurrentIndex(pagina);
    m_campoDaPagina = nullptr;
}

void VENDA::focaPrimeiroCampo(int pagina)
{
    // Whatever shows a page (its tab, Ctrl+Tab, a button), the clerk starts at its first field, never on a
    // button left with the focus by the last visit.
    QWidget* campo = m_campoDaPagina;
    if (!campo) {
        switch (pagina) {
        case 0:
            campo = m_GR;
            break;
        case 1:
            campo = m_W2;
            break;
        case 2:
            campo = m_T1;
            break;
        default:
            campo = controle<QWidget>(this, QStringLiteral("Command20"));
            break;
        }
    }
    campo->setFocus(Qt::OtherFocusReason);
}

void VENDA::entraCampo(QWidget* campo)
{
    if (campo == m_GR)
        Ampulheta::desliga();
}

void VENDA::saiCampo(QWidget* campo)
{
    const QScopedValueRollback<bool> saindo(m_saindoDeCampo, true);
    if (campo == m_GR) {
        if (m_E7->text() == QLatin1String("1"))
            lancaItem();
    } else if (campo == m_E7) {
        lancaItem();
    } else if (campo == m_E11) {
        lancaItemPreco();
    } else if (campo == m_c1) {
        carregaCliente();
    } else if (campo == m_W2) {
        aplicaDesconto();
    } else if (campo == m_W4) {
        calculaTroco();
    } else if (campo == m_k5) {
        propoeValorParcela();
    } else if (campo == m_K1) {
        if (!Venda::leData(m_K1->texto()))
            m_K1->setTexto(Relogio::hoje().toString(FormatoData));
    } else if (campo == m_K2) {
        if (m_K2->texto().trimmed().isEmpty())
            m_K2->setTexto(Zero);
    } else if (campo == m_T1 || campo == m_T2) {
        auto* data = static_cast<CampoMascara*>(campo);
        if (data->vazio())
            data->setTexto(Relogio::hoje().toString(FormatoData));
    } else if (campo == m_c2 || campo == m_c3 || campo == m_VEN || campo == m_K4) {
        sincronizaFechamento();
    }
}

// ---------------------------------------------------------------- items

bool VENDA::vendaGravadaNaTela() const
{
    return m_gravada || !m_CODIGO->text().isEmpty();
}

bool VENDA::recusaSeGravada()
{
    if (!vendaGravadaNaTela())
        return false;
    // What is typed over a recorded sale would never be stored: the clerk starts a new sale for it.
    Mensagem::aviso(VendaJaGravada);
    return true;
}

bool VENDA::buscaProduto()
{
    const QString codigo = m_GR->text().trimmed();
    m_TP->clear();
    m_foto->clear();
    m_ultimoCodigo.clear();
    const Venda::Consulta c = m_venda.consulta(codigo);
    if (c.estado == Venda::Consulta::Estado::Falhou) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        m_GR->clear();
        return false;
    }
    if (c.estado != Venda::Consulta::Estado::Encontrado) {
        // Nothing of another product may stay on show, or be taken for this code: the clerk would believe
        // the item went in.
        m_GR->clear();
        m_E2->clear();
        m_E11->setTexto(QString());
        Mensagem::aviso(c.estado == Venda::Consulta::Estado::TamanhoInvalido ? TamanhoInvalido : CodigoNaoEncontrado);
        return false;
    }
    m_E2->setText(c.item.descricao);
    m_foto->setText(c.foto);
    m_E11->setTexto(c.temPreco ? c.item.unitario.toString() : QString());
    m_TP->setText(c.item.tamanho);
    m_ultimoCodigo = codigo;
    m_ultimaConsulta = c;
    return true;
}

void VENDA::entraCodigo()
{
    if (m_GR->text().trimmed().isEmpty())
        return;
    if (!buscaProduto()) {
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Without a quantity the clerk types one next (leaving the quantity takes the item).
    if (m_E7->text().isEmpty()) {
        EnterTab(m_GR);
        return;
    }
    lancaItem();
}

void VENDA::entraQuantidade()
{
    if (m_GR->text().trimmed().isEmpty()) {
        // A quantity typed before the code: the code comes next.
        m_GR->setFocus(Qt::OtherFocusReason);
        return;
    }
    lancaItem();
}

void VENDA::voltaAoCodigo()
{
    // From a leave handler the focus is on its way elsewhere: it comes back once that move is over.
    if (m_saindoDeCampo)
        focaDepois(m_GR);
    else
        m_GR->setFocus(Qt::OtherFocusReason);
}

void VENDA::lancaItem()
{
    const QString codigo = m_GR->text().trimmed();
    if (codigo.isEmpty()) {
        if (m_E7->text().isEmpty())
            voltaAoCodigo();
        return;
    }
    if (m_E7->text().isEmpty())
        return;
    if (recusaSeGravada()) {
        m_GR->clear();
        return;
    }
    // A code typed but not looked up yet is looked up now: the item is always the product of its code.
    if (codigo != m_ultimoCodigo && !buscaProduto()) {
        voltaAoCodigo();
        return;
    }
    const std::optional<qint64> quantidade = Venda::leQuantidade(m_E7->text());
    const std::optional<Money> preco = Money::parse(m_E11->texto());
    if (!quantidade) {
        Mensagem::aviso(Venda::QuantidadeInvalida);
    } else if (preco) {
        const Money depois = m_venda.subtotal() + preco->roundedToCentavos().times(*quantidade);
        if (depois > MaiorVenda) {
            Mensagem::aviso(
                QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(MaiorVenda.toString()));
        } else {
            // The product is the one just looked up for this code: a scanner's burst reads each once.
            const int antes = int(m_venda.itens().size());
            if (m_venda.adiciona(m_ultimaConsulta, *quantidade, *preco) == Venda::Lancamento::Falhou)
                Mensagem::aviso(Textos::OperacaoNaoRealizada);
            else if (m_venda.itens().size() > antes)
                mostraNovoItem();
        }
    }
    m_GR->clear();
    m_E7->setText(QStringLiteral("1"));
    m_ultimoCodigo.clear();
    voltaAoCodigo();
}

void VENDA::lancaItemPreco()
{
    if (m_E11->texto().trimmed().isEmpty())
        m_E11->setTexto(Zero);
    const std::optional<Money> preco = Money::parse(m_E11->texto());
    if (!preco || preco->roundedToCentavos() <= Money()) {
        m_GR->clear();
        return;
    }
    if (!m_GR->text().trimmed().isEmpty() && !m_E7->text().isEmpty())
        lancaItem();
}

void VENDA::retiraItem(int linha)
{
    if (linha < 0 || linha >= m_venda.itens().size() || recusaSeGravada())
        return;
    bool descontoRetirado = false;
    const std::optional<Venda::Item> item = m_venda.retira(linha, &descontoRetirado);
    if (!item)
        return;
    // The item comes back into the entry fields, so that a wrong quantity or price is easily typed again.
    m_E7->setText(QString::number(item->quantidade));
    m_TP->setText(item->tamanho);
    m_E11->setTexto(item->unitario.toString());
    m_E2->setText(item->descricao);
    mostraItens();
    if (descontoRetirado) {
        m_W2->setTexto(Zero);
        Mensagem::aviso(Venda::DescontoMaiorQueVenda);
    }
    focaDepois(m_E11);
}

void VENDA::recebeCodigo(const QString& codigo)
{
    m_GR->setText(codigo);
    m_abas->setCurrentIndex(0);
    activateWindow();
    focaDepois(m_GR);
}

void VENDA::mostraNovoItem()
{
    // Only the new line is drawn: a sale of many items does not draw all of them again at each code.
    const int linha = m_grade->rowCount();
    if (linha != m_venda.itens().size() - 1) {
        mostraItens();
        m_grade->scrollToBottom();
        return;
    }
    m_grade->insertRow(linha);
    preencheLinhaItem(linha);
    // The stripes of the whole list, line by line: every second line coloured.
    if (linha % 2 == 1)
        for (int c = 0; c < m_grade->columnCount(); ++c)
            m_grade->item(linha, c)->setBackground(CorZebra);
    mostraTotais();
    m_grade->scrollToBottom();
}

void VENDA::preencheLinhaItem(int i)
{
    const Venda::Item& item = m_venda.itens().at(i);
    const Qt::Alignment direita = Qt::AlignRight;
    celula(m_grade, i, 0, QString::number(item.quantidade), direita);
    celula(m_grade, i, 1, item.texto());
    celula(m_grade, i, 2, item.tamanho, Qt::AlignHCenter);
    celula(m_grade, i, 3, item.unitario.toString(), direita);
    celula(m_grade, i, 4, item.total().toString(), direita);
}

void VENDA::mostraItens()
{
    const QList<Venda::Item>& itens = m_venda.itens();
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i)
        preencheLinhaItem(i);
    ZebraGrid(m_grade);
    mostraTotais();
}

void VENDA::mostraTotais()
{
    m_TL->setText(m_venda.subtotal().toString());
    m_W1->setText(m_venda.subtotal().toString());
    m_W3->setText(m_venda.total().toString());
    m_W5->setText(m_venda.troco().toString());
    m_W6->setText(m_venda.saldo().toString());
}

// ---------------------------------------------------------------- closing

void VENDA::sincronizaFechamento()
{
    if (m_gravada)
        return;
    m_venda.defineCliente(m_c1->currentText());
    m_venda.defineTelefone(m_c2->text());
    m_venda.defineDocumento(m_c3->text());
    m_venda.defineVendedor(m_VEN->currentText());
    m_venda.defineFormaPagamento(m_K4->currentText());
}

void VENDA::carregaCliente()
{
    const QString nome = m_c1->currentText().trimmed();
    sincronizaFechamento();
    if (nome.isEmpty())
        return;
    if (const auto cliente = ConsultaPessoa::clienteVenda(nome)) {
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

void VENDA::aplicaDesconto()
{
    if (vendaGravadaNaTela())
        return;
    if (m_W2->texto().trimmed().isEmpty())
        m_W2->setTexto(Zero);
    std::optional<QString> recusa;
    if (m_Option1->isChecked()) {
        if (const auto taxa = Percentual::parse(m_W2->texto()))
            recusa = m_venda.defineDesconto(*taxa);
    } else if (const auto valor = Money::parse(m_W2->texto())) {
        recusa = m_venda.defineDesconto(*valor);
    }
    mostraTotais();
    if (recusa) {
        // Refused: the sale goes back to no discount, and the clerk types another one.
        m_W2->setTexto(Zero);
        Mensagem::aviso(*recusa);
        focaDepois(m_W2);
    }
}

void VENDA::calculaTroco()
{
    if (vendaGravadaNaTela())
        return;
    if (m_W4->texto().trimmed().isEmpty())
        m_W4->setTexto(Zero);
    if (const auto pago = Money::parse(m_W4->texto()); !pago || !m_venda.defineValorPago(*pago)) {
        m_W4->setTexto(Zero);
        m_venda.defineValorPago(Money());
    }
    mostraTotais();
}

void VENDA::fechamento()
{
    mostraPagina(1, m_W2);
}

void VENDA::focaRecusa(Venda::Recusa::Campo campo)
{
    using C = Venda::Recusa::Campo;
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
        mostraPagina(1, alvo);
}

// ---------------------------------------------------------------- instalments

void VENDA::propoeValorParcela()
{
    if (vendaGravadaNaTela() || m_k5->text().isEmpty())
        return;
    if (const auto valor = m_venda.valorParcela(m_k5->text().toInt()))
        m_K2->setTexto(valor->toString());
}

bool VENDA::leParcelasDaGrade()
{
    QList<QStringList> linhas;
    for (int l = 0; l < m_parcelas->rowCount(); ++l) {
        QStringList c;
        for (int col = 0; col < m_parcelas->columnCount(); ++col)
            c << textoCelula(m_parcelas, l, col);
        linhas << c;
    }
    const std::optional<Venda::CelulaInvalida> invalida = m_venda.defineParcelas(linhas);
    if (!invalida)
        return true;
    Mensagem::aviso(invalida->mensagem);
    mostraPagina(1, m_parcelas);
    m_parcelas->setCurrentCell(invalida->linha, invalida->coluna);
    return false;
}

void VENDA::geraParcelas()
{
    if (recusaSeGravada())
        return;
    if (!m_saida->concluiCampoAtual())
        return;
    sincronizaFechamento();
    m_tt1->setText(QStringLiteral("0"));
    if (!leParcelasDaGrade())
        return;
    const bool semNumero = m_k5->text().isEmpty();
    const int quantidade = semNumero ? 1 : m_k5->text().toInt();
    const QDate primeiro = Venda::leData(m_K1->texto()).value_or(Relogio::hoje());
    const Money valor = Money::parse(m_K2->texto()).value_or(Money());
    const std::optional<Venda::Recusa> recusa = m_venda.geraParcelas(quantidade, primeiro, valor, m_K3->currentText());
    if (recusa) {
        Mensagem::aviso(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    if (semNumero)
        m_k5->setText(QStringLiteral("1"));
    if (m_K2->texto().trimmed().isEmpty() || valor.isZero())
        m_K2->setTexto(Zero);
    m_tt1->setText(QString::number(quantidade));
    if (!m_venda.parcelas().isEmpty())
        m_K1->setTexto(m_venda.proximoVencimento().toString(FormatoData));
    mostraParcelas();
}

void VENDA::retiraParcela(int linha)
{
    if (linha < 0 || linha >= m_parcelas->rowCount() || recusaSeGravada())
        return;
    if (!leParcelasDaGrade())
        return;
    m_venda.retiraParcela(linha);
    mostraParcelas();
}

void VENDA::proximaCelulaParcela()
{
    const int linhas = m_parcelas->rowCount();
    if (linhas == 0)
        return;
    int linha = qMax(0, m_parcelas->currentRow());
    int coluna = m_parcelas->currentColumn() + 1;
    if (coluna >= m_parcelas->columnCount()) {
        coluna = 0;
        linha = linha + 1 >= linhas ? 0 : linha + 1;
    }
    m_parcelas->setCurrentCell(linha, coluna);
}

void VENDA::mostraParcelas()
{
    const QList<Venda::Parcela>& parcelas = m_venda.parcelas();
    m_parcelas->setRowCount(0);
    m_parcelas->setRowCount(int(parcelas.size()));
    for (int i = 0; i < parcelas.size(); ++i) {
        const Venda::Parcela& p = parcelas.at(i);
        celula(m_parcelas, i, 0, QString::number(p.numero));
        celula(m_parcelas, i, 1, p.vencimento.toString(FormatoData));
        celula(m_parcelas, i, 2, p.valor.toString(), Qt::AlignRight);
        celula(m_parcelas, i, 3, p.documento);
        celula(m_parcelas, i, 4, p.formaPagamento);
    }
    ZebraGrid(m_parcelas);
}

void VENDA::editaFormasPagamento()
{
    EditaListaOpcoes(GravaVenda::listaFormasPagamento(), m_K4,
                     QStringLiteral("Digite a nova forma de pagamento e clique no botão OK "));
    sincronizaFechamento();
}

// ---------------------------------------------------------------- recording

void VENDA::grava()
{
    // What is being typed counts as typed.
    if (!m_saida->concluiCampoAtual())
        return;
    if (m_c1->currentText().trimmed().isEmpty())
        m_c1->setEditText(Venda::ConsumidorFinal);
    sincronizaFechamento();
    if (m_grade->rowCount() == 0) {
        Mensagem::aviso(QStringLiteral("Não foi encontrado nenhum produto lançado."));
        return;
    }
    if (m_K4->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione a forma de pagamento."));
        mostraPagina(1, m_K4);
        return;
    }
    if (m_VEN->currentText().trimmed().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o vendedor."));
        mostraPagina(1, m_VEN);
        return;
    }
    // A recorded sale is never recorded again.
    if (vendaGravadaNaTela())
        return;
    if (!confereCadastros())
        return;
    if (!leParcelasDaGrade())
        return;
    // The figures are those of the items: a discount or instalments left over from an earlier state of
    // the sale stop the recording.
    mostraTotais();
    if (const auto recusa = m_venda.confere()) {
        Mensagem::aviso(recusa->mensagem);
        focaRecusa(recusa->campo);
        return;
    }
    const std::optional<QString> numero = GravaVenda::grava(m_venda);
    if (!numero) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_CODIGO->setText(*numero);
    m_DT->setText(Relogio::hoje().toString(FormatoData));
    // Whatever was left in the quantity, the next sale's codes are single pieces again.
    m_E7->setText(QStringLiteral("1"));
    Mensagem::aviso(QStringLiteral("Venda gravada com sucesso sob número: ") + *numero);
}

bool VENDA::confereCadastros()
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
        mostraPagina(1, m_K4);
        return false;
    }
    const QString vendedor = m_VEN->currentText().trimmed();
    QString vendedorCadastrado;
    for (const QString& nome : ConsultaPessoa::nomesFuncionarios()) {
        if (Banco::dobra(nome.trimmed()) == Banco::dobra(vendedor)) {
            vendedorCadastrado = nome.trimmed();
            break;
        }
    }
    if (vendedorCadastrado.isEmpty()) {
        Mensagem::aviso(QStringLiteral("O vendedor \"%1\" não está no cadastro de funcionários. "
                                       "Escolha um nome da lista.")
                            .arg(vendedor));
        mostraPagina(1, m_VEN);
        return false;
    }
    m_K4->setEditText(*formaCadastrada);
    m_VEN->setEditText(vendedorCadastrado);
    sincronizaFechamento();
    return true;
}

void VENDA::novaVenda()
{
    m_venda.nova();
    m_gravada.reset();
    m_ultimoCodigo.clear();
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
    m_W2->setTexto(Zero);
    m_W4->setTexto(Zero);
    m_K2->setTexto(Zero);
    m_foto->clear();
    m_Combo1->setEditText(QString());
    m_E2->clear();
    m_TP->clear();
    m_E11->setTexto(QString());
    m_GR->clear();
    // A scanned code goes in as one piece: an empty quantity would turn the next code into a quantity.
    m_E7->setText(QStringLiteral("1"));
    m_DT->clear();
    if (m_FP->currentIndex() < 0 && !m_tabelaDoBalcao.isEmpty())
        m_FP->setCurrentText(m_tabelaDoBalcao);
    mostraItens();
    mostraParcelas();
    mostraPagina(0, m_GR);
}

void VENDA::estorna()
{
    const QString numero = m_CODIGO->text();
    if (numero.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Realize a consulta da venda, dando dois cliques na tabela acima."));
        return;
    }
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente estornar a venda de número: ") + numero))
        return;
    bool naoEncontrada = false;
    if (!GravaVenda::estorna(numero, &naoEncontrada)) {
        if (!naoEncontrada) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        // Reversed (or returned item by item) from another till meanwhile: nothing of it is left to show.
        Mensagem::aviso(VendaNaoEncontrada);
        novaVenda();
        return;
    }
    Mensagem::aviso(QStringLiteral("Venda estornada com sucesso."));
    pesquisa(Filtro::Periodo);
    novaVenda();
}

// ---------------------------------------------------------------- search and recall

void VENDA::pesquisa(Filtro filtro)
{
    const QString vendedor = filtro == Filtro::Vendedor ? m_T3->currentText() : QString();
    const QString cliente = filtro == Filtro::Cliente ? m_T4->currentText() : QString();
    if ((filtro == Filtro::Vendedor && vendedor.isEmpty()) || (filtro == Filtro::Cliente && cliente.isEmpty()))
        return;
    const std::optional<std::pair<QDate, QDate>> periodo = periodoDosCampos();
    if (!periodo)
        return;
    const auto& [de, ate] = *periodo;
    const auto vendas = GravaVenda::pesquisa(de, ate, vendedor, cliente);
    if (!vendas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_pesquisadas = *vendas;
    m_periodoPesquisado = *periodo;
    m_pesquisa->setRowCount(0);
    m_pesquisa->setRowCount(int(vendas->size()));
    for (int i = 0; i < vendas->size(); ++i) {
        const VendaPesquisada& v = vendas->at(i);
        celula(m_pesquisa, i, 0, v.numero);
        celula(m_pesquisa, i, 1, v.data.toString(FormatoData));
        celula(m_pesquisa, i, 2, v.cliente);
        celula(m_pesquisa, i, 3, v.vendedor);
        celula(m_pesquisa, i, 4, v.valor.toString(), Qt::AlignRight);
        celula(m_pesquisa, i, 5, v.pagamento);
    }
    ZebraGrid(m_pesquisa);
}

std::optional<std::pair<QDate, QDate>> VENDA::periodoDosCampos()
{
    for (CampoMascara* campo : {m_T1, m_T2})
        if (campo->vazio())
            campo->setTexto(Relogio::hoje().toString(FormatoData));
    const std::optional<QDate> de = Venda::leData(m_T1->texto());
    const std::optional<QDate> ate = Venda::leData(m_T2->texto());
    if (!de || !ate) {
        Mensagem::aviso(Textos::DataInvalida);
        (de ? m_T2 : m_T1)->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    return std::pair{*de, *ate};
}

void VENDA::resumo()
{
    // The period of the sales listed; before any search, the period the date fields give.
    std::optional<std::pair<QDate, QDate>> periodo = m_periodoPesquisado;
    if (!periodo.has_value() || !periodo->first.isValid())
        periodo = periodoDosCampos();
    if (!periodo)
        return;
    imprimeResumo(this, m_pesquisadas, m_T3->currentText().trimmed(), periodo->first, periodo->second);
}

void VENDA::buscaTicket()
{
    const std::optional<QString> resposta = Mensagem::entrada(
        QStringLiteral("Digite o número do ticket e clique no botão OK "), QStringLiteral("Busca Vendas"));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const QString numero = GravaVenda::formataNumero(resposta->trimmed());
    m_Combo1->setEditText(numero);
    if (carregaVenda(numero))
        mostraPagina(0, m_GR);
}

bool VENDA::carregaVenda(const QString& numero)
{
    const std::optional<VendaGravada> v = GravaVenda::carrega(numero);
    if (!v) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    if (v->numero.isEmpty()) {
        Mensagem::aviso(VendaNaoEncontrada);
        return false;
    }
    mostraGravada(*v);
    return true;
}

void VENDA::mostraGravada(const VendaGravada& v)
{
    // The recorded figures are shown as stored, not worked out again: the screen shows what the customer
    // was charged. Nothing typed over them is ever stored.
    m_venda.nova();
    m_gravada = v;
    m_ultimoCodigo.clear();
    // Nothing of the product last typed stays on the item page, and the price list, which a recorded sale
    // does not keep, shows none (the clerk's list comes back with the next sale).
    m_GR->clear();
    m_E2->clear();
    m_TP->clear();
    m_E11->setTexto(QString());
    m_foto->clear();
    if (m_FP->currentIndex() >= 0)
        m_tabelaDoBalcao = m_FP->currentText();
    m_FP->setCurrentIndex(-1);
    m_CODIGO->setText(v.numero);
    m_DT->setText(v.data.toString(FormatoData));
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(v.itens.size()));
    Money soma;
    for (int i = 0; i < v.itens.size(); ++i) {
        const VendaGravada::Linha& l = v.itens.at(i);
        celula(m_grade, i, 0, quantidadeTexto(l.quantidade), Qt::AlignRight);
        celula(m_grade, i, 1, l.produto);
        celula(m_grade, i, 2, l.tamanho, Qt::AlignHCenter);
        celula(m_grade, i, 3, l.unitario.toString(), Qt::AlignRight);
        celula(m_grade, i, 4, l.total.toString(), Qt::AlignRight);
        soma += l.total;
    }
    ZebraGrid(m_grade);
    m_TL->setText(soma.toString());
    m_W1->setText(v.subtotal.toString());
    {
        const QSignalBlocker b1(m_Option1);
        const QSignalBlocker b2(m_Option2);
        (v.formaDesconto == QLatin1String("R$") ? m_Option2 : m_Option1)->setChecked(true);
    }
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
            celula(m_parcelas, i, c, v.parcelas.at(i).value(c), c == 2 ? Qt::AlignRight : Qt::Alignment());
    ZebraGrid(m_parcelas);
}

void VENDA::historico()
{
    const QString cliente = m_c1->currentText().trimmed();
    m_historico->setRowCount(0);
    if (cliente.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o nome do cliente na aba FECHAMENTO,antes de buscar."));
        mostraPagina(1, m_c1);
        return;
    }
    const auto compras = GravaVenda::historico(cliente);
    if (!compras) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_historico->setRowCount(int(compras->size()));
    for (int i = 0; i < compras->size(); ++i) {
        const CompraCliente& c = compras->at(i);
        celula(m_historico, i, 0, c.numero);
        celula(m_historico, i, 1, c.data.toString(FormatoData));
        celula(m_historico, i, 2, c.produto);
        celula(m_historico, i, 3, c.valorVenda.toString(), Qt::AlignRight);
        celula(m_historico, i, 4, c.pagamento);
    }
    ZebraGrid(m_historico);
}

// ---------------------------------------------------------------- other windows

void VENDA::verEstoque()
{
    if (m_GR->text().trimmed().isEmpty())
        Mensagem::aviso(QStringLiteral("01- Deixe o campo quantidade em branco.\r\n"
                                       "02- Digite a referência do produto.\r\n"
                                       "03- Clique no botão ver estoque."));
    VerEstoque(m_GR, m_nomes);
    // The stock was only looked at. Back from its window the clerk goes on scanning: the focus waits in an
    // empty code field with one piece as the quantity, never on the button, where the next Enter would open
    // the window again, and never with a quantity field a code would be typed into.
    m_GR->clear();
    m_ultimoCodigo.clear();
    if (m_E7->text().isEmpty())
        m_E7->setText(QStringLiteral("1"));
    m_GR->setFocus(Qt::OtherFocusReason);
}

void VENDA::verFoto()
{
    if (m_foto->text().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Não foi encontrado foto para este produto."));
        return;
    }
    Janelas::abreModal(QStringLiteral("fotos"));
}

} // namespace tavra
