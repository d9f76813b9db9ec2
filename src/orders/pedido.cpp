#include "orders/pedido.h"

#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/listaopcoes.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "orders/fichapedido.h"
#include "people/consultapessoa.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/entrada.h"
#include "stock/quantidade.h"
#include "stockquery/saldoestoque.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace tavra {

namespace {

const QColor Preto(0, 0, 0);
const QColor AzulRotulo(0, 0, 192);
constexpr int ColQtda = NumeroTamanhos + 1;
constexpr int ColCusto = NumeroTamanhos + 2;
constexpr int ColSubtotal = NumeroTamanhos + 3;
constexpr int ColEtiqueta = NumeroTamanhos + 4;

const QString Pagina1 = QStringLiteral("Pagina1");
const QString Pagina2 = QStringLiteral("Pagina2");
const QString Pagina3 = QStringLiteral("Pagina3");

PEDIDO::LoteEtiquetas& loteEtiquetas()
{
    static PEDIDO::LoteEtiquetas lote;
    return lote;
}

// Size positions stand in two rows of 25 on the lines page.
int esquerdaTamanho(int k)
{
    return 120 + 465 * (k - 1);
}

DefControle rotulo(const QString& nome, const QString& texto, int x, int y, int w, const QString& pai)
{
    return {nome, TipoControle::Rotulo, texto, x, y, w, 240, pai};
}

// The address blocks of the header: street, district, city, state, postcode at these places.
const int EsquerdaEndereco[] = {120, 5040, 7560, 10080, 10680};
const int LarguraEndereco[] = {4800, 2400, 2400, 480, 1050};

// clang-format off
QList<DefControle> controles()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    const QString P1 = Pagina1, P2 = Pagina2, P3 = Pagina3;
    QList<DefControle> c{
        {QStringLiteral("SSTab1"), T::Abas, {}, 90, 30, 11895, 7320},
        {P1, T::Pagina, QStringLiteral("1º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {P2, T::Pagina, QStringLiteral("2º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},
        {P3, T::Pagina, QStringLiteral("3º Parte"), 0, 0, 0, 0, QStringLiteral("SSTab1")},

        // The header, in the order Enter walks it.
        rotulo(QStringLiteral("lbEE4"), QStringLiteral("NR.PEDIDO"), 2760, 120, 1800, P1),
        {QStringLiteral("EE4"), T::Texto, {}, 2760, 360, 1800, 315, P1},
        rotulo(QStringLiteral("lbEE5"), QStringLiteral("REPRESENTANTE"), 4680, 120, 4200, P1),
        {QStringLiteral("EE5"), T::Combo, {}, 4680, 360, 4200, 315, P1},
        rotulo(QStringLiteral("lbEE3"), QStringLiteral("CLIENTE"), 120, 780, 5400, P1),
        {QStringLiteral("EE3"), T::Combo, {}, 120, 1020, 5400, 315, P1},
        rotulo(QStringLiteral("lbB1"), QStringLiteral("CONTATO"), 5640, 780, 2700, P1),
        {QStringLiteral("B1"), T::Texto, {}, 5640, 1020, 2700, 315, P1},
        rotulo(QStringLiteral("lbB2"), QStringLiteral("TELEFONE"), 8460, 780, 1650, P1),
        {QStringLiteral("B2"), T::Texto, {}, 8460, 1020, 1650, 315, P1},
        rotulo(QStringLiteral("lbB3"), QStringLiteral("FAX"), 10230, 780, 1500, P1),
        {QStringLiteral("B3"), T::Texto, {}, 10230, 1020, 1500, 315, P1},
    };
    const QStringList blocos{QStringLiteral("ENDEREÇO"), QStringLiteral("ENDEREÇO DE COBRANÇA"),
                             QStringLiteral("ENDEREÇO DE ENTREGA")};
    const QStringList partes{QString(), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"), QStringLiteral("UF"),
                             QStringLiteral("CEP")};
    for (int b = 0; b < 3; ++b) {
        for (int k = 0; k < 5; ++k) {
            const int n = 4 + 5 * b + k;
            const int y = 1440 + 660 * b;
            c.append(rotulo(QStringLiteral("lbB%1").arg(n), k == 0 ? blocos.at(b) : partes.at(k), EsquerdaEndereco[k], y,
                            LarguraEndereco[k], P1));
            c.append({QStringLiteral("B%1").arg(n), T::Texto, {}, EsquerdaEndereco[k], y + 240, LarguraEndereco[k], 315, P1});
        }
    }
    c += QList<DefControle>{
        rotulo(QStringLiteral("lbB19"), QStringLiteral("CNPJ"), 120, 3420, 2400, P1),
        {QStringLiteral("B19"), T::Texto, {}, 120, 3660, 2400, 315, P1},
        rotulo(QStringLiteral("lbB20"), QStringLiteral("I.ESTADUAL"), 2640, 3420, 2400, P1),
        {QStringLiteral("B20"), T::Texto, {}, 2640, 3660, 2400, 315, P1},
        rotulo(QStringLiteral("lbB21"), QStringLiteral("FORMA DE PAGAMENTO"), 120, 4080, 3000, P1),
        {QStringLiteral("B21"), T::Combo, {}, 120, 4320, 3000, 315, P1},
        rotulo(QStringLiteral("lbB22"), QStringLiteral("PREVISÃO ENTREGA"), 3720, 4080, 1920, P1),
        {QStringLiteral("B22"), T::Texto, {}, 3720, 4320, 1920, 315, P1},
        rotulo(QStringLiteral("lbB23"), QStringLiteral("OBSERVAÇÕES"), 5760, 3420, 5895, P1),
        {QStringLiteral("B23"), T::TextoLongo, {}, 5760, 3660, 5895, 1695, P1},

        // The line being typed.
        rotulo(QStringLiteral("lbE2"), QStringLiteral("DESCRIÇÃO"), 3240, 120, 3795, P2),
        {QStringLiteral("E2"), T::Combo, {}, 3240, 360, 3795, 315, P2},
        rotulo(QStringLiteral("lbCD"), QStringLiteral("CÓD.FORNEC."), 1200, 120, 1080, P2),
        {QStringLiteral("CD"), T::Texto, {}, 1200, 360, 975, 315, P2},
        rotulo(QStringLiteral("lbET"), QStringLiteral("ETIQUETA"), 9720, 120, 855, P2),
        {QStringLiteral("ET"), T::Combo, {}, 9720, 360, 855, 315, P2},
        {QStringLiteral("Grid1"), T::Grade, {}, 120, 2520, 11655, 3900, P2},
        rotulo(QStringLiteral("lbGR"), QStringLiteral("REFERÊNCIA"), 120, 120, 1080, P2),
        {QStringLiteral("GR"), T::Texto, {}, 120, 360, 975, 315, P2},
        rotulo(QStringLiteral("lbES"), QStringLiteral("EST. ATUAL"), 2280, 120, 960, P2),
        {QStringLiteral("ES"), T::Rotulo, QStringLiteral("0"), 2280, 360, 855, 315, P2, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbE6"), QStringLiteral("QUANTIDADE"), 7140, 120, 960, P2),
        {QStringLiteral("E6"), T::Rotulo, {}, 7140, 360, 855, 315, P2, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbE7"), QStringLiteral("VLR. COMPRA"), 8100, 120, 1500, P2),
        {QStringLiteral("lbF1"), T::Rotulo, QStringLiteral("F1 - REGISTRA"), 10620, 360, 1260, 315, P2, Opcao::Negrito},
        {QStringLiteral("ITEM"), T::Rotulo, QStringLiteral("0"), 120, 6480, 1200, 300, P2, rotuloForte | Opcao::Direita},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, {}, esquerdaTamanho(k), n <= 25 ? 840 : 1680, 450, 315, P2,
                  rotuloForte | Opcao::Centro});
    }
    auto tamanho = [&c](int n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, {}, esquerdaTamanho(k), n <= 25 ? 1170 : 2010, 450, 315,
                  Pagina2, Opcao::Direita});
    };
    for (int n = 1; n <= 30; ++n)
        tamanho(n);
    c.append({QStringLiteral("E7"), T::Mascara, {}, 8100, 360, 1500, 315, P2, Opcao::Direita, {}, QStringLiteral("#,##0.00")});
    for (int n = 31; n <= NumeroTamanhos; ++n)
        tamanho(n);

    c += QList<DefControle>{
        {QStringLiteral("lbTotais"), T::Rotulo, QStringLiteral("TOTAIS"), 120, 120, 3000, 300, P3, Opcao::Negrito},
        rotulo(QStringLiteral("lbnr"), QStringLiteral("TL.PEÇAS"), 120, 600, 1800, P3),
        {QStringLiteral("nr"), T::Rotulo, QStringLiteral("0"), 120, 840, 1800, 315, P3, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbTL"), QStringLiteral("TOTAL PROD."), 2040, 600, 1800, P3),
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 2040, 840, 1800, 315, P3, rotuloForte | Opcao::Direita},
        rotulo(QStringLiteral("lbTT"), QStringLiteral("TOTAL"), 5880, 600, 1800, P3),
        {QStringLiteral("TT"), T::Mascara, QStringLiteral("0"), 5880, 840, 1800, 315, P3, Opcao::Direita, {}, QStringLiteral("#,##0.00")},

        rotulo(QStringLiteral("lbEE1"), QStringLiteral("NR.CONTROLE"), 120, 120, 1200, P1),
        {QStringLiteral("EE1"), T::Texto, {}, 120, 360, 1200, 315, P1},
        rotulo(QStringLiteral("lbEE2"), QStringLiteral("DATA:"), 1440, 120, 1200, P1),
        {QStringLiteral("EE2"), T::Mascara, {}, 1440, 360, 1200, 315, P1, 0, QStringLiteral("##/##/####")},
        rotulo(QStringLiteral("lbB24"), QStringLiteral("POSIÇÃO DO PEDIDO"), 9000, 120, 2655, P1),
        {QStringLiteral("B24"), T::Combo, {}, 9000, 360, 2655, 315, P1},
        rotulo(QStringLiteral("lbDES"), QStringLiteral("DESC"), 3960, 600, 1800, P3),
        {QStringLiteral("DES"), T::Mascara, QStringLiteral("0,00"), 3960, 840, 1800, 315, P3, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("Command4"), T::Botao, QStringLiteral("..."), 3180, 4320, 420, 315, P1},
    };
    return c;
}
// clang-format on

