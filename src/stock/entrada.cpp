#include "stock/entrada.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/saidacampo.h"
#include "common/tamanhos.h"
#include "common/teclado.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/quantidade.h"
#include "stockquery/saldoestoque.h"
#include "suppliers/consultafornecedor.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace tavra {

namespace {

const QColor Preto(0, 0, 0);
const QColor AzulRotulo(0, 0, 192);
constexpr int ColQtdaEntrada = NumeroTamanhos + 1;
constexpr int ColCusto = NumeroTamanhos + 2;
constexpr int ColSubtotal = NumeroTamanhos + 3;
constexpr int ColEtiqueta = NumeroTamanhos + 4;

ENTRADA::LoteEtiquetas& loteEtiquetas()
{
    static ENTRADA::LoteEtiquetas lote;
    return lote;
}

// Size positions stand in two rows of 25; the first and the last two boxes of a row are narrower.
int esquerdaTamanho(int k)
{
    if (k == 1)
        return 120;
    if (k == 25)
        return 11400;
    return 480 * (k - 1);
}

int larguraTamanho(int k)
{
    return (k == 1 || k == 24 || k == 25) ? 375 : 495;
}

// clang-format off
QList<DefControle> controlesEntrada()
{
    using T = TipoControle;
    const int rotuloForte = Opcao::Negrito | Opcao::Borda;
    QList<DefControle> c{
        {QStringLiteral("lbEE5"), T::Rotulo, QStringLiteral("REALIZAR"), 120, 120, 1935, 240},
        {QStringLiteral("EE5"), T::Combo, QString(), 120, 360, 1935, 315},
        {QStringLiteral("lbEE1"), T::Rotulo, QStringLiteral("CONTROLE"), 2280, 120, 975, 240},
        {QStringLiteral("lbEE2"), T::Rotulo, QStringLiteral("DATA:"), 4320, 120, 1095, 240},
        {QStringLiteral("EE2"), T::Mascara, QString(), 4320, 360, 1095, 315, {}, 0, QStringLiteral("##/##/####")},
        {QStringLiteral("lbEE3"), T::Rotulo, QStringLiteral("FORNECEDOR OU TIPO"), 5520, 120, 5175, 240},
        {QStringLiteral("EE3"), T::Combo, QString(), 5520, 360, 5175, 315},
        {QStringLiteral("lbEE4"), T::Rotulo, QStringLiteral("NR.DOC."), 10800, 120, 975, 240},
        {QStringLiteral("EE4"), T::Texto, QString(), 10800, 360, 975, 315},
        {QStringLiteral("lbGR"), T::Rotulo, QStringLiteral("REFERÊNCIA"), 120, 840, 1080, 240},
        {QStringLiteral("GR"), T::Texto, QString(), 120, 1080, 975, 315},
        {QStringLiteral("lbCD"), T::Rotulo, QStringLiteral("CÓD.FORNEC."), 1200, 840, 1080, 240},
        {QStringLiteral("CD"), T::Texto, QString(), 1200, 1080, 975, 315},
        {QStringLiteral("lbES"), T::Rotulo, QStringLiteral("EST. ATUAL"), 2280, 840, 960, 240},
        {QStringLiteral("ES"), T::Rotulo, QStringLiteral("0"), 2280, 1080, 855, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DESCRIÇÃO"), 3240, 840, 3795, 240},
        {QStringLiteral("E2"), T::Combo, QString(), 3240, 1080, 3795, 315},
        {QStringLiteral("lbE6"), T::Rotulo, QStringLiteral("QUANTIDADE"), 7140, 840, 960, 240},
        {QStringLiteral("E6"), T::Rotulo, QString(), 7140, 1080, 855, 315, {}, rotuloForte | Opcao::Direita},
    };
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("A%1").arg(n), T::Rotulo, QString(), esquerdaTamanho(k), n <= 25 ? 1560 : 2400,
                  larguraTamanho(k), 315, {}, rotuloForte | Opcao::Centro});
    }
    for (int n = 1; n <= 30; ++n) {
        const int k = n <= 25 ? n : n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, QString(), esquerdaTamanho(k), n <= 25 ? 1920 : 2760,
                  larguraTamanho(k), 315, {}, Opcao::Direita});
    }
    c += QList<DefControle>{
        {QStringLiteral("lbE7"), T::Rotulo, QStringLiteral("VLR.COMPRA"), 8100, 840, 1500, 240},
        {QStringLiteral("E7"), T::Mascara, QString(), 8100, 1080, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("lbET"), T::Rotulo, QStringLiteral("ETIQUETA"), 9720, 840, 855, 240},
        {QStringLiteral("ET"), T::Combo, QString(), 9720, 1080, 855, 315},
        {QStringLiteral("lbF1"), T::Rotulo, QStringLiteral("TECLE F1 "), 10620, 900, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("lbF1b"), T::Rotulo, QStringLiteral("PARA LANÇAR"), 10620, 1140, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 3240, 11655, 3375},
        {QStringLiteral("lbnr"), T::Rotulo, QStringLiteral("TL.PEÇAS"), 7215, 6720, 1200, 240},
        {QStringLiteral("nr"), T::Rotulo, QStringLiteral("0"), 7215, 6960, 1200, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTL"), T::Rotulo, QStringLiteral("TL.PRODUTOS"), 8535, 6720, 1500, 240},
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 8535, 6960, 1500, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTT"), T::Rotulo, QStringLiteral("TL.ENTRADA"), 10155, 6720, 1500, 240},
        {QStringLiteral("TT"), T::Mascara, QStringLiteral("0"), 10155, 6960, 1500, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("EE1"), T::Texto, QString(), 2280, 360, 975, 315},
    };
    for (int n = 31; n <= NumeroTamanhos; ++n) {
        const int k = n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, QString(), esquerdaTamanho(k), 2760, larguraTamanho(k), 315, {},
                  Opcao::Direita});
    }
    c.append({QStringLiteral("Command8"), T::Botao, QStringLiteral("< Busca"), 3360, 360, 855, 315});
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
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

