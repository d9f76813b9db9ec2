#include "common/formulario.h"
#include "common/janelas.h"
#include "common/teclado.h"
#include "fixture.h"
#include "sales/itensvenda.h"
#include "stockquery/consulta.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/registro.h"
#include "stockquery/saldoestoque.h"
#include "stockquery/verestoque.h"
#include "testkit/ambiente.h"
#include "testkit/lojaocupada.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

class TstConsulta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void abre();
    void filtroDescricao_data();
    void filtroDescricao();
    void filtroGrupo();
    void estoqueDaReferencia();
    void referenciaNaoCadastrada_data();
    void referenciaNaoCadastrada();
    void cliqueNaLista();
    void enterNoCampoReferencia();
    void ordemDoFoco();
    void produtoEscreveReferencia();
    void voltaEReabre();
    void verEstoque();
    void janelaDoEstoquePorTamanho();
    void etiquetaDigitada_data();
    void etiquetaDigitada();
    void leituraDeCodigos_data();
    void leituraDeCodigos();
    void digitadoAMao();
};

namespace {

void loja()
{
    grade();
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), QStringLiteral("CAMISAS"), {2, 3});
    referencia(QStringLiteral("0002"), QStringLiteral("calça jeans"), QStringLiteral("CALÇAS"), {2});
    referencia(QStringLiteral("0003"), QStringLiteral("ÉCHARPE"), QStringLiteral("ACESSÓRIOS"));
    referencia(QStringLiteral("0004"), QStringLiteral("ECHARPE LISA"), QStringLiteral("ACESSÓRIOS"));
    referencia(QStringLiteral("0005"), QStringLiteral("50% OFF CAMISETA"), QStringLiteral("CAMISETAS"));
    referencia(QStringLiteral("0006"), QStringLiteral("500 CAMISETA"), QStringLiteral("CAMISETAS"));
    referencia(QStringLiteral("0007"), QStringLiteral("A_B"), QStringLiteral("CAMISAS"));
    referencia(QStringLiteral("0008"), QStringLiteral("AXB"), QStringLiteral("CAMISAS"));
    for (const char* g : {"CAMISAS", "CALÇAS", "ACESSÓRIOS", "CAMISETAS"})
        QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPOLISTA (A1) VALUES (?)"), {QString::fromUtf8(g)}));
    // 0001: size 1 is not offered any more but holds 2; size 2 holds 5; size 3 sold out; size 4 oversold.
    entrada(QStringLiteral("0001"), {{1, 2}, {2, 5}, {3, 1}});
    venda(QStringLiteral("0001"), {{3, 1}});
    saida(QStringLiteral("0001"), {{4, 1}});
}

QWidget* consulta()
{
    QWidget* w = Janelas::abre(QStringLiteral("CONSULTA"));
    processa();
    return w;
}

QStringList referencias(QWidget* w)
{
    auto* lista = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
    QStringList r;
    for (int i = 0; i < lista->rowCount(); ++i)
        r << lista->item(i, 0)->text();
    return r;
}

QStringList grade(QWidget* w)
{
    auto* g = controle<QTableWidget>(w, QStringLiteral("Grid1"));
    QStringList r;
    for (int i = 0; i < g->rowCount(); ++i)
        r << g->item(i, 0)->text() + QLatin1Char('=') + g->item(i, 1)->text();
    return r;
}

QPushButton* botao(QWidget* w, const char* nome)
{
    return controle<QPushButton>(w, QString::fromLatin1(nome));
}

} // namespace

void TstConsulta::initTestCase()
{
    consultaestoque::registraJanelas();
    // As at start-up: the stock subtracts what was sold.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
}

void TstConsulta::abre()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    QCOMPARE(w->windowTitle(), QStringLiteral("CONSULTA"));
    // Ordered by description the store's way: digits first, case ignored, "É" beside "E".
    QCOMPARE(referencias(w), (QStringList{"0005", "0006", "0007", "0008", "0002", "0001", "0003", "0004"}));
    QCOMPARE(texto(w, "GR"), QString());
    QCOMPARE(texto(w, "ES"), QString());
    QCOMPARE(grade(w), QStringList{});
    QCOMPARE(texto(w, "A2"), QStringLiteral("P"));
    QCOMPARE(controle<QComboBox>(w, QStringLiteral("E1"))->count(), 4);
    // Stock by group is not built yet: its button waits for it.
    QVERIFY(!botao(w, "Command1")->isEnabled());
    QCOMPARE(botao(w, "Command1")->text(), QStringLiteral("> ESTOQUE POR GRUPOS"));
}