void rotuloClaro(QLabel* l)
{
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, AzulRotulo);
    l->setPalette(p);
}

void celula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* item = g->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        g->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

QColor corDeFundoJanela()
{
    return QApplication::palette().color(QPalette::Base);
}

QString hoje()
{
    return Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

void PEDIDO::defineLoteEtiquetas(LoteEtiquetas lote)
{
    loteEtiquetas() = std::move(lote);
}

PEDIDO::PEDIDO(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PEDIDO"));
    setWindowTitle(QStringLiteral("COMPRA / PEDIDO"));
    montaMenu();
    constroiFormulario(this, controles());
    tamanhoTwips(this, 12090, 7380);

    m_abas = controle<QTabWidget>(this, QStringLiteral("SSTab1"));
    m_EE1 = controle<QLineEdit>(this, QStringLiteral("EE1"));
    m_EE2 = controle<CampoMascara>(this, QStringLiteral("EE2"));
    m_EE3 = controle<QComboBox>(this, QStringLiteral("EE3"));
    m_EE4 = controle<QLineEdit>(this, QStringLiteral("EE4"));
    m_EE5 = controle<QComboBox>(this, QStringLiteral("EE5"));
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        m_B.append(controle<QWidget>(this, QStringLiteral("B%1").arg(n)));
    m_B21 = controle<QComboBox>(this, QStringLiteral("B21"));
    m_B23 = controle<QPlainTextEdit>(this, QStringLiteral("B23"));
    m_B24 = controle<QComboBox>(this, QStringLiteral("B24"));
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_CD = controle<QLineEdit>(this, QStringLiteral("CD"));
    m_ES = controle<QLabel>(this, QStringLiteral("ES"));
    m_E2 = controle<QComboBox>(this, QStringLiteral("E2"));
    m_E6 = controle<QLabel>(this, QStringLiteral("E6"));
    m_E7 = controle<CampoMascara>(this, QStringLiteral("E7"));
    m_ET = controle<QComboBox>(this, QStringLiteral("ET"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_ITEM = controle<QLabel>(this, QStringLiteral("ITEM"));
    m_nr = controle<QLabel>(this, QStringLiteral("nr"));
    m_TL = controle<QLabel>(this, QStringLiteral("TL"));
    m_DES = controle<CampoMascara>(this, QStringLiteral("DES"));
    m_TT = controle<CampoMascara>(this, QStringLiteral("TT"));
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        m_A.append(controle<QLabel>(this, QStringLiteral("A%1").arg(n)));
        m_X.append(controle<QLineEdit>(this, QStringLiteral("X%1").arg(n)));
    }

    for (QLabel* l : {m_ES, m_E6, m_nr, m_TL, m_ITEM})
        rotuloClaro(l);
    for (QLabel* l : std::as_const(m_A))
        rotuloClaro(l);
    // The small captions above the fields, so that neighbouring captions keep apart.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("lb")) || l->objectName() == QLatin1String("lbF1") ||
            l->objectName() == QLatin1String("lbTotais"))
            continue;
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        l->setFont(f);
    }
    QLabel* f1 = controle<QLabel>(this, QStringLiteral("lbF1"));
    QPalette vermelho = f1->palette();
    vermelho.setColor(QPalette::WindowText, Qt::red);
    f1->setPalette(vermelho);

    m_B24->addItems({QString::fromLatin1(PedidoCliente::Faturado), QString::fromLatin1(PedidoCliente::Aberto)});
    m_ET->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    m_ET->setEditText(QString());
    aplicaSoDigitos(m_EE1, 8);
    // Pieces are whole in every size: a size box takes digits only, typed or pasted.
    for (QLineEdit* x : std::as_const(m_X))
        aplicaSoDigitos(x, MaximoDigitosTamanho);
    aplicaMascaraValor(m_E7);
    aplicaMascaraValor(m_DES);
    aplicaMascaraValor(m_TT);
    instalaComboAutoCompleta(m_EE3);
    instalaComboAutoCompleta(m_E2);
    // Enter walks the whole order, from the header through the lines to the totals, each page coming
    // forward as its first field is reached. In the notes Shift+Enter (or Ctrl+Enter) starts a new line.
    setProperty(PropriedadeEnterCruzaPaginas, true);
    m_B23->setProperty("enterTab", false);

    m_grade->setColumnCount(ColEtiqueta + 1);
    m_grade->setRowCount(0);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { removeLinha(); });
    connect(controle<QPushButton>(this, QStringLiteral("Command4")), &QPushButton::clicked, this,
            [this] { editaFormasPagamento(); });

    instalaTeclado(this);
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiCampo(campo); }, [this](QWidget* campo) { entraCampo(campo); });
    m_saida->observaTodos();
    // Installed last so that it sees the keys of the money fields first: an amount refused keeps the clerk
    // in its field before the focus moves on.
    for (QWidget* w : {static_cast<QWidget*>(m_E7), static_cast<QWidget*>(m_DES), static_cast<QWidget*>(m_TT)})
        w->installEventFilter(this);
    m_B23->installEventFilter(this);
    m_grade->installEventFilter(this);

    carregaListas();
    m_B24->setEditText(QString::fromLatin1(PedidoCliente::Aberto));
    novoNumero();
    mostraLinhas();
    for (QLineEdit* x : std::as_const(m_X))
        pintaTamanho(x, Preto);
    m_EE2->setTexto(hoje());
    carregaGrade();
    setFixedSize(size());
}

