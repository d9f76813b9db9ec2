#include "stock/entrada.h"

#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/procedimentos.h"
#include "common/relogio.h"
#include "common/teclado.h"
#include "stock/quantidade.h"
#include "stockquery/saldoestoque.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

const QColor Preto(0, 0, 0);
const QColor AzulRotulo(0, 0, 192);
constexpr int ColQtda = 51;
constexpr int ColCusto = 52;
constexpr int ColSubtotal = 53;
constexpr int ColEtiqueta = 54;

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

QList<DefControle> controles()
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
        {QStringLiteral("lbE2"), T::Rotulo, QStringLiteral("DESCRIÇÃO"), 3240, 840, 4215, 240},
        {QStringLiteral("E2"), T::Combo, QString(), 3240, 1080, 4215, 315},
        {QStringLiteral("lbE6"), T::Rotulo, QStringLiteral("QUANTIDADE"), 7560, 840, 1080, 240},
        {QStringLiteral("E6"), T::Rotulo, QString(), 7560, 1080, 855, 315, {}, rotuloForte | Opcao::Direita},
    };
    for (int n = 1; n <= 50; ++n) {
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
        {QStringLiteral("lbE7"), T::Rotulo, QStringLiteral("VLR.COMPRA"), 8640, 840, 1080, 240},
        {QStringLiteral("E7"), T::Mascara, QString(), 8640, 1080, 975, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("lbET"), T::Rotulo, QStringLiteral("ETIQUETA"), 9720, 840, 855, 240},
        {QStringLiteral("ET"), T::Combo, QString(), 9720, 1080, 855, 315},
        {QStringLiteral("lbF1"), T::Rotulo, QStringLiteral("TECLE F1 "), 10620, 900, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("lbF1b"), T::Rotulo, QStringLiteral("PARA LANÇAR"), 10620, 1140, 1260, 240, {}, Opcao::Negrito},
        {QStringLiteral("Grid1"), T::Grade, QString(), 120, 3240, 11655, 3375},
        {QStringLiteral("lbnr"), T::Rotulo, QStringLiteral("TL.PEÇAS"), 8400, 6720, 960, 240},
        {QStringLiteral("nr"), T::Rotulo, QStringLiteral("0"), 8400, 6960, 735, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTL"), T::Rotulo, QStringLiteral("TL.PRODUTOS"), 9360, 6720, 1200, 240},
        {QStringLiteral("TL"), T::Rotulo, QStringLiteral("0"), 9360, 6960, 975, 315, {}, rotuloForte | Opcao::Direita},
        {QStringLiteral("lbTT"), T::Rotulo, QStringLiteral("TL.ENTRADA"), 10560, 6720, 1095, 240},
        {QStringLiteral("TT"), T::Mascara, QStringLiteral("0"), 10560, 6960, 1095, 315, {}, Opcao::Direita, {}, QStringLiteral("#,##0.00")},
        {QStringLiteral("EE1"), T::Texto, QString(), 2280, 360, 975, 315},
    };
    for (int n = 31; n <= 50; ++n) {
        const int k = n - 25;
        c.append({QStringLiteral("X%1").arg(n), T::Texto, QString(), esquerdaTamanho(k), 2760, larguraTamanho(k), 315, {},
                  Opcao::Direita});
    }
    c.append({QStringLiteral("Command8"), T::Botao, QStringLiteral("< Busca"), 3360, 360, 855, 315});
    return c;
}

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

QString textoCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* item = g->item(linha, coluna);
    return item ? item->text() : QString();
}

QColor corDeFundoJanela()
{
    return QApplication::palette().color(QPalette::Window);
}

} // namespace

void ENTRADA::defineLoteEtiquetas(LoteEtiquetas lote)
{
    loteEtiquetas() = std::move(lote);
}