void TstConsulta::filtroDescricao_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("início, qualquer caixa") << "ca" << QStringList{"0002", "0001"};
    QTest::newRow("acento em minúscula") << "éch" << QStringList{"0003"};
    QTest::newRow("acento conta") << "ech" << QStringList{"0004"};
    QTest::newRow("% literal") << "50%" << QStringList{"0005"};
    QTest::newRow("_ literal") << "a_" << QStringList{"0007"};
    QTest::newRow("aspa") << "d'a" << QStringList{};
}

void TstConsulta::filtroDescricao()
{
    QFETCH(QString, digitado);
    QFETCH(QStringList, esperado);
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    auto* e2 = controle<QComboBox>(w, QStringLiteral("E2"));
    // Typed in one go, as a paste would (the test keyboard has no accented keys).
    foca(e2);
    e2->lineEdit()->insert(digitado);
    QCOMPARE(referencias(w), esperado);
    // Deleting the text lists every reference again.
    foca(e2);
    e2->lineEdit()->selectAll();
    QTest::keyClick(e2, Qt::Key_Backspace);
    QCOMPARE(referencias(w).size(), 8);
}

void TstConsulta::filtroGrupo()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    auto* e1 = controle<QComboBox>(w, QStringLiteral("E1"));
    e1->setEditText(QStringLiteral("camis"));
    QCOMPARE(referencias(w).size(), 8);
    clica(botao(w, "Command4"));
    // Groups beginning with the text, ordered by description.
    QCOMPARE(referencias(w), (QStringList{"0005", "0006", "0007", "0008", "0001"}));
    // The description filter replaces the group filter, never narrows it further.
    digita(controle<QComboBox>(w, QStringLiteral("E2")), QStringLiteral("e"));
    QCOMPARE(referencias(w), (QStringList{"0004"}));
}

void TstConsulta::estoqueDaReferencia()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    controle<QComboBox>(w, QStringLiteral("GR"))->setEditText(QStringLiteral("1"));
    for (int vez = 0; vez < 2; ++vez) {
        clica(botao(w, "Command6"));
        QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
        QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISA"));
        // Every size holding stock, offered or not, and negatives, which lower the total.
        QCOMPARE(grade(w), (QStringList{"T1=2", "P=5", "G=-1"}));
        QCOMPARE(texto(w, "ES"), QStringLiteral("6"));
        // The description shown narrows the list to it.
        QCOMPARE(referencias(w), QStringList{"0001"});
    }
}

// A reference not in the register, typed or scanned after a product was shown: named on the line, and
// nothing of the product before stays in sight, neither its description nor the list narrowed to it.
void TstConsulta::referenciaNaoCadastrada_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("lido");
    QTest::newRow("digitada") << "12'3" << false;
    QTest::newRow("lida pelo leitor") << "999901" << true;
}

void TstConsulta::referenciaNaoCadastrada()
{
    QFETCH(QString, codigo);
    QFETCH(bool, lido);
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    const QStringList todas = referencias(w);
    controle<QComboBox>(w, QStringLiteral("GR"))->setEditText(QStringLiteral("0001"));
    clica(botao(w, "Command6"));
    QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISA"));
    QCOMPARE(referencias(w), QStringList{"0001"});
    if (lido) {
        foca(controle(w, "GR"));
        enfileiraTeclas(codigo + QLatin1Char('\n'));
        esperaTeclas();
    } else {
        controle<QComboBox>(w, QStringLiteral("GR"))->setEditText(codigo);
        clica(botao(w, "Command6"));
    }
    // A label shows its reference.
    QCOMPARE(texto(w, "GR"), lido ? codigo.left(4) : codigo);
    QCOMPARE(grade(w), QStringList{});
    // No stock of 0 shown for a reference that is not there: it is named on the line instead of a box.
    QCOMPARE(texto(w, "ES"), QString());
    QCOMPARE(texto(w, "Recusa"), QStringLiteral("Referência não cadastrada: %1.").arg(codigo));
    QCOMPARE(texto(w, "E2"), QString());
    QCOMPARE(referencias(w), todas);
    QCOMPARE(amb.pedidos().size(), 0);
}