QString ENTRADA::numero() const
{
    return m_EE1->text().trimmed();
}

TipoMovimento ENTRADA::tipo() const
{
    return Movimento::tipoDoTexto(m_EE5->currentText());
}

void ENTRADA::defineLoteEtiquetas(LoteEtiquetas lote)
{
    loteEtiquetas() = std::move(lote);
}

ENTRADA::ENTRADA(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ENTRADA"));
    setWindowTitle(QStringLiteral("ESTOQUE  ENTRADA/SAÍDA"));
    montaMenu();
    constroiFormulario(this, controlesEntrada());
    centralWidget()->setAutoFillBackground(true);
    QPalette fundo = centralWidget()->palette();
    fundo.setColor(QPalette::Window, QColor(224, 224, 224));
    centralWidget()->setPalette(fundo);
    tamanhoTwips(this, 11880, 7635);

    m_EE5 = controle<QComboBox>(this, QStringLiteral("EE5"));
    m_EE1 = controle<QLineEdit>(this, QStringLiteral("EE1"));
    m_EE2 = controle<CampoMascara>(this, QStringLiteral("EE2"));
    m_EE3 = controle<QComboBox>(this, QStringLiteral("EE3"));
    m_EE4 = controle<QLineEdit>(this, QStringLiteral("EE4"));
    m_GR = controle<QLineEdit>(this, QStringLiteral("GR"));
    m_CD = controle<QLineEdit>(this, QStringLiteral("CD"));
    m_ES = controle<QLabel>(this, QStringLiteral("ES"));
    m_E2 = controle<QComboBox>(this, QStringLiteral("E2"));
    m_E6 = controle<QLabel>(this, QStringLiteral("E6"));
    m_E7 = controle<CampoMascara>(this, QStringLiteral("E7"));
    m_ET = controle<QComboBox>(this, QStringLiteral("ET"));
    m_grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    m_nr = controle<QLabel>(this, QStringLiteral("nr"));
    m_TL = controle<QLabel>(this, QStringLiteral("TL"));
    m_TT = controle<CampoMascara>(this, QStringLiteral("TT"));
    for (int n = 1; n <= NumeroTamanhos; ++n) {
        m_A.append(controle<QLabel>(this, QStringLiteral("A%1").arg(n)));
        m_X.append(controle<QLineEdit>(this, QStringLiteral("X%1").arg(n)));
    }

    for (QLabel* l : {m_ES, m_E6, m_nr, m_TL})
        rotuloClaro(l);
    for (QLabel* l : std::as_const(m_A))
        rotuloClaro(l);
    // The small captions above the fields, as the old screen had them.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("lb")) || l->objectName().startsWith(QLatin1String("lbF1")))
            continue;
        QFont f = l->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        l->setFont(f);
    }
    for (const char* nome : {"lbF1", "lbF1b"}) {
        QLabel* l = controle<QLabel>(this, QString::fromLatin1(nome));
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        l->setPalette(p);
    }

    m_EE5->addItems({QString::fromUtf8(Movimento::TextoEntrada), QString::fromUtf8(Movimento::TextoSaida)});
    m_ET->addItems({QStringLiteral("SIM"), QStringLiteral("NÃO")});
    m_ET->setEditText(QString());
    m_EE1->setMaxLength(8);
    aplicaSoDigitos(m_EE1, 8);
    // Pieces are whole: a size box takes digits only, typed or pasted.
    for (QLineEdit* x : std::as_const(m_X))
        aplicaSoDigitos(x, MaximoDigitosTamanho);
    aplicaMascaraValor(m_E7);
    aplicaMascaraValor(m_TT);
    instalaComboAutoCompleta(m_EE3);
    instalaComboAutoCompleta(m_E2);

    m_grade->setColumnCount(ColEtiqueta + 1);
    m_grade->setRowCount(0);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { removeLinha(); });
    connect(controle<QAbstractButton>(this, QStringLiteral("Command8")), &QAbstractButton::clicked, this,
            [this] { recarrega(); });

    instalaTeclado(this);
    m_saida = new SaidaCampo(
        this, [this](QWidget* campo) { saiCampo(campo); }, [this](QWidget* campo) { entraCampo(campo); });
    m_saida->observaTodos();
    // Installed last so that it sees the keys of the money fields first: an amount refused keeps the clerk
    // in its field before the focus moves on.
    m_E7->installEventFilter(this);
    m_TT->installEventFilter(this);
    m_grade->installEventFilter(this);

    // Start of a new movement.
    m_ES->setText(QStringLiteral("0"));
    m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
    carregaListas();
    mostraLinhas();
    for (QLineEdit* x : std::as_const(m_X))
        pintaTamanho(x, Preto);
    m_EE2->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    carregaGrade();
}