void PEDIDO::montaMenu()
{
    QMenuBar* barra = menuBar();
    auto entrada = [this, barra](const char* nome, const QString& legenda, auto acao) {
        QAction* a = acaoDeMenu(barra, QString::fromLatin1(nome), legenda);
        connect(a, &QAction::triggered, this, acao);
    };
    entrada("rft", QStringLiteral("&Grava"), [this] { grava(); });
    entrada("hjjk", QStringLiteral("&Limpa"), [this] { limpa(); });
    entrada("bgtr", QStringLiteral("&Exclui"), [this] { exclui(); });
    entrada("cdws", QStringLiteral("&Entrada"), [this] { entrega(); });
    entrada("axcb", QStringLiteral("&Imprime"), [this] { imprime(); });
    entrada("ujik", QStringLiteral("&Volta"), [this] { close(); });

    auto tecla = [this](const char* nome, int k, auto acao) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(QKeySequence(k));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, acao);
        addAction(a);
    };
    tecla("F1", Qt::Key_F1, [this] {
        // An amount being typed is checked before the line takes it.
        QWidget* atual = QApplication::focusWidget();
        if (atual && atual->window() == this && !confereValor(atual, m_saida->textoAoEntrar(atual)))
            return;
        registraLinha();
    });
    tecla("F4", Qt::Key_F4, [this] {
        if (loteEtiquetas())
            loteEtiquetas()(this);
    });
    tecla("F5", Qt::Key_F5, [this] { editaFormasPagamento(); });
    tecla("F6", Qt::Key_F6, [this] { close(); });
}