void TstConsulta::cliqueNaLista()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    auto* lista = controle<QTableWidget>(w, QStringLiteral("DBGrid1"));
    auto* gr = controle<QComboBox>(w, QStringLiteral("GR"));
    // The row clicked gives its reference and its stock per size at once; the list stays as it was.
    const QStringList todas = referencias(w);
    const QRect celula = lista->visualItemRect(lista->item(int(todas.indexOf(QStringLiteral("0001"))), 1));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, celula.center());
    processa();
    QCOMPARE(gr->currentText(), QStringLiteral("0001"));
    QVERIFY(gr->hasFocus() || gr->lineEdit()->hasFocus());
    QCOMPARE(grade(w), (QStringList{"T1=2", "P=5", "G=-1"}));
    QCOMPARE(texto(w, "ES"), QStringLiteral("6"));
    QCOMPARE(referencias(w), todas);
    // Enter on a row takes its reference as the click does.
    foca(lista);
    lista->setCurrentCell(int(todas.indexOf(QStringLiteral("0007"))), 1);
    QTest::keyClick(lista, Qt::Key_Return);
    processa();
    QCOMPARE(gr->currentText(), QStringLiteral("0007"));
    QVERIFY(gr->hasFocus() || gr->lineEdit()->hasFocus());
    QCOMPARE(grade(w), QStringList{});
    QCOMPARE(texto(w, "ES"), QStringLiteral("0"));
    gr->setEditText(QStringLiteral("0006"));
    // A click on an empty list leaves the reference as it is.
    digita(controle<QComboBox>(w, QStringLiteral("E2")), QStringLiteral("zzz"));
    QCOMPARE(lista->rowCount(), 0);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    processa();
    QCOMPARE(gr->currentText(), QStringLiteral("0006"));
}

void TstConsulta::enterNoCampoReferencia()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    auto* gr = controle<QComboBox>(w, QStringLiteral("GR"));
    digita(gr, QStringLiteral("1"));
    enter(gr->lineEdit());
    // Enter stays in the field and shows the reference's stock, as the button beside it does.
    QVERIFY(gr->lineEdit()->hasFocus());
    QCOMPARE(gr->currentText(), QStringLiteral("0001"));
    QCOMPARE(grade(w), (QStringList{"T1=2", "P=5", "G=-1"}));
    QCOMPARE(texto(w, "ES"), QStringLiteral("6"));
}

void TstConsulta::ordemDoFoco()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    // Enter in the description goes on to the group, and from the group to the size grid.
    auto* e2 = controle<QComboBox>(w, QStringLiteral("E2"));
    foca(e2);
    enter(e2->lineEdit());
    processa();
    auto* e1 = controle<QComboBox>(w, QStringLiteral("E1"));
    QVERIFY(e1->hasFocus() || e1->lineEdit()->hasFocus());
    // The group box takes no focus colour; the description box does.
    QVERIFY(e1->palette().color(QPalette::Base) != CorFoco);
    QVERIFY(e1->lineEdit()->palette().color(QPalette::Base) != CorFoco);
    foca(e2);
    QCOMPARE(e2->lineEdit()->palette().color(QPalette::Base), CorFoco);
    foca(e1);
    enter(e1->lineEdit());
    processa();
    QVERIFY(controle(w, QStringLiteral("Grid1"))->hasFocus());
    // Tab goes on in the screen's order: the product list, the small buttons, "> VOLTA" and back to GR
    // ("> ESTOQUE POR GRUPOS", disabled, takes no focus).
    QStringList ordem;
    QWidget* f = controle(w, QStringLiteral("Grid1"));
    for (int i = 0; i < 5; ++i) {
        f = f->nextInFocusChain();
        while (!(f->focusPolicy() & Qt::TabFocus) || !f->isVisibleTo(w) || !f->isEnabled() ||
               f->objectName().isEmpty() || f->objectName().startsWith(QLatin1String("qt_")))
            f = f->nextInFocusChain();
        ordem << f->objectName();
    }
    QCOMPARE(ordem, (QStringList{"DBGrid1", "Command6", "Command4", "Command5", "GR"}));

    // Tab leaves a grid that holds rows for the next control: it never walks the grid cell by cell,
    // which would keep the keyboard in a list of thousands of references.
    controle<QComboBox>(w, QStringLiteral("GR"))->setEditText(QStringLiteral("0001"));
    clica(botao(w, "Command6"));
    QVERIFY(controle<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount() > 1);
    foca(controle(w, QStringLiteral("Grid1")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("DBGrid1")));
    controle<QComboBox>(w, QStringLiteral("E2"))->setEditText(QString());
    QVERIFY(controle<QTableWidget>(w, QStringLiteral("DBGrid1"))->rowCount() > 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("Command6")));
}