void ENTRADA::montaMenu()
{
    QMenuBar* barra = menuBar();
    auto entrada = [this, barra](const char* nome, const QString& legenda, int tecla, auto acao) {
        auto* a = barra->addAction(legenda);
        a->setObjectName(QString::fromLatin1(nome));
        if (tecla) {
            a->setShortcut(QKeySequence(tecla));
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, acao);
        return a;
    };
    entrada("xzc", QStringLiteral("F2 Grava"), Qt::Key_F2, [this] { grava(); });
    entrada("cxv", QStringLiteral("F3 Limpa"), Qt::Key_F3, [this] { limpa(); });
    m_vcb = entrada("vcb", QStringLiteral("F4 Etiquetas"), Qt::Key_F4, [this] {
        if (loteEtiquetas())
            loteEtiquetas()(this);
    });
    entrada("gfh", QStringLiteral("F5 Exclui"), Qt::Key_F5, [this] { exclui(); });
    m_ytu =
        entrada("ytu", QStringLiteral("F6 Compras"), Qt::Key_F6, [] { Janelas::abreModal(QStringLiteral("PEDIDO")); });
    entrada("erte", QStringLiteral("F7 Acertos"), Qt::Key_F7, [] { Janelas::abreModal(QStringLiteral("deve")); });
    m_dfgf =
        entrada("dfgf", QStringLiteral("F8 Troca"), Qt::Key_F8, [] { Janelas::abreModal(QStringLiteral("troca")); });

    QMenu* relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("hjtyu"));
    relatorios->menuAction()->setObjectName(QStringLiteral("hjtyu"));
    QAction* ent = relatorios->addAction(QStringLiteral("Relatório de entrada(s) resumido por fornecedor"));
    ent->setObjectName(QStringLiteral("sdfsdfsdf"));
    connect(ent, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Entrada); });
    QAction* sai = relatorios->addAction(QStringLiteral("Relatório de saída(s) resumido por fornecedor"));
    sai->setObjectName(QStringLiteral("ccvdfsdf"));
    connect(sai, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Saida); });

    // Stock-taking opens over this screen once it is installed.
    QAction* balanco = barra->addAction(QStringLiteral("Balanço"));
    balanco->setObjectName(QStringLiteral("sdsds"));
    balanco->setEnabled(Janelas::registrada(QStringLiteral("balanco")));
    connect(balanco, &QAction::triggered, this, [] { Janelas::abreModal(QStringLiteral("balanco")); });

    entrada("uyiyui", QStringLiteral("F9 Volta"), Qt::Key_F9, [this] { close(); });

    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("F1"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, [this] {
        // An amount being typed is checked before the line takes it.
        QWidget* atual = QApplication::focusWidget();
        if (atual && atual->window() == this && !confereValor(atual, m_saida->textoAoEntrar(atual)))
            return;
        lancaLinha();
    });
    addAction(f1);
    atualizaMenu();
}