ENTRADA::ENTRADA(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ENTRADA"));
    setWindowTitle(QStringLiteral("ESTOQUE  ENTRADA/SAÍDA"));
    montaMenu();
    constroiFormulario(this, controles());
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
    for (int n = 1; n <= 50; ++n) {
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
        aplicaSoDigitos(x, 6);
    aplicaMascaraValor(m_E7);
    aplicaMascaraValor(m_TT);
    instalaComboAutoCompleta(m_EE3);
    instalaComboAutoCompleta(m_E2);

    m_grade->setColumnCount(55);
    m_grade->setRowCount(0);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_grade, &QTableWidget::cellDoubleClicked, this, [this] { removeLinha(); });
    connect(controle<QAbstractButton>(this, QStringLiteral("Command8")), &QAbstractButton::clicked, this, [this] { recarrega(); });

    instalaTeclado(this);
    for (QWidget* w : std::initializer_list<QWidget*>{m_EE5, m_EE1, m_GR, m_CD, m_E2, m_E7, m_ET})
        w->installEventFilter(this);
    for (QLineEdit* x : std::as_const(m_X))
        x->installEventFilter(this);

    // Start of a new movement.
    m_ES->setText(QStringLiteral("0"));
    m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
    carregaListas();
    m_TL->setText(QStringLiteral("0"));
    m_nr->setText(QStringLiteral("0"));
    m_TT->setTexto(QStringLiteral("0"));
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
    m_ytu = entrada("ytu", QStringLiteral("F6 Compras"), Qt::Key_F6, [] { Janelas::abreModal(QStringLiteral("PEDIDO")); });
    entrada("erte", QStringLiteral("F7 Acertos"), Qt::Key_F7, [] { Janelas::abreModal(QStringLiteral("deve")); });
    m_dfgf = entrada("dfgf", QStringLiteral("F8 Troca"), Qt::Key_F8, [] { Janelas::abreModal(QStringLiteral("troca")); });

    QMenu* relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("hjtyu"));
    relatorios->menuAction()->setObjectName(QStringLiteral("hjtyu"));
    QAction* ent = relatorios->addAction(QStringLiteral("Relatório de entrada(s) resumido por fornecedor"));
    ent->setObjectName(QStringLiteral("sdfsdfsdf"));
    connect(ent, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Entrada); });
    QAction* sai = relatorios->addAction(QStringLiteral("Relatório de saída(s) resumido por fornecedor"));
    sai->setObjectName(QStringLiteral("ccvdfsdf"));
    connect(sai, &QAction::triggered, this, [this] { imprimeRelatorio(TipoMovimento::Saida); });

    // Stock-taking is not reached from this screen.
    QAction* balanco = barra->addAction(QStringLiteral("Balanço"));
    balanco->setObjectName(QStringLiteral("sdsds"));
    balanco->setEnabled(false);

    entrada("uyiyui", QStringLiteral("F9 Volta"), Qt::Key_F9, [this] { close(); });

    auto* f1 = new QAction(this);
    f1->setObjectName(QStringLiteral("F1"));
    f1->setShortcut(QKeySequence(Qt::Key_F1));
    f1->setShortcutContext(Qt::WindowShortcut);
    connect(f1, &QAction::triggered, this, [this] { lancaLinha(); });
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
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT DISTINCT COALESCE(E2, '') AS D FROM GRUPO ORDER BY D COLLATE PTBR"));
    while (q.next())
        m_E2->addItem(q.value(0).toString());
    m_E2->setEditText(QString());
    QSqlQuery f = Banco::sql(QStringLiteral("SELECT COALESCE(a2, '') AS N FROM CLI ORDER BY N COLLATE PTBR"));
    while (f.next())
        m_EE3->addItem(f.value(0).toString());
    m_EE3->setEditText(QString());
}

void ENTRADA::carregaGrade()
{
    QStringList cols;
    for (int n = 1; n <= 50; ++n)
        cols << QStringLiteral("A%1").arg(n);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM GRADE ORDER BY rowid LIMIT 1").arg(cols.join(QLatin1Char(','))));
    QStringList titulos{QStringLiteral("Referência")};
    const bool temGrade = q.next();
    for (int n = 1; n <= 50; ++n) {
        const QString nome = temGrade ? Banco::texto(q.value(n - 1)) : QString();
        m_A[n - 1]->setText(nome);
        titulos << nome;
    }
    titulos << QStringLiteral("Qtda.") << QStringLiteral("Custo") << QStringLiteral("Sub.Total") << QStringLiteral("Etiq.");
    m_grade->setHorizontalHeaderLabels(titulos);
    m_grade->setColumnWidth(0, twips(900));
    for (int n = 1; n <= 50; ++n)
        m_grade->setColumnWidth(n, twips(600));
    m_grade->setColumnWidth(ColQtda, twips(900));
    m_grade->setColumnWidth(ColCusto, twips(1200));
    m_grade->setColumnWidth(ColSubtotal, twips(1200));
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
    if (e->type() == QEvent::FocusIn) {
        if (o == m_EE5)
            Ampulheta::desliga();
        else if (o == m_E7)
            calculaQuantidade();
        else if (o == m_ET)
            m_ET->setEditText(QStringLiteral("SIM"));
        else if (auto* x = qobject_cast<QLineEdit*>(o); x && m_X.contains(x)) {
            QPalette p = x->palette();
            p.setColor(QPalette::Text, Qt::black);
            x->setPalette(p);
        }
    } else if (e->type() == QEvent::FocusOut) {
        // Only a move to another field of this screen counts as leaving it; a list opening or another
        // window taking the focus does not.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo == Qt::PopupFocusReason || motivo == Qt::ActiveWindowFocusReason)
            return false;
        if (o == m_EE5)
            saiTipo();
        else if (o == m_EE1)
            saiNumero();
        else if (o == m_GR)
            saiReferencia();
        else if (o == m_CD)
            saiCodigoFornecedor();
        else if (o == m_E2)
            saiDescricao();
        else if (o == m_ET)
            lancaLinha();
    }
    return QMainWindow::eventFilter(o, e);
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
    const auto proximo = Movimento::proximoNumero(tipoNaTela());
    if (proximo) {
        m_EE1->setText(*proximo);
        // A proposed number is not a loaded movement: saving must not replace what another saved there.
        m_carregado.clear();
    }
}