void PEDIDO::carregaListas()
{
    CarregaListaOpcoes(PedidoCliente::listaFormasPagamento(), m_B21);
    m_B21->setEditText(QString());
    m_E2->addItems(ConsultaProduto::descricoes());
    m_E2->setEditText(QString());
    m_EE3->addItems(ConsultaPessoa::nomesClientes());
    m_EE3->setEditText(QString());
    m_EE5->addItems(ConsultaPessoa::nomesRepresentantes());
    m_EE5->setEditText(QString());
}

void PEDIDO::carregaGrade()
{
    const QStringList nomes = GradeTamanhos::nomes();
    QStringList titulos{QStringLiteral("Referência")};
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const QString nome = nomes.value(n - 1);
        m_A[n - 1]->setText(nome);
        titulos << nome;
    }
    titulos << QStringLiteral("Qtda.") << QStringLiteral("Custo") << QStringLiteral("Sub.Total")
            << QStringLiteral("Etiq.");
    m_grade->setHorizontalHeaderLabels(titulos);
    // Every column as wide as the largest number it may show.
    const QFontMetrics fm(m_grade->font());
    const int folga = 14;
    m_grade->setColumnWidth(0, twips(900));
    const int larguraPecas =
        std::max(twips(600), fm.horizontalAdvance(QString(MaximoDigitosTamanho, QLatin1Char('9'))) + folga);
    for (int n = 1; n <= NumeroTamanhos; ++n)
        m_grade->setColumnWidth(n, larguraPecas);
    m_grade->setColumnWidth(ColQtda, std::max(twips(900), fm.horizontalAdvance(numeroSimples(MaximoPecas)) + folga));
    const int larguraValor = fm.horizontalAdvance(Money::fromRaw(ValorMaximoPadrao).toString()) + folga;
    m_grade->setColumnWidth(ColCusto, std::max(twips(1200), larguraValor));
    m_grade->setColumnWidth(ColSubtotal, std::max(twips(1200), larguraValor));
    m_grade->setColumnWidth(ColEtiqueta, twips(800));
}