void ENTRADA::atualizaMenu()
{
    // Windows of parts of the program not installed yet cannot be opened.
    m_vcb->setEnabled(bool(loteEtiquetas()));
    m_ytu->setEnabled(Janelas::registrada(QStringLiteral("PEDIDO")));
    m_dfgf->setEnabled(Janelas::registrada(QStringLiteral("troca")));
}

void ENTRADA::carregaListas()
{
    m_E2->addItems(ConsultaProduto::descricoes());
    m_E2->setEditText(QString());
    if (const auto fornecedores = ConsultaFornecedor::nomes())
        m_EE3->addItems(*fornecedores);
    else
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
    m_EE3->setEditText(QString());
}

void ENTRADA::carregaGrade()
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
    // Every column as wide as the largest number it may show: a size's pieces, the line's quantity,
    // the cost and the value of the line.
    const QFontMetrics fm(m_grade->font());
    const int folga = 14;
    m_grade->setColumnWidth(0, twips(900));
    const int larguraPecas =
        std::max(twips(600), fm.horizontalAdvance(QString(MaximoDigitosTamanho, QLatin1Char('9'))) + folga);
    for (int n = 1; n <= NumeroTamanhos; ++n)
        m_grade->setColumnWidth(n, larguraPecas);
    m_grade->setColumnWidth(ColQtdaEntrada,
                            std::max(twips(900), fm.horizontalAdvance(numeroSimples(MaximoPecas)) + folga));
    const int larguraValor = fm.horizontalAdvance(Money::fromRaw(ValorMaximoPadrao).toString()) + folga;
    m_grade->setColumnWidth(ColCusto, std::max(twips(1200), larguraValor));
    m_grade->setColumnWidth(ColSubtotal, std::max(twips(1200), larguraValor));
    m_grade->setColumnWidth(ColEtiqueta, twips(800));
}

void ENTRADA::showEvent(QShowEvent* e)
{
    const bool primeira = !property("jaMostrada").toBool();
    QMainWindow::showEvent(e);
    atualizaMenu();
    if (primeira) {
        setProperty("jaMostrada", true);
        CentralizaForm(this);
        m_EE5->setFocus(Qt::OtherFocusReason);
    }
}