void ENTRADA::saiNumero()
{
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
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

    QStringList cols{QStringLiteral("E2"), QStringLiteral("E7"), QStringLiteral("E3")};
    for (int n = 1; n <= 50; ++n)
        cols << QStringLiteral("A%1").arg(n);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM GRUPO WHERE GR = ? LIMIT 1").arg(cols.join(QLatin1Char(','))),
                             {m_GR->text()});
    if (q.next()) {
        m_E2->setEditText(Banco::texto(q.value(0)));
        m_E7->setTexto(q.value(1).isNull() ? QString() : Money::fromDb(q.value(1)).toPlainString());
        m_CD->setText(Banco::texto(q.value(2)));
        for (int n = 1; n <= 50; ++n)
            if (Banco::texto(q.value(2 + n)) == QLatin1String("SIM"))
                pintaTamanho(m_X[n - 1], corDeFundoJanela());
    }
    mostraEstoqueAtual();
}

void ENTRADA::saiCodigoFornecedor()
{
    if (m_CD->text().isEmpty() || !m_GR->text().isEmpty())
        return;
    const QVariant gr = Banco::valor(QStringLiteral("SELECT GR FROM GRUPO WHERE E3 = ? ORDER BY GR LIMIT 1"), {m_CD->text()});
    if (gr.isValid())
        m_GR->setText(Banco::texto(gr));
    focaDepois(m_GR);
}

void ENTRADA::saiDescricao()
{
    if (!m_GR->text().isEmpty())
        return;
    const QVariant gr = Banco::valor(QStringLiteral("SELECT GR FROM GRUPO WHERE dobra(COALESCE(E2, '')) = dobra(?) ORDER BY GR LIMIT 1"),
                                     {m_E2->currentText()});
    if (gr.isValid()) {
        m_GR->setText(Banco::texto(gr));
        focaDepois(m_GR);
    }
}

void ENTRADA::somaTotais(double pecas, std::optional<Money> subtotal)
{
    m_nr->setText(numeroSimples(leQuantidade(m_nr->text()) + pecas));
    if (!subtotal)
        return;
    m_TL->setText((Money::parseOrZero(m_TL->text()) + *subtotal).toString());
    // A total the user cleared is left alone; otherwise it follows the lines.
    if (const auto tt = Money::parse(m_TT->texto()))
        m_TT->setTexto((*tt + *subtotal).toPlainString());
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
        const int linha = m_grade->rowCount();
        m_grade->insertRow(linha);
        m_grade->setCurrentCell(linha, 0);
        celula(m_grade, linha, 0, m_GR->text());
        for (int n = 1; n <= 50; ++n)
            celula(m_grade, linha, n, m_X[n - 1]->text());
        celula(m_grade, linha, ColQtda, m_E6->text());
        std::optional<Money> subtotal;
        if (const auto custo = Money::parse(m_E7->texto())) {
            subtotal = custo->times(quantidade);
            celula(m_grade, linha, ColCusto, custo->toString());
            celula(m_grade, linha, ColSubtotal, subtotal->toString());
        } else {
            celula(m_grade, linha, ColCusto, m_E7->texto());
            celula(m_grade, linha, ColSubtotal, QString());
        }
        somaTotais(quantidade, subtotal);
        celula(m_grade, linha, ColEtiqueta, m_ET->currentText());
    }
    m_CD->clear();
    m_E6->clear();
    m_E7->setTexto(QString());
    m_E2->setEditText(QString());
    m_GR->clear();
    ZebraGrid(m_grade);
    focaDepois(m_GR);
}