void PEDIDO::novoNumero()
{
    // A number that cannot be read now is taken when the order is saved.
    m_EE1->setText(PedidoCliente::proximoNumero().value_or(QString()));
}

QString PEDIDO::numero() const
{
    return Movimento::formataNumero(m_EE1->text().trimmed());
}

void PEDIDO::showEvent(QShowEvent* e)
{
    const bool primeira = !property("jaMostrada").toBool();
    QMainWindow::showEvent(e);
    if (primeira) {
        setProperty("jaMostrada", true);
        CentralizaForm(this);
        m_EE4->setFocus(Qt::OtherFocusReason);
    }
}

bool PEDIDO::eventFilter(QObject* o, QEvent* e)
{
    if ((o == m_B23 || o == m_grade) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == m_B23 && (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
                m_B23->insertPlainText(QStringLiteral("\n"));
                return true;
            }
            if (!(k->modifiers() & ~Qt::KeypadModifier)) {
                EnterTab(static_cast<QWidget*>(o));
                return true;
            }
        }
    }
    if ((o == m_E7 || o == m_DES || o == m_TT) && e->type() == QEvent::KeyPress) {
        auto* campo = static_cast<QWidget*>(o);
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab =
            k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        const bool sai = tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // An amount refused keeps the clerk in its field.
        if (sai && !confereValor(campo, m_saida->textoAoEntrar(campo)))
            return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void PEDIDO::entraCampo(QWidget* campo)
{
    if (campo == m_EE4)
        Ampulheta::desliga();
    else if (campo == m_E7)
        calculaQuantidade();
    else if (campo == m_ET)
        m_ET->setEditText(QStringLiteral("SIM"));
    else if (auto* x = qobject_cast<QLineEdit*>(campo); x && m_X.contains(x)) {
        QPalette p = x->palette();
        p.setColor(QPalette::Text, Qt::black);
        x->setPalette(p);
    }
}

void PEDIDO::saiCampo(QWidget* campo)
{
    if (campo == m_EE1)
        saiNumero();
    else if (campo == m_EE3)
        saiCliente();
    else if (campo == m_GR)
        saiReferencia();
    else if (campo == m_CD)
        saiCodigoFornecedor();
    else if (campo == m_E2)
        saiDescricao();
    else if (campo == m_ET)
        registraLinha();
    else if (campo == m_DES)
        saiDesconto();
    else if (campo == m_TT)
        saiTotal();
}

void PEDIDO::focaDepois(QWidget* campo)
{
    // Moving the focus from inside a focus change would fight the move under way.
    QTimer::singleShot(0, campo, [this, campo] { mostraCampo(campo); });
}

void PEDIDO::mostraCampo(QWidget* campo)
{
    for (int i = 0; i < m_abas->count(); ++i)
        if (m_abas->widget(i)->isAncestorOf(campo))
            m_abas->setCurrentIndex(i);
    campo->setFocus(Qt::OtherFocusReason);
}

void PEDIDO::pintaTamanho(QLineEdit* caixa, const QColor& cor)
{
    QPalette p = caixa->palette();
    p.setColor(QPalette::Base, cor);
    // Typed pieces stay readable on a black box.
    p.setColor(QPalette::Text, cor == Preto ? Qt::white : Qt::black);
    caixa->setPalette(p);
}

void PEDIDO::calculaQuantidade()
{
    double soma = 0;
    for (const QLineEdit* x : std::as_const(m_X))
        soma += leQuantidade(x->text());
    m_E6->setText(numeroSimples(soma));
}

void PEDIDO::saiNumero()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja consultar um novo movimento?"))) {
        // The screen keeps what it shows, as a new order under a free number.
        if (const auto proximo = PedidoCliente::proximoNumero()) {
            m_EE1->setText(*proximo);
            m_pedido.esqueceCarregado();
        } else {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
        }
        return;
    }
    m_EE1->setText(Movimento::formataNumero(m_EE1->text().trimmed()));
    const auto p = PedidoCliente::carrega(m_EE1->text());
    if (!p) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // Nothing stored under the number: what the clerk typed stays on screen.
    if (p->linhas().isEmpty())
        return;
    m_pedido = *p;
    mostraCabecalho();
    mostraLinhas();
}