bool ENTRADA::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the grid moves on to the total, as in every field: the clerk goes on at the keyboard.
    if (o == m_grade && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)) {
            EnterTab(m_grade);
            return true;
        }
    }
    if ((o == m_E7 || o == m_TT) && e->type() == QEvent::KeyPress) {
        auto* campo = static_cast<QWidget*>(o);
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool tab =
            k->key() == Qt::Key_Tab && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        const bool sai = tab || k->key() == Qt::Key_Backtab || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // An amount refused keeps the clerk in its field: moving on first and coming back would leave
        // the label field, which posts the line with the old cost.
        if (sai && !confereValor(campo, m_saida->textoAoEntrar(campo)))
            return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void ENTRADA::entraCampo(QWidget* campo)
{
    if (campo == m_EE5)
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

void ENTRADA::saiCampo(QWidget* campo)
{
    if (campo == m_EE5)
        saiTipo();
    else if (campo == m_EE1)
        saiNumero();
    else if (campo == m_GR)
        saiReferencia();
    else if (campo == m_CD)
        saiCodigoFornecedor();
    else if (campo == m_E2)
        saiDescricao();
    else if (campo == m_TT)
        saiTotal();
    else if (campo == m_ET)
        lancaLinha();
}

void ENTRADA::focaDepois(QWidget* campo)
{
    // Moving the focus from inside a focus change would fight the move under way.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
}

void ENTRADA::pintaTamanho(QLineEdit* caixa, const QColor& cor)
{
    QPalette p = caixa->palette();
    p.setColor(QPalette::Base, cor);
    // Typed pieces stay readable on a black box.
    p.setColor(QPalette::Text, cor == Preto ? Qt::white : Qt::black);
    caixa->setPalette(p);
}

TipoMovimento ENTRADA::tipoNaTela()
{
    const QString t = m_EE5->currentText();
    if (t != QString::fromUtf8(Movimento::TextoEntrada) && t != QString::fromUtf8(Movimento::TextoSaida))
        m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
    return Movimento::tipoDoTexto(m_EE5->currentText());
}

void ENTRADA::saiTipo()
{
    const TipoMovimento tipo = tipoNaTela();
    // A movement on screen that is stored keeps its number when the clerk only passes through the kind:
    // a new number would save its lines a second time.
    if (!m_movimento.carregado().isEmpty() && m_movimento.tipoCarregado() == tipo)
        return;
    // Nor is a number the clerk typed (to reload that movement, or to save under it) replaced.
    const QString atual = m_EE1->text().trimmed();
    if (m_movimento.carregado().isEmpty() && !atual.isEmpty() && atual != m_numeroProposto)
        return;
    const auto proximo = Movimento::proximoNumero(tipo);
    if (proximo) {
        m_EE1->setText(*proximo);
        m_numeroProposto = *proximo;
        // A proposed number is not a loaded movement: saving must not replace what another saved there.
        m_movimento.esqueceCarregado();
    }
}

void ENTRADA::saiNumero()
{
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
}

void ENTRADA::saiTotal()
{
    const QString t = m_TT->texto().trimmed();
    // A total the clerk cleared is left alone by the lines; otherwise it follows them.
    m_movimento.defineTotal(t.isEmpty() ? std::nullopt : Money::parse(t));
    mostraTotais();
}

void ENTRADA::calculaQuantidade()
{
    double soma = 0;
    for (const QLineEdit* x : std::as_const(m_X))
        soma += leQuantidade(x->text());
    m_E6->setText(numeroSimples(soma));
}

void ENTRADA::mostraEstoqueAtual()
{
    // The stock of the reference over all its sizes.
    const SaldoPorTamanho saldo = SaldoEstoque(m_GR->text());
    double total = 0;
    for (double s : saldo)
        total += s;
    m_ES->setText(numeroSimples(total));
}

void ENTRADA::saiReferencia()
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
    mostraEstoqueAtual();
}

void ENTRADA::saiCodigoFornecedor()
{
    if (m_CD->text().trimmed().isEmpty() || !m_GR->text().isEmpty())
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

void ENTRADA::saiDescricao()
{
    if (!m_GR->text().isEmpty())
        return;
    const auto gr = ConsultaProduto::referenciaDaDescricao(m_E2->currentText());
    if (gr.falhou()) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (gr) {
        m_GR->setText(*gr);
        focaDepois(m_GR);
    }
}

void ENTRADA::mostraLinhas()
{
    m_grade->setRowCount(0);
    m_grade->setRowCount(int(m_movimento.linhas.size()));
    for (int i = 0; i < m_movimento.linhas.size(); ++i) {
        const Movimento::Linha& l = m_movimento.linhas.at(i);
        celula(m_grade, i, 0, l.referencia);
        // An empty size stays blank, so the sizes of the line stand out among the fifty.
        for (int n = 1; n <= NumeroTamanhos; ++n)
            celula(m_grade, i, n, l.tamanhos[n - 1] == 0 ? QString() : numeroSimples(l.tamanhos[n - 1]));
        celula(m_grade, i, ColQtdaEntrada, numeroSimples(l.qtda));
        celula(m_grade, i, ColCusto, l.valor.toString());
        celula(m_grade, i, ColSubtotal, l.subtotal().toString());
        celula(m_grade, i, ColEtiqueta, l.etiqueta);
    }
    ZebraGrid(m_grade);
    mostraTotais();
}

void ENTRADA::mostraTotais()
{
    // Before the first line the totals show the plain zero the screen starts with.
    const bool vazio = m_movimento.linhas.isEmpty();
    m_nr->setText(numeroSimples(m_movimento.pecas()));
    m_TL->setText(vazio ? QStringLiteral("0") : m_movimento.totalProdutos().toString());
    if (m_movimento.totalApagado())
        m_TT->setTexto(QString());
    else
        m_TT->setTexto(m_movimento.total.isZero() ? QStringLiteral("0") : m_movimento.total.toPlainString());
}

bool ENTRADA::cabeNosTotais(const Movimento::Linha& linha)
{
    // A line whose value would take a total beyond what its field shows is refused, so no total is
    // ever stored or shown cut.
    Movimento depois = m_movimento;
    depois.lanca(linha);
    const Money maximo = Money::fromRaw(ValorMaximoPadrao);
    const bool cabe = depois.pecas() <= MaximoPecas && Money::fromRaw(qAbs(depois.totalProdutos().raw())) <= maximo &&
                      Money::fromRaw(qAbs(depois.total.raw())) <= maximo;
    if (!cabe)
        Mensagem::aviso(
            QStringLiteral("Valor muito alto para este campo: o maior aceito é %1.").arg(maximo.toString()));
    return cabe;
}

void ENTRADA::lancaLinha()
{
    calculaQuantidade();
    if (m_ET->currentText().isEmpty())
        m_ET->setEditText(QStringLiteral("SIM"));
    const double quantidade = leQuantidade(m_E6->text());
    if (quantidade == 0)
        return;
    if (m_E7->texto().trimmed().isEmpty())
        m_E7->setTexto(QStringLiteral("0,00"));
    if (!m_GR->text().isEmpty()) {
        Movimento::Linha l;
        l.referencia = m_GR->text();
        for (int n = 0; n < NumeroTamanhos; ++n)
            l.tamanhos[n] = leQuantidade(m_X[n]->text());
        const auto custo = Money::parse(m_E7->texto());
        if (!custo) {
            Mensagem::aviso(Textos::ValorInvalido);
            focaDepois(m_E7);
            return;
        }
        l.valor = *custo;
        l.etiqueta = m_ET->currentText();
        if (!cabeNosTotais(l))
            return;
        m_movimento.lanca(l);
        mostraLinhas();
        m_grade->setCurrentCell(int(m_movimento.linhas.size()) - 1, 0);
    }
    m_CD->clear();
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    m_GR->clear();
    focaDepois(m_GR);
}

void ENTRADA::removeLinha()
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_movimento.linhas.size())
        return;
    m_movimento.retira(linha);
    mostraLinhas();
}