void TstConsulta::produtoEscreveReferencia()
{
    Ambiente amb;
    loja();
    // The product screen hands its reference over before the window is shown, and no stock is computed.
    CONSULTA::abreComReferencia(QStringLiteral("0001"));
    processa();
    QWidget* w = Janelas::existente(QStringLiteral("CONSULTA"));
    QVERIFY(w && w->isVisible());
    QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
    QCOMPARE(grade(w), QStringList{});
    QCOMPARE(texto(w, "ES"), QString());
}

void TstConsulta::voltaEReabre()
{
    Ambiente amb;
    loja();
    QPointer<QWidget> w = consulta();
    clica(botao(w, "Command5"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO GRUPOLISTA (A1) VALUES ('MEIAS')")));
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRADE SET A2 = 'PP'")));
    QWidget* outra = consulta();
    QCOMPARE(controle<QComboBox>(outra, QStringLiteral("E1"))->count(), 5);
    QCOMPARE(texto(outra, "A2"), QStringLiteral("PP"));
}

void TstConsulta::verEstoque()
{
    Ambiente amb;
    loja();
    QComboBox codigo;
    codigo.setEditable(true);
    const QStringList nomes = nomesTamanhos().value();

    // An empty code only gives the focus back; no window.
    VerEstoque(&codigo, nomes);
    QVERIFY(!Janelas::existente(QStringLiteral("PSEST")));

    codigo.setEditText(QStringLiteral("000104"));
    VerEstoque(&codigo, nomes);
    QWidget* psest = Janelas::existente(QStringLiteral("PSEST"));
    QVERIFY(psest && psest->isVisible());
    // Offered sizes only (2 and 3), zero included, whatever size the code names.
    QCOMPARE(grade(psest), (QStringList{"P=5", "M=0"}));

    codigo.setEditText(QStringLiteral("0002"));
    VerEstoque(&codigo, nomes);
    QCOMPARE(grade(psest), (QStringList{"P=0"}));

    codigo.setEditText(QStringLiteral("9999"));
    VerEstoque(&codigo, nomes);
    QVERIFY(psest->isVisible());
    QCOMPARE(grade(psest), QStringList{});

    // An empty code leaves an open window and its lines alone.
    codigo.setEditText(QStringLiteral("0001"));
    VerEstoque(&codigo, nomes);
    codigo.setEditText(QString());
    VerEstoque(&codigo, nomes);
    QCOMPARE(grade(psest), (QStringList{"P=5", "M=0"}));
}

// The sale screen hands a code over; the window of the stock per size shows it and closes on Enter.
void TstConsulta::janelaDoEstoquePorTamanho()
{
    Ambiente amb;
    loja();
    mostraEstoquePorTamanho(QString());
    QVERIFY(!Janelas::existente(QStringLiteral("PSEST")));
    mostraEstoquePorTamanho(QStringLiteral("0001"));
    QWidget* w = Janelas::existente(QStringLiteral("PSEST"));
    QVERIFY(w && w->isVisible());
    processa();
    QCOMPARE(w->windowTitle(), QStringLiteral("Estoque"));
    QVERIFY(!w->isModal());
    auto* g = controle<QTableWidget>(w, QStringLiteral("Grid1"));
    QCOMPARE(g->columnCount(), 2);
    QCOMPARE(grade(w), (QStringList{"P=5", "M=0"}));
    QVERIFY(g->horizontalHeaderItem(0)->text().startsWith(QStringLiteral("GRADE")));
    QVERIFY(g->horizontalHeaderItem(1)->text().startsWith(QStringLiteral("ESTOQUE")));
    QCOMPARE(QApplication::focusWidget(), controle(w, QStringLiteral("Command1")));
    QCOMPARE(botao(w, "Command1")->text(), QStringLiteral("&FECHA (ENTER)"));
    // Enter right after it opens closes it.
    enter(controle(w, QStringLiteral("Command1")));
    QVERIFY(!Janelas::existente(QStringLiteral("PSEST")));
}

// A label typed where the reference is asked for is its reference and its size: the stock of that
// reference with the size picked out, never the stock of another reference; what is no code is named.
void TstConsulta::etiquetaDigitada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<QString>("estoque");
    QTest::addColumn<QString>("tamanho");
    QTest::addColumn<QString>("recusa");
    QTest::newRow("etiqueta") << "000102"
                              << "0001"
                              << "6"
                              << "P"
                              << "";
    QTest::newRow("referência curta") << "1"
                                      << "0001"
                                      << "6"
                                      << ""
                                      << "";
    QTest::newRow("etiqueta de referência desconhecida") << "999901"
                                                         << "9999"
                                                         << ""
                                                         << ""
                                                         << "Referência não cadastrada: 999901.";
    QTest::newRow("tamanho 51") << "000151"
                                << "000151"
                                << ""
                                << ""
                                << "Tamanho inválido: 000151 (o tamanho vai de 01 a 50).";
    QTest::newRow("cinco dígitos") << "10101"
                                   << "10101"
                                   << ""
                                   << ""
                                   << "Código 10101 inválido: digite a referência (quatro dígitos) ou os seis dígitos "
                                      "da etiqueta.";
}

void TstConsulta::etiquetaDigitada()
{
    QFETCH(QString, digitado);
    QFETCH(QString, referencia);
    QFETCH(QString, estoque);
    QFETCH(QString, tamanho);
    QFETCH(QString, recusa);
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    controle<QComboBox>(w, QStringLiteral("GR"))->setEditText(digitado);
    clica(botao(w, "Command6"));
    QCOMPARE(texto(w, "GR"), referencia);
    QCOMPARE(texto(w, "ES"), estoque);
    QCOMPARE(texto(w, "Recusa"), recusa);
    auto* g = controle<QTableWidget>(w, QStringLiteral("Grid1"));
    QCOMPARE(g->currentItem() && !tamanho.isEmpty() ? g->item(g->currentRow(), 0)->text() : QString(), tamanho);
    QCOMPARE(amb.pedidos().size(), 0);
}

// A scanned label is the reference asked for, whatever has the focus: its stock at once, the unknown code
// named on the line; no filter field takes a code, no button is pressed, no row of the list is chosen.
void TstConsulta::leituraDeCodigos_data()
{
    QTest::addColumn<QString>("foco");
    QTest::addColumn<bool>("ocupada"); // another terminal holds the store's write lock throughout
    for (const char* c : {"GR", "E2", "E1", "DBGrid1", "Grid1", "Command6", "Command4", "Command1", "Command5"})
        QTest::newRow(c) << c << false;
    QTest::newRow("loja ocupada por outro terminal") << "GR" << true;
}

void TstConsulta::leituraDeCodigos()
{
    QFETCH(QString, foco);
    QFETCH(bool, ocupada);
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    foca(controle(w, foco));
    std::optional<teste::LojaOcupada> outra;
    if (ocupada) {
        outra.emplace(-1);
        QVERIFY(outra->ok());
    }
    enfileiraTeclas(QStringLiteral("000103\n999901\n000102\n"));
    esperaTeclas();
    QVERIFY(w->isVisible());
    QVERIFY(!Janelas::existente(QStringLiteral("GRUPOS")));
    QCOMPARE(amb.pedidos().size(), 0);
    QCOMPARE(texto(w, "GR"), QStringLiteral("0001"));
    QCOMPARE(texto(w, "ES"), QStringLiteral("6"));
    QCOMPARE(texto(w, "E2"), QStringLiteral("CAMISA"));
    QVERIFY(texto(w, "E1").isEmpty());
    QCOMPARE(texto(w, "Recusa"), QStringLiteral("Referência não cadastrada: 999901."));
    auto* g = controle<QTableWidget>(w, QStringLiteral("Grid1"));
    QVERIFY(g->currentItem());
    QCOMPARE(g->item(g->currentRow(), 0)->text(), QStringLiteral("P"));
}

// Typed by hand, a person's pace, the reference and the description filter take their keys as ever.
void TstConsulta::digitadoAMao()
{
    Ambiente amb;
    loja();
    QWidget* w = consulta();
    auto* e2 = controle<QComboBox>(w, QStringLiteral("E2"));
    foca(e2);
    digitaAMao(QStringLiteral("ECH"), 120);
    esperaTeclas();
    QCOMPARE(e2->currentText().left(3), QStringLiteral("ECH"));
    QCOMPARE(referencias(w), QStringList{"0004"});
    auto* gr = controle<QComboBox>(w, QStringLiteral("GR"));
    foca(gr);
    gr->setEditText(QString());
    digitaAMao(QStringLiteral("1"), 80);
    esperaTeclas();
    QCOMPARE(gr->currentText(), QStringLiteral("1"));
    clica(botao(w, "Command6"));
    QCOMPARE(texto(w, "ES"), QStringLiteral("6"));
}

QTEST_MAIN(TstConsulta)
#include "tst_consulta.moc"