void PEDIDO::mostraCabecalho()
{
    m_EE3->setEditText(m_pedido.cliente);
    m_EE2->setTexto(dataTela(m_pedido.data));
    m_EE4->setText(m_pedido.numeroPedido);
    m_EE5->setEditText(m_pedido.representante);
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        defineTexto(m_B[n - 1], m_pedido.campo(n));
}

void PEDIDO::leCabecalho()
{
    m_pedido.codigo = numero();
    m_pedido.cliente = m_EE3->currentText().trimmed();
    m_pedido.numeroPedido = m_EE4->text().trimmed();
    m_pedido.representante = m_EE5->currentText().trimmed();
    for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
        m_pedido.defineCampo(n, n == PedidoCliente::CampoObservacoes ? m_B23->toPlainText()
                                                                     : textoDe(m_B[n - 1]).trimmed());
}

void PEDIDO::saiCliente()
{
    const QString nome = m_EE3->currentText().trimmed();
    if (nome.isEmpty())
        return;
    const auto b = ConsultaPessoa::dadosParaPedido(nome);
    if (b.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (!b)
        return;
    const ConsultaPessoa::DadosPedido& d = *b;
    // clang-format off
    const QList<QPair<int, QString>> copias{
        {1, d.contato}, {2, d.telefone}, {3, d.fax}, {4, d.endereco}, {5, d.bairro}, {6, d.cidade}, {7, d.uf},
        {8, d.cep}, {9, d.cobranca}, {11, d.cidadeCobranca}, {12, d.ufCobranca}, {13, d.cepCobranca},
        {19, d.cnpj}, {20, d.inscricao}};
    // clang-format on
    for (const auto& [n, texto] : copias)
        defineTexto(m_B[n - 1], texto);
}

void PEDIDO::saiReferencia()
{
    m_ES->setText(QStringLiteral("0"));
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    for (QLineEdit* x : std::as_const(m_X)) {
        x->clear();
        pintaTamanho(x, Preto);
    }
    m_GR->setText(CampoMascara::aplicaFormato(QStringLiteral("0000"), m_GR->text().trimmed()));

    const auto produto = ConsultaProduto::carrega(m_GR->text());
    if (produto.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (produto) {
        m_E2->setEditText(produto->descricao);
        m_E7->setTexto(produto->custo ? produto->custo->toPlainString() : QString());
        m_CD->setText(produto->codigoFornecedor);
        for (int n = 0; n < NumeroTamanhos; ++n)
            if (produto->tamanhos[n])
                pintaTamanho(m_X[n], corDeFundoJanela());
    }
    // The stock of the reference over all its sizes.
    m_ES->setText(textoSaldo(SaldoEstoqueTotal(m_GR->text())));
}

void PEDIDO::saiCodigoFornecedor()
{
    if (m_CD->text().trimmed().isEmpty() || !m_GR->text().trimmed().isEmpty())
        return;
    const auto gr = ConsultaProduto::referenciaDoFornecedor(m_CD->text().trimmed());
    if (gr.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (gr)
        m_GR->setText(*gr);
    focaDepois(m_GR);
}

void PEDIDO::saiDescricao()
{
    if (!m_GR->text().trimmed().isEmpty())
        return;
    const auto gr = ConsultaProduto::referenciaDaDescricao(m_E2->currentText().trimmed());
    if (gr.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (gr) {
        m_GR->setText(*gr);
        focaDepois(m_GR);
    }
}

void PEDIDO::saiDesconto()
{
    const QString t = m_DES->texto().trimmed();
    // An empty discount is no discount.
    if (!m_pedido.defineDesconto(t.isEmpty() ? Money() : Money::parse(t).value_or(m_pedido.desconto()))) {
        // The discount stays what it was and the clerk stays on it.
        Mensagem::aviso(PedidoCliente::DescontoMaiorQuePedido);
        mostraTotais();
        focaDepois(m_DES);
        return;
    }
    mostraTotais();
}

void PEDIDO::saiTotal()
{
    const QString t = m_TT->texto().trimmed();
    // A total the clerk cleared is left alone by the lines; otherwise it follows them.
    m_pedido.defineTotal(t.isEmpty() ? std::nullopt : Money::parse(t));
    mostraTotais();
}

void PEDIDO::mostraLinhas()
{
    const QList<Movimento::Linha>& linhas = m_pedido.linhas();
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const Movimento::Linha& l = linhas.at(i);
        celula(m_grade, i, 0, l.referencia);
        // An empty size stays blank, so the sizes of the line stand out among the fifty.
        for (int n = 1; n <= NumeroTamanhos; ++n)
            celula(m_grade, i, n, l.tamanhos[n - 1] == 0 ? QString() : numeroSimples(l.tamanhos[n - 1]));
        celula(m_grade, i, ColQtda, numeroSimples(l.qtda));
        celula(m_grade, i, ColCusto, l.valor.toString());
        celula(m_grade, i, ColSubtotal, l.subtotal().toString());
        celula(m_grade, i, ColEtiqueta, l.etiqueta);
    }
    m_ITEM->setText(QString::number(linhas.size()));
    mostraTotais();
}

void PEDIDO::mostraTotais()
{
    const bool vazio = m_pedido.linhas().isEmpty();
    m_nr->setText(numeroSimples(m_pedido.pecas()));
    m_TL->setText(vazio ? QStringLiteral("0") : m_pedido.totalProdutos().toString());
    m_DES->setTexto(m_pedido.desconto().toString());
    if (m_pedido.totalApagado())
        m_TT->setTexto(QString());
    else
        m_TT->setTexto(m_pedido.total().isZero() ? QStringLiteral("0") : m_pedido.total().toPlainString());
}

bool PEDIDO::cabeNosTotais(const Movimento::Linha& linha)
{
    // A line whose value would take a total beyond what its field shows is refused, so no total is ever
    // stored or shown cut.
    PedidoCliente depois = m_pedido;
    depois.lanca(linha);
    const Money maximo = Money::fromRaw(ValorMaximoPadrao);
    const bool cabe = depois.pecas() <= MaximoPecas && Money::fromRaw(qAbs(depois.totalProdutos().raw())) <= maximo &&
                      Money::fromRaw(qAbs(depois.total().raw())) <= maximo;
    if (!cabe)
        Mensagem::aviso(
            QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(maximo.toString()));
    return cabe;
}

void PEDIDO::registraLinha()
{
    calculaQuantidade();
    if (m_ET->currentText().trimmed().isEmpty())
        m_ET->setEditText(QStringLiteral("SIM"));
    if (leQuantidade(m_E6->text()) == 0)
        return;
    if (m_E7->texto().trimmed().isEmpty())
        m_E7->setTexto(QStringLiteral("0,00"));
    const QString referencia = m_GR->text().trimmed();
    if (!referencia.isEmpty()) {
        const auto custo = Money::parse(m_E7->texto());
        if (!custo) {
            Mensagem::aviso(Textos::ValorInvalido);
            focaDepois(m_E7);
            return;
        }
        Movimento::Linha l;
        l.referencia = referencia;
        for (int n = 0; n < NumeroTamanhos; ++n)
            l.tamanhos[n] = leQuantidade(m_X[n]->text());
        l.valor = *custo;
        l.etiqueta = m_ET->currentText().trimmed();
        if (!cabeNosTotais(l))
            return;
        m_pedido.lanca(l);
        mostraLinhas();
        m_grade->setCurrentCell(int(m_pedido.linhas().size()) - 1, 0);
    }
    m_CD->clear();
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    m_GR->clear();
    focaDepois(m_GR);
}

void PEDIDO::removeLinha()
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_pedido.linhas().size())
        return;
    m_pedido.retira(linha);
    mostraLinhas();
}

void PEDIDO::limpa()
{
    for (QWidget* b : std::as_const(m_B))
        defineTexto(b, QString());
    m_EE2->setTexto(hoje());
    m_EE3->setEditText(QString());
    m_EE4->clear();
    m_GR->clear();
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    m_CD->clear();
    m_ES->setText(QStringLiteral("0"));
    for (QLineEdit* x : std::as_const(m_X)) {
        x->clear();
        pintaTamanho(x, Preto);
    }
    m_pedido = PedidoCliente();
    novoNumero();
    mostraLinhas();
    m_EE5->setEditText(QString());
    mostraCampo(m_EE4);
}

void PEDIDO::grava()
{
    // What is being typed counts as typed: a field that refuses its text stops the save.
    if (!m_saida->concluiCampoAtual())
        return;
    // A line typed into the entry row but not yet registered is part of what the clerk means to save. A
    // reference still being typed has not loaded its product: the size boxes may hold the last line's.
    if (!m_GR->text().trimmed().isEmpty() && !m_GR->hasFocus()) {
        calculaQuantidade();
        if (leQuantidade(m_E6->text()) != 0)
            registraLinha();
    }
    // clang-format off
    const QList<QPair<QWidget*, QString>> obrigatorios{
        {m_EE3, QStringLiteral("Informe o cliente.")},
        {m_B24, QStringLiteral("Informe a posição do pedido.")},
        {m_EE4, QStringLiteral("Informe o número do pedido.")}};
    // clang-format on
    for (const auto& [campo, aviso] : obrigatorios) {
        if (textoDe(campo).trimmed().isEmpty()) {
            Mensagem::aviso(aviso);
            mostraCampo(campo);
            return;
        }
    }
    const QString data = dataIso(m_EE2->digitado());
    if (data.isEmpty()) {
        Mensagem::aviso(Textos::DataInvalida);
        mostraCampo(m_EE2);
        return;
    }
    // Lines taken out after the discount may have left it above what the order is worth.
    if (!m_pedido.descontoCabe()) {
        Mensagem::aviso(PedidoCliente::DescontoMaiorQuePedido);
        mostraCampo(m_DES);
        return;
    }
    leCabecalho();
    m_pedido.data = data;
    if (m_pedido.linhas().isEmpty() && m_pedido.carregado().isEmpty()) {
        Mensagem::aviso(QStringLiteral("Registre ao menos um item (F1) antes de gravar o pedido."));
        return;
    }
    const QString digitado = m_pedido.codigo;
    QStringList nomes;
    for (const QLabel* a : std::as_const(m_A))
        nomes << a->text();
    Movimento::Gravacao g;
    {
        Ampulheta ampulheta;
        g = m_pedido.grava(nomes);
    }
    if (g.recusada()) {
        Mensagem::aviso(Textos::recusa(g.conferencia, Textos::Ato::Gravar));
        return;
    }
    if (!g.ok) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_EE1->setText(g.codigo);
    mostraLinhas();
    Mensagem::aviso(QStringLiteral("Pedido gravado com sucesso."));
    if (g.renumerado) {
        static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
        if (!oitoDigitos.match(digitado).hasMatch())
            Mensagem::aviso(QStringLiteral("O pedido foi gravado com o número de controle %1.").arg(g.codigo));
        else
            Mensagem::aviso(
                QStringLiteral("O número %1 já pertence a outra movimentação; este pedido foi gravado com o número %2.")
                    .arg(digitado, g.codigo));
    }
}

void PEDIDO::exclui()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente apagar está entrada?")))
        return;
    m_EE1->setText(numero());
    m_pedido.codigo = m_EE1->text();
    const Movimento::Gravacao g = m_pedido.apaga();
    if (g.recusada())
        Mensagem::aviso(Textos::recusa(g.conferencia, Textos::Ato::Excluir));
    else if (!g.ok)
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void PEDIDO::entrega()
{
    const QString codigo = numero();
    // The stored order travels, not what is on screen.
    const auto guardado = Movimento::carrega(TipoMovimento::Saida, codigo);
    if (!guardado) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    auto* entrada = Janelas::existente<ENTRADA>(QStringLiteral("ENTRADA"));
    if (!entrada)
        entrada = qobject_cast<ENTRADA*>(Janelas::abre(QStringLiteral("ENTRADA")));
    if (!entrada) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    entrada->recebePedido(codigo, guardado->linhas);
    close();
}

void PEDIDO::imprime()
{
    const QString codigo = numero();
    // The stored order prints: one never saved has nothing to print.
    const auto linhas = FichaPedido::prepara(codigo);
    if (!linhas) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (*linhas == 0) {
        Mensagem::aviso(QStringLiteral("Antes da impressão, grave a movimentação."));
        return;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(FichaPedido::Modelo);
    r.tabela = QString::fromLatin1(FichaPedido::Tabela);
    r.filtro.igual(QStringLiteral("CODIGO"), codigo);
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

void PEDIDO::editaFormasPagamento()
{
    EditaListaOpcoes(PedidoCliente::listaFormasPagamento(), m_B21,
                     QStringLiteral("Digite a nova forma e clique no botão OK "));
}

} // namespace tavra