void ENTRADA::removeLinha()
{
    const int linha = m_grade->currentRow();
    if (linha < 0 || linha >= m_grade->rowCount())
        return;
    const auto subtotal = Money::parse(textoCelula(m_grade, linha, ColSubtotal));
    somaTotais(-leQuantidade(textoCelula(m_grade, linha, ColQtda)), subtotal ? std::optional<Money>(-*subtotal) : std::nullopt);
    m_grade->removeRow(linha);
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
    m_TL->setText(QStringLiteral("0"));
    m_nr->setText(QStringLiteral("0"));
    m_TT->setTexto(QStringLiteral("0"));
    m_grade->setRowCount(0);
    for (QLineEdit* x : std::as_const(m_X))
        pintaTamanho(x, Preto);
    m_carregado.clear();
    m_EE5->setEditText(QString::fromUtf8(Movimento::TextoEntrada));
    m_EE5->setFocus(Qt::OtherFocusReason);
}

void ENTRADA::grava()
{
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

    Movimento m;
    m.codigo = digitado;
    m.nome = m_EE3->currentText();
    m.data = data;
    m.documento = m_EE4->text();
    m.total = Money::parseOrZero(m_TT->texto());
    for (int linha = 0; linha < m_grade->rowCount(); ++linha) {
        Movimento::Linha l;
        l.referencia = textoCelula(m_grade, linha, 0);
        for (int n = 1; n <= 50; ++n) {
            if (textoCelula(m_grade, linha, n).isEmpty())
                celula(m_grade, linha, n, QStringLiteral("0"));
            l.tamanhos[n - 1] = leQuantidade(textoCelula(m_grade, linha, n));
        }
        // The line's quantity is always the sum of its sizes, so every stock figure agrees.
        l.qtda = Movimento::somaTamanhos(l);
        celula(m_grade, linha, ColQtda, numeroSimples(l.qtda));
        l.valor = Money::parseOrZero(textoCelula(m_grade, linha, ColCusto));
        l.etiqueta = textoCelula(m_grade, linha, ColEtiqueta);
        m.linhas.append(l);
    }

    const Movimento::Gravacao g = Movimento::grava(tipo, m, m_tipoCarregado == tipo ? m_carregado : QString());
    if (!g.ok) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_EE1->setText(g.codigo);
    m_carregado = g.codigo;
    m_tipoCarregado = tipo;
    Mensagem::aviso(QStringLiteral("Movimentação gravada com sucesso."));
    if (g.renumerado) {
        static const QRegularExpression oitoDigitos(QStringLiteral("^\\d{8}$"));
        if (!oitoDigitos.match(digitado).hasMatch())
            Mensagem::aviso(QStringLiteral("A movimentação foi gravada com o número %1.").arg(g.codigo));
        else
            Mensagem::aviso(QStringLiteral("O número %1 já pertence a outra movimentação; esta foi gravada com o número %2.")
                                .arg(digitado, g.codigo));
    }
}

void ENTRADA::recarrega()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja consultar um novo movimento?")))
        return;
    m_nr->setText(QStringLiteral("0"));
    m_TL->setText(QStringLiteral("0"));
    m_TT->setTexto(QStringLiteral("0"));
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    m_grade->setRowCount(0);
    const TipoMovimento tipo = tipoNaTela();
    const auto m = Movimento::carrega(tipo, m_EE1->text());
    if (!m) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return;
    }
    m_carregado.clear();
    if (m->linhas.isEmpty())
        return;
    m_EE3->setEditText(m->nome);
    m_EE2->setTexto(dataTela(m->data));
    m_EE4->setText(m->documento);
    m_TT->setTexto(m->total.toPlainString());
    double pecas = 0;
    Money produtos;
    for (const Movimento::Linha& l : m->linhas) {
        const int linha = m_grade->rowCount();
        m_grade->insertRow(linha);
        celula(m_grade, linha, 0, l.referencia);
        for (int n = 1; n <= 50; ++n)
            celula(m_grade, linha, n, numeroSimples(l.tamanhos[n - 1]));
        celula(m_grade, linha, ColQtda, numeroSimples(l.qtda));
        const Money subtotal = l.valor.times(l.qtda);
        celula(m_grade, linha, ColCusto, l.valor.toString());
        celula(m_grade, linha, ColSubtotal, subtotal.toString());
        celula(m_grade, linha, ColEtiqueta, l.etiqueta);
        pecas += l.qtda;
        produtos += subtotal;
    }
    m_nr->setText(numeroSimples(pecas));
    m_TL->setText(produtos.toString());
    m_carregado = m->codigo;
    m_tipoCarregado = tipo;
}

void ENTRADA::exclui()
{
    if (!Mensagem::pergunta(QStringLiteral("Deseja realmente apagar está entrada?")))
        return;
    m_EE1->setText(Movimento::formataNumero(m_EE1->text()));
    if (!Movimento::apaga(tipoNaTela(), m_EE1->text()))
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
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