void ENTRADA::recebePedido(const QString& codigo, const QList<Movimento::Linha>& linhas)
{
    m_EE1->setText(codigo);
    // The order's number came with it; the clerk did not type it.
    m_numeroProposto = codigo;
    m_movimento = Movimento();
    for (const Movimento::Linha& l : linhas)
        m_movimento.lanca(l);
    mostraLinhas();
}

void ENTRADA::limpa()
{
    m_EE2->setTexto(Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
    m_EE3->setEditText(QString());
    m_EE4->clear();
    m_GR->clear();
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    m_ES->setText(QStringLiteral("0"));
    m_CD->clear();
    for (QLineEdit* x : std::as_const(m_X))
        x->clear();
    m_EE1->clear();
    m_movimento = Movimento();
    mostraLinhas();
    for (QLineEdit* x : std::as_const(m_X))
        pintaTamanho(x, Preto);
    m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
    m_EE5->setFocus(Qt::OtherFocusReason);
}

void ENTRADA::grava()
{
    // What is being typed counts as typed: a money field that refuses its text stops the save.
    if (!m_saida->concluiCampoAtual())
        return;
    // A line typed into the entry row but not yet posted is part of what the clerk means to save. A
    // reference still being typed has not loaded its product: the size boxes may hold the last line's.
    if (!m_GR->text().trimmed().isEmpty() && !m_GR->hasFocus()) {
        calculaQuantidade();
        if (leQuantidade(m_E6->text()) != 0)
            lancaLinha();
    }
    const QString digitado = Movimento::formataNumero(m_EE1->text());
    m_EE1->setText(digitado);
    const TipoMovimento tipo = tipoNaTela();
    if (m_EE3->currentText().isEmpty()) {
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString data = dataIso(m_EE2->digitado());
    if (data.isEmpty()) {
        Mensagem::aviso(Textos::DataInvalida);
        m_EE2->setFocus(Qt::OtherFocusReason);
        return;
    }

    m_movimento.codigo = digitado;
    m_movimento.nome = m_EE3->currentText();
    m_movimento.data = data;
    m_movimento.documento = m_EE4->text();
    const Movimento::Gravacao g = m_movimento.grava(tipo);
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
    Mensagem::aviso(QStringLiteral("Movimentação gravada com sucesso."));
    if (g.renumerado) {
        static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
        if (!oitoDigitos.match(digitado).hasMatch())
            Mensagem::aviso(QStringLiteral("A movimentação foi gravada com o número %1.").arg(g.codigo));
        else
            Mensagem::aviso(
                QStringLiteral("O número %1 já pertence a outra movimentação; esta foi gravada com o número %2.")
                    .arg(digitado, g.codigo));
    }
}

void ENTRADA::recarrega()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja consultar um novo movimento?")))
        return;
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    const auto m = Movimento::carrega(tipoNaTela(), m_EE1->text());
    m_movimento = m.value_or(Movimento());
    mostraLinhas();
    if (!m) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    if (m->linhas.isEmpty())
        return;
    m_EE3->setEditText(m->nome);
    m_EE2->setTexto(dataTela(m->data));
    m_EE4->setText(m->documento);
}

void ENTRADA::exclui()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente apagar está entrada?")))
        return;
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    // Only the movement this screen loaded, as it loaded it: lines another screen or terminal added
    // meanwhile are never deleted unseen, nor a movement this screen never showed.
    m_movimento.codigo = m_EE1->text();
    const Movimento::Gravacao g = m_movimento.apaga(tipoNaTela());
    if (g.recusada()) {
        Mensagem::aviso(Textos::recusa(g.conferencia, Textos::Ato::Excluir));
        return;
    }
    if (!g.ok) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    // The lines still on screen are no longer stored (apaga made the document a new movement): a save
    // keeps them as a new movement.
}

void ENTRADA::imprimeRelatorio(TipoMovimento tipo)
{
    const QString nome = m_EE3->currentText();
    if (nome.isEmpty()) {
        Mensagem::aviso(QStringLiteral("Selecione o fornecedor antes."));
        m_EE3->setFocus(Qt::OtherFocusReason);
        return;
    }
    Relatorio r;
    r.modelo = Movimento::tabela(tipo);
    r.tabela = Movimento::tabela(tipo);
    r.filtro.igual(QStringLiteral("NOME"), nome);
    r.parametros.insert(QStringLiteral("fornecedor"), nome);
    if (!ImprimeRelatorio(r, Destino::Visualizar))
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

} // namespace tavra
