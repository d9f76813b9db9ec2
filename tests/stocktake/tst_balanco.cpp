#include "common/banco.h"
#include "common/codigoquantidade.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/limitepecas.h"
#include "common/textospadrao.h"
#include "sales/itensvenda.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "stocktake/contagemestoque.h"
#include "stocktake/registro.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/filateclas.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Reference 0101 comes in size 3 ("M") with 10 pieces in; reference 0001 has moved nothing; reference
// 0002 has sold 4 in size 1 and taken 1 out there, with nothing in.
void loja()
{
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {3})
        .referencia(QStringLiteral("0001"), QStringLiteral("MEIA"), {1})
        .referencia(QStringLiteral("0002"), QStringLiteral("BONÉ"), {1})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0101"), {{3, 10}})
        .movimento(QStringLiteral("VENDA"), QStringLiteral("00000001"), QStringLiteral("0002"), {{1, 4}})
        .movimento(QStringLiteral("SAI"), QStringLiteral("00000001"), QStringLiteral("0002"), {{1, 1}});
}

QWidget* abre()
{
    QWidget* w = Janelas::abre(QStringLiteral("balanco"));
    processa();
    return w;
}

// The clerk's cycle: the code, Enter, the count, Enter.
void conta(QWidget* w, const QString& codigo, const QString& quantidade)
{
    auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
    gr->clear();
    digita(gr, codigo);
    enter(gr);
    auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
    if (!quantidade.isEmpty())
        digita(e7, quantidade);
    enter(e7);
    processa();
}

QList<QStringList> tabela()
{
    QList<QStringList> r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT a1, a2, a3, a4, a5 FROM bala ORDER BY rowid"));
    while (q.next())
        r.append({Banco::texto(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)),
                  Banco::texto(q.value(3)), Banco::texto(q.value(4))});
    return r;
}

QList<QStringList> grade(QWidget* w)
{
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    QList<QStringList> r;
    for (int l = 0; l < g->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < g->columnCount(); ++c)
            linha << (g->item(l, c) ? g->item(l, c)->text() : QString());
        r.append(linha);
    }
    return r;
}

void guarda(const QStringList& a)
{
    Loja::insere(QStringLiteral("bala"),
                 // clang-format off
                 {{QStringLiteral("a1"), a.value(0)},
                  {QStringLiteral("a2"), a.value(1)},
                  {QStringLiteral("a3"), a.value(2).isNull() ? QVariant() : QVariant(a.value(2))},
                  {QStringLiteral("a4"), a.value(3)},
                  {QStringLiteral("a5"), a.value(4)}});
}
// clang-format on

} // namespace

class TstBalanco : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        balancoestoque::registraJanelas();
        estoque::registraJanelas();
        // As at start-up: the stock subtracts what was sold.
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    }

    // The movement screen's "Balanço" entry opens the stock-taking window over it.
    void abreDaMovimentacao()
    {
        teste::Ambiente amb;
        QWidget* entrada = Janelas::abre(QStringLiteral("ENTRADA"));
        QAction* balanco = entrada->findChild<QAction*>(QStringLiteral("sdsds"));
        QVERIFY(balanco);
        QVERIFY(balanco->isEnabled());
        balanco->trigger();
        teste::processa();
        QWidget* b = Janelas::existente(QStringLiteral("balanco"));
        QVERIFY(b && b->isVisible());
        Janelas::fechaTodas();
    }

    void normalizaCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::newRow("três dígitos") << "101"
                                      << "000101";
        QTest::newRow("referência só") << "0101"
                                       << "000101";
        QTest::newRow("cinco dígitos") << "10103"
                                       << "010103";
        QTest::newRow("seis") << "010103"
                              << "010103";
        // Refused as it was read, never cut to six.
        QTest::newRow("sete ficam") << "0101031"
                                    << "0101031";
        QTest::newRow("brancos em volta") << " 101 "
                                          << "000101";
        QTest::newRow("letras ficam") << "01A103"
                                      << "01A103";
        QTest::newRow("vazio") << ""
                               << "";
    }
    void normalizaCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QCOMPARE(CodigoQuantidade::codigoDe(digitado), codigo);
    }

    void abreComALista()
    {
        Ambiente amb;
        loja();
        guarda({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("2"), QStringLiteral(">010103-CAMISA LISA"),
                QStringLiteral("M")});
        guarda({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral(">000101-MEIA"),
                QStringLiteral("T1")});
        QWidget* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Balanço de estoque"));
        QCOMPARE(grade(w), tabela());
        QCOMPARE(grade(w).size(), 2);
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(g->horizontalHeaderItem(3)->text(), QStringLiteral("DESCRIÇÃO"));
        QCOMPARE(focado(), QStringLiteral("GR"));
        for (const char* campo : {"GR", "E7", "ES", "PR", "TP"})
            QVERIFY(texto(w, QLatin1String(campo)).isEmpty());
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("M"));
    }

    void consultaOCodigo_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("tamanho");
        QTest::addColumn<QString>("estoque");
        QTest::newRow("tamanho do produto") << "10103"
                                            << "010103"
                                            << "CAMISA LISA"
                                            << "M"
                                            << "10";
        // The size need not be one the reference is offered in: stock is stock.
        QTest::newRow("tamanho não oferecido") << "010101"
                                               << "010101"
                                               << "CAMISA LISA"
                                               << "T1"
                                               << "0";
        QTest::newRow("sem movimento") << "101"
                                       << "000101"
                                       << "MEIA"
                                       << "T1"
                                       << "0";
        QTest::newRow("negativo") << "201"
                                  << "000201"
                                  << "BONÉ"
                                  << "T1"
                                  << "-5";
        // A seventh character is no part of any label: the code is refused, never read as its first six.
        QTest::newRow("sete dígitos recusados") << "0101039"
                                                << "0101039"
                                                << ""
                                                << ""
                                                << "";
        QTest::newRow("tamanho 00") << "010100"
                                    << "010100"
                                    << "CAMISA LISA"
                                    << ""
                                    << "";
        QTest::newRow("tamanho 51") << "010151"
                                    << "010151"
                                    << "CAMISA LISA"
                                    << ""
                                    << "";
        QTest::newRow("referência desconhecida") << "999901"
                                                 << "999901"
                                                 << ""
                                                 << ""
                                                 << "";
    }
    void consultaOCodigo()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, codigo);
        QFETCH(QString, produto);
        QFETCH(QString, tamanho);
        QFETCH(QString, estoque);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        // A product looked up before leaves nothing behind.
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        digita(gr, QStringLiteral("201"));
        enter(gr);
        QCOMPARE(texto(w, QStringLiteral("ES")), QStringLiteral("-5"));
        gr->clear();
        digita(gr, digitado);
        enter(gr);
        QCOMPARE(gr->text(), codigo);
        QCOMPARE(texto(w, QStringLiteral("PR")), produto);
        QCOMPARE(texto(w, QStringLiteral("TP")), tamanho);
        QCOMPARE(texto(w, QStringLiteral("ES")), estoque);
        // A code that names no product or size keeps the clerk on it, named on the line.
        QCOMPARE(focado(), tamanho.isEmpty() ? QStringLiteral("GR") : QStringLiteral("E7"));
        QCOMPARE(texto(w, QStringLiteral("Recusa")).isEmpty(), !tamanho.isEmpty());
        QVERIFY(amb.textos().isEmpty());
    }

    void adicionaAContagem_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QStringList>("linha");
        QTest::newRow("faltam dois") << "10103"
                                     << "8" << QStringList{"8", "10", "2", ">010103-CAMISA LISA", "M"};
        QTest::newRow("confere") << "10103"
                                 << "10" << QStringList{"10", "10", "0", ">010103-CAMISA LISA", "M"};
        QTest::newRow("sobram três") << "101"
                                     << "3" << QStringList{"3", "0", "-3", ">000101-MEIA", "T1"};
        QTest::newRow("estoque negativo") << "201"
                                          << "0" << QStringList{"0", "-5", "-5", ">000201-BONÉ", "T1"};
        QTest::newRow("nove dígitos") << "101"
                                      << "999999999"
                                      << QStringList{"999999999", "0", "-999999999", ">000101-MEIA", "T1"};
    }
    void adicionaAContagem()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, quantidade);
        QFETCH(QStringList, linha);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        // A count above 9.999 is asked about, and the clerk confirms it; a smaller one goes in without a word.
        const bool grande = quantidade.toLongLong() > LimitePecas::Padrao;
        const QStringList perguntas =
            grande ? QStringList{LimitePecas::pergunta(quantidade.toLongLong(), LimitePecas::Padrao)} : QStringList();
        if (grande)
            amb.respondeSim();
        conta(w, codigo, quantidade);
        QCOMPARE(amb.textos(), perguntas);
        QCOMPARE(tabela(), QList<QStringList>{linha});
        QCOMPARE(grade(w), QList<QStringList>{linha});
        for (const char* campo : {"GR", "E7", "ES", "PR", "TP"})
            QVERIFY2(texto(w, QLatin1String(campo)).isEmpty(), campo);
        QCOMPARE(focado(), QStringLiteral("GR"));

        // The same code counted again is a second line.
        if (grande)
            amb.respondeSim();
        conta(w, codigo, quantidade);
        QCOMPARE(tabela(), (QList<QStringList>{linha, linha}));
        QCOMPARE(grade(w).size(), 2);
    }

    // A count is only taken for a product and size the records know: never under the figures of the
    // product looked up before. The code is named on the window's line (a box would take the next code a
    // scanner sends), and the refused count is not left behind for the next code.
    void recusaContagemSemProduto_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("referência desconhecida") << "999901"
                                                 << "Referência não cadastrada: 999901.";
        QTest::newRow("código curto") << "A"
                                      << "Referência não cadastrada: A.";
        QTest::newRow("tamanho 00") << "010100"
                                    << "Tamanho inválido: 010100 (o tamanho vai de 01 a 50).";
        QTest::newRow("tamanho 51") << "010151"
                                    << "Tamanho inválido: 010151 (o tamanho vai de 01 a 50).";
        const QString longo =
            QStringLiteral("Código %1 inválido: a etiqueta tem seis dígitos, a referência e o tamanho.");
        QTest::newRow("longo") << QString(40, QLatin1Char('9')) << longo.arg(QString(12, QLatin1Char('9')));
        QTest::newRow("sete dígitos") << "0101031" << longo.arg(QStringLiteral("0101031"));
        QTest::newRow("oito dígitos") << "01010312" << longo.arg(QStringLiteral("01010312"));
        QTest::newRow("sétimo em letra") << "010103X" << longo.arg(QStringLiteral("010103X"));
    }
    void recusaContagemSemProduto()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, mensagem);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        digita(gr, QStringLiteral("10103"));
        enter(gr);
        QCOMPARE(texto(w, QStringLiteral("ES")), QStringLiteral("10"));
        conta(w, codigo, QStringLiteral("4"));
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(texto(w, QStringLiteral("Recusa")), mensagem);
        QVERIFY(texto(w, QStringLiteral("E7")).isEmpty());
        QVERIFY(tabela().isEmpty());
        QVERIFY(grade(w).isEmpty());
        QCOMPARE(focado(), QStringLiteral("GR"));
        // The next code counts as usual and clears the line.
        conta(w, QStringLiteral("010103"), QStringLiteral("8"));
        QCOMPARE(tabela().size(), 1);
        QVERIFY(texto(w, QStringLiteral("Recusa")).isEmpty());
    }

    // A count goes in as typed, never cut to its digits: what is no whole number of pieces stays in sight for
    // the line to refuse it.
    void quantidadeAVista()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        digita(e7, QStringLiteral("1a2,-x3"));
        QCOMPARE(e7->text(), QStringLiteral("1a2,-x3"));
        e7->clear();
        digita(e7, QString(10, QLatin1Char('7')));
        QCOMPARE(e7->text(), QString(10, QLatin1Char('7')));
    }

    void saiComCamposIncompletos()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        // Both empty: back to the code.
        foca(e7);
        enter(e7);
        QCOMPARE(focado(), QStringLiteral("GR"));
        // A code without a count adds nothing and the focus goes on.
        digita(gr, QStringLiteral("10103"));
        enter(gr);
        enter(e7);
        QCOMPARE(focado(), QStringLiteral("Grid1"));
        QVERIFY(tabela().isEmpty());
        // A count without a code adds nothing.
        gr->clear();
        digita(e7, QStringLiteral("5"));
        enter(e7);
        QVERIFY(tabela().isEmpty());
        QVERIFY(amb.textos().isEmpty());
    }

    // Tab walks the window in its order, the list and the buttons included, even with nothing typed; Shift+Tab
    // walks it back.
    void ordemDoTab()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        const QStringList ordem{QStringLiteral("GR"),       QStringLiteral("E7"),       QStringLiteral("Grid1"),
                                QStringLiteral("Command1"), QStringLiteral("Command2"), QStringLiteral("Command3"),
                                QStringLiteral("Command4")};
        foca(acha(w, ordem.first()));
        QStringList adiante{focado()};
        for (int i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            processa();
            adiante << focado();
        }
        QCOMPARE(adiante, ordem);
        QStringList atras{focado()};
        for (int i = 1; i < ordem.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            processa();
            atras.prepend(focado());
        }
        QCOMPARE(atras, ordem);
        QVERIFY(tabela().isEmpty());
    }

    void reabreComAMesmaLista()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        conta(w, QStringLiteral("10103"), QStringLiteral("8"));
        conta(w, QStringLiteral("101"), QStringLiteral("1"));
        conta(w, QStringLiteral("201"), QStringLiteral("2"));
        const QList<QStringList> antes = grade(w);
        clica(acha<QPushButton>(w, QStringLiteral("Command4")));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Janelas::existente(QStringLiteral("balanco")));
        w = abre();
        QCOMPARE(grade(w), antes);
        QCOMPARE(antes.size(), 3);
    }

    void apagaTabela()
    {
        Ambiente amb;
        loja();
        for (int i = 0; i < 30; ++i)
            guarda({QString::number(i), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(">000101-MEIA"),
                    QStringLiteral("T1")});
        QWidget* w = abre();
        QCOMPARE(grade(w).size(), 30);
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QVERIFY(tabela().isEmpty());
        QVERIFY(grade(w).isEmpty());
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QVERIFY(grade(w).isEmpty());
        QVERIFY(amb.textos().isEmpty());
    }

    void apagaSaldoZero()
    {
        Ambiente amb;
        loja();
        const QStringList zero{"1", "1", "0", ">1", "T1"};
        const QStringList tres{"1", "4", "3", ">2", "T1"};
        const QStringList menosDois{"3", "1", "-2", ">3", "T1"};
        const QStringList vazio{"3", "3", "", ">4", "T1"};
        const QStringList nulo{"3", "3", QString(), ">5", "T1"};
        const QStringList zeroComBranco{"3", "3", "0 ", ">6", "T1"};
        for (const QStringList& l : {zero, tres, zero, menosDois, vazio, nulo, zeroComBranco})
            guarda(l);
        QWidget* w = abre();
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        const QList<QStringList> ficam{tres, menosDois, vazio, {"3", "3", "", ">5", "T1"}, zeroComBranco};
        QCOMPARE(tabela(), ficam);
        QCOMPARE(grade(w), ficam);
        // Nothing left to remove: the same lines again.
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(grade(w), ficam);
        QVERIFY(amb.textos().isEmpty());
    }

    // Leaving the count for a button stores it first; the button then sees it like any other line.
    void botaoDepoisDaContagem()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        digita(gr, QStringLiteral("10103"));
        enter(gr);
        digita(acha<QLineEdit>(w, QStringLiteral("E7")), QStringLiteral("10"));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QVERIFY(tabela().isEmpty());
        QVERIFY(grade(w).isEmpty());

        digita(gr, QStringLiteral("10103"));
        enter(gr);
        digita(acha<QLineEdit>(w, QStringLiteral("E7")), QStringLiteral("7"));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(tabela().size(), 1);
        QCOMPARE(tabela().constFirst().value(2), QStringLiteral("3"));
    }

    // A count list that cannot be written keeps nothing on the screen that is not stored.
    void listaQueFalha()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE bala")));
        conta(w, QStringLiteral("10103"), QStringLiteral("8"));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        QVERIFY(grade(w).isEmpty());
        QCOMPARE(acha<QLineEdit>(w, QStringLiteral("E7"))->text(), QStringLiteral("8"));
        amb.limpaMensagens();
        // The count refused keeps the keyboard: leaving it for the button tries it again, and says it failed,
        // before the button says so for its own work.
        QCOMPARE(QApplication::focusWidget(), acha<QLineEdit>(w, QStringLiteral("E7")));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(amb.textos(), QStringList(2, QStringLiteral("Operação não realizada.")));
    }

    // Two copies count the same stock: the counts are one list for both, and each grid shows it as it is stored
    // after every count and when it prints, the lines the other copy counted or cleared included.
    void duasCopiasContam()
    {
        Ambiente amb;
        loja();
        OutraInstancia copia;
        QVERIFY(copia.ok());
        QWidget* w = abre();
        conta(w, QStringLiteral("10103"), QStringLiteral("8"));
        QVERIFY(copia.exec(QStringLiteral("INSERT INTO bala (a1, a2, a3, a4, a5) "
                                          "VALUES ('2', '0', '2', '>000201-BONÉ', 'T1')")));
        conta(w, QStringLiteral("101"), QStringLiteral("1"));
        QCOMPARE(grade(w), tabela());
        QCOMPARE(grade(w).size(), 3);
        QCOMPARE(grade(w).at(1).value(3), QStringLiteral(">000201-BONÉ"));

        // The other copy clears the list: this one prints what is stored, and shows it.
        QVERIFY(copia.exec(QStringLiteral("DELETE FROM bala")));
        QVERIFY(copia.exec(QStringLiteral("INSERT INTO bala (a1, a2, a3, a4, a5) "
                                          "VALUES ('5', '0', '5', '>000001-MEIA', 'T1')")));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(grade(w), tabela());
        const QString texto = textoPdf(ImpressaoDesviada::saidas().constLast());
        QVERIFY(texto.contains(QStringLiteral("Total de contagens: 1")));
        QVERIFY(!texto.contains(QStringLiteral("CAMISA LISA")));

        // Cleared here while the other copy counts: the grid shows the other copy's line, as stored.
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QVERIFY(copia.exec(QStringLiteral("INSERT INTO bala (a1, a2, a3, a4, a5) "
                                          "VALUES ('1', '0', '1', '>000101-MEIA', 'T1')")));
        conta(w, QStringLiteral("10103"), QStringLiteral("2"));
        QCOMPARE(grade(w), tabela());
        QCOMPARE(grade(w).constFirst().value(3), QStringLiteral(">000101-MEIA"));
        QVERIFY(amb.textos().isEmpty());
    }

    void imprime()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        QVERIFY(textoPdf(ImpressaoDesviada::saidas().constLast()).contains(QStringLiteral("Total de contagens: 0")));

        conta(w, QStringLiteral("10103"), QStringLiteral("8"));
        conta(w, QStringLiteral("201"), QStringLiteral("2"));
        conta(w, QStringLiteral("101"), QStringLiteral("0"));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QString texto = textoPdf(ImpressaoDesviada::saidas().constLast());
        QVERIFY(texto.contains(QStringLiteral("BALANÇO DE ESTOQUE")));
        QVERIFY(texto.contains(QStringLiteral(">010103-CAMISA LISA")));
        QVERIFY(texto.contains(QStringLiteral(">000201-BONÉ")));
        QVERIFY(texto.contains(QStringLiteral(">000101-MEIA")));
        QVERIFY(texto.contains(QStringLiteral("Total de contagens: 3")));

        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        texto = textoPdf(ImpressaoDesviada::saidas().constLast());
        QVERIFY(!texto.contains(QStringLiteral(">000101-MEIA")));
        QVERIFY(texto.contains(QStringLiteral("Total de contagens: 2")));
        QVERIFY(amb.textos().isEmpty());
    }

    // The labels are counted with a scanner too. Whatever the window was left at, each scanned code is a
    // code (one piece of it; the same code again one more, another code first adds the count on screen),
    // the unknown one is named on the line, no count field ever holds a code, no button is pressed and
    // only the counts the codes mean are stored.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("estado");
        QTest::addColumn<int>("intervalo"); // between the keys: a wired scanner's, a wireless one's
        QTest::newRow("ao abrir") << "abertura" << 1;
        QTest::newRow("código digitado, sem Enter") << "codigo" << 1;
        QTest::newRow("código consultado, sem contagem") << "consultado" << 1;
        QTest::newRow("contagem digitada") << "quantidade" << 1;
        QTest::newRow("contagem digitada, leitor sem fio") << "quantidade" << 21;
        QTest::newRow("código consultado, leitor sem fio") << "consultado" << 21;
        QTest::newRow("após um código recusado") << "recusa" << 1;
        QTest::newRow("após uma contagem recusada") << "contagemRecusada" << 1;
        QTest::newRow("na lista") << "Grid1" << 1;
        QTest::newRow("botão Apaga tabela") << "Command1" << 1;
        QTest::newRow("botão Imprime") << "Command2" << 1;
        QTest::newRow("botão Apaga saldo = 0") << "Command3" << 1;
        QTest::newRow("botão Volta") << "Command4" << 1;
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, estado);
        QFETCH(int, intervalo);
        Ambiente amb;
        loja();
        // A count that agreed: a scanner's Enter on "Apaga tabela" or "Apaga saldo = 0" would delete it.
        const QStringList conferida{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0"),
                                    QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")};
        guarda(conferida);
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        foca(gr);
        QList<QStringList> esperado{conferida};
        if (estado == QLatin1String("codigo")) {
            digita(gr, QStringLiteral("0101"));
        } else if (estado == QLatin1String("consultado")) {
            digita(gr, QStringLiteral("010103"));
            enter(gr);
        } else if (estado == QLatin1String("quantidade")) {
            digita(gr, QStringLiteral("010103"));
            enter(gr);
            digita(e7, QStringLiteral("4"));
            esperado << QStringList{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("6"),
                                    QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")};
        } else if (estado == QLatin1String("recusa")) {
            digita(gr, QStringLiteral("999901"));
            enter(gr);
        } else if (estado == QLatin1String("contagemRecusada")) {
            digita(gr, QStringLiteral("010151"));
            digita(e7, QStringLiteral("3"));
            enter(e7);
        } else if (estado != QLatin1String("abertura")) {
            foca(acha(w, estado));
        }
        QCOMPARE(focado(), estado.startsWith(QLatin1String("Command")) || estado == QLatin1String("Grid1")
                               ? estado
                               : QString(estado == QLatin1String("quantidade") || estado == QLatin1String("consultado")
                                             ? QStringLiteral("E7")
                                             : QStringLiteral("GR")));
        amb.limpaMensagens();

        const QString rajada = QStringLiteral("000101\n000101\n999901\n000201\n");
        if (intervalo == 1)
            enfileiraTeclas(rajada);
        else
            FilaTeclas::digitaAMao(rajada, intervalo);
        esperaTeclas();

        QVERIFY(w->isVisible());
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, QStringLiteral("GR")), QStringLiteral("000201"));
        QCOMPARE(texto(w, QStringLiteral("PR")), QStringLiteral("BONÉ"));
        QCOMPARE(texto(w, QStringLiteral("E7")), QStringLiteral("1"));
        QCOMPARE(focado(), QStringLiteral("E7"));
        esperado << QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("-2"),
                                QStringLiteral(">000101-MEIA"), QStringLiteral("T1")};
        QCOMPARE(tabela(), esperado);
        // The codes refused since the clerk's last own step stay named, the newest first.
        QString recusas = QStringLiteral("Referência não cadastrada: 999901.");
        if (estado == QLatin1String("contagemRecusada"))
            recusas += QStringLiteral(" | Tamanho inválido: 010151 (o tamanho vai de 01 a 50).");
        QCOMPARE(texto(w, QStringLiteral("Recusa")), recusas);

        // The clerk confirms the last count by hand.
        enter(e7);
        esperado << QStringList{QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("-6"),
                                QStringLiteral(">000201-BONÉ"), QStringLiteral("T1")};
        QCOMPARE(tabela(), esperado);
        QCOMPARE(grade(w), esperado);
        QCOMPARE(focado(), QStringLiteral("GR"));
    }

    // A scanner reads whole labels: a scan that is not one (a bare reference, a short or a long code) is
    // refused as it was read, never padded or cut into another product's label, and what is on screen (a
    // count not yet added) stays as it was.
    void leituraQueNaoEEtiqueta_data()
    {
        QTest::addColumn<QString>("lido");
        QTest::newRow("referência só") << "0101";
        QTest::newRow("três dígitos") << "1013";
        QTest::newRow("sete dígitos") << "0101031";
        QTest::newRow("oito dígitos") << "01010312";
        QTest::newRow("letras") << "0101AB";
    }
    void leituraQueNaoEEtiqueta()
    {
        QFETCH(QString, lido);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        digita(gr, QStringLiteral("101"));
        enter(gr);
        digita(e7, QStringLiteral("3"));
        enfileiraTeclas(lido + QLatin1Char('\n'));
        esperaTeclas();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(texto(w, QStringLiteral("Recusa")),
                 QStringLiteral("Código %1 inválido: não é uma etiqueta da loja (seis dígitos).").arg(lido));
        QVERIFY(tabela().isEmpty());
        QCOMPARE(gr->text(), QStringLiteral("000101"));
        QCOMPARE(e7->text(), QStringLiteral("3"));
        // The count on screen is still the clerk's to add.
        foca(e7);
        enter(e7);
        QCOMPARE(tabela(), (QList<QStringList>{{QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("-3"),
                                                QStringLiteral(">000101-MEIA"), QStringLiteral("T1")}}));
    }

    // Labels pasted into the code, one a line, are counted as the scan of those labels.
    void colaVariasLinhas()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        foca(gr);
        QApplication::clipboard()->setText(QStringLiteral("010103\n010103\r\n000101\n"));
        QTest::keyClick(gr, Qt::Key_V, Qt::ControlModifier);
        processa();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(tabela(), (QList<QStringList>{{QStringLiteral("2"), QStringLiteral("10"), QStringLiteral("8"),
                                                QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")}}));
        QCOMPARE(gr->text(), QStringLiteral("000101"));
        QCOMPARE(texto(w, QStringLiteral("E7")), QStringLiteral("1"));
    }

    // A count the store cannot write (another terminal holds it past the wait) is never thrown away by a
    // scan: the count stays on screen, the code that came is named as not counted, and once the store is
    // free the next scan writes the count first and takes its own code.
    void contagemNaoGravadaFica()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        foca(gr);
        enfileiraTeclas(QStringLiteral("010103\n"));
        esperaTeclas();
        QCOMPARE(e7->text(), QStringLiteral("1"));
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA busy_timeout=100")));
        OutraInstancia outra(0);
        QVERIFY(outra.ok());
        QVERIFY(outra.exec(QStringLiteral("BEGIN IMMEDIATE")));
        enfileiraTeclas(QStringLiteral("000101\n"));
        esperaTeclas();
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY(amb.textos().first().startsWith(Textos::OperacaoNaoRealizada));
        QCOMPARE(gr->text(), QStringLiteral("010103"));
        QCOMPARE(e7->text(), QStringLiteral("1"));
        QVERIFY(
            texto(w, QStringLiteral("Recusa")).startsWith(QStringLiteral("000101 não contado: a contagem de 010103")));
        QVERIFY(outra.exec(QStringLiteral("ROLLBACK")));
        QVERIFY(tabela().isEmpty());

        amb.limpaMensagens();
        enfileiraTeclas(QStringLiteral("000101\n"));
        esperaTeclas();
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(tabela(), (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("9"),
                                                QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")}}));
        QCOMPARE(gr->text(), QStringLiteral("000101"));
        QCOMPARE(e7->text(), QStringLiteral("1"));
    }

    // Another terminal holds the store when a scan writes the pending count, and more codes come during the
    // wait. Past the wait nothing is written: the pending count stays on screen and every code that came is
    // named as not counted, once. A shorter hold writes each count in order: every code counted once.
    void rajadaComLojaOcupada_data()
    {
        QTest::addColumn<bool>("solta");
        QTest::newRow("além da espera") << false;
        QTest::newRow("solta durante a espera") << true;
    }
    void rajadaComLojaOcupada()
    {
        QFETCH(bool, solta);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        foca(gr);
        enfileiraTeclas(QStringLiteral("010103\n"));
        esperaTeclas();
        QCOMPARE(e7->text(), QStringLiteral("1"));
        {
            teste::LojaOcupada outra(solta ? 150 : -1, solta ? 3000 : 300);
            QVERIFY(outra.ok());
            enfileiraTeclas(QStringLiteral("000101\n010103\n000101\n"));
            esperaTeclas();
        }
        if (solta) {
            QCOMPARE(amb.textos(), QStringList());
            const QStringList camisa{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("9"),
                                     QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")};
            const QStringList meia{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1"),
                                   QStringLiteral(">000101-MEIA"), QStringLiteral("T1")};
            QCOMPARE(tabela(), (QList<QStringList>{camisa, meia, camisa}));
            QCOMPARE(gr->text(), QStringLiteral("000101"));
            QCOMPARE(e7->text(), QStringLiteral("1"));
            QCOMPARE(texto(w, QStringLiteral("Recusa")), QString());
            return;
        }
        // One refusal for each code that could not be counted; the same label again adds to the pending count.
        QCOMPARE(amb.textos().size(), 2);
        for (const QString& t : amb.textos())
            QVERIFY2(t.startsWith(Textos::OperacaoNaoRealizada), qPrintable(t));
        QVERIFY(tabela().isEmpty());
        QCOMPARE(gr->text(), QStringLiteral("010103"));
        QCOMPARE(e7->text(), QStringLiteral("2"));
        QVERIFY(
            texto(w, QStringLiteral("Recusa")).startsWith(QStringLiteral("000101 não contado: a contagem de 010103")));
    }

    // A label the store lacks typed into the count, its keys late in a shape no scanner makes (the Enter 40 ms
    // behind the last digit) or by hand: no count, with the scanned code on screen or none. It is named on the
    // line, stored nowhere, and stays in the count, selected, for the clerk to type the count over it.
    void etiquetaQueFaltaNaContagem_data()
    {
        QTest::addColumn<bool>("comCodigo");
        QTest::addColumn<QList<int>>("intervalos"); // from each key to the next, the Enter or Tab's last
        QTest::addColumn<QString>("fim");
        const QList<int> atrasada{35, 35, 35, 35, 35, 40};
        const QList<int> aMao{150, 150, 150, 150, 150, 150};
        QTest::newRow("código lido, atrasada, Enter") << true << atrasada << "\n";
        QTest::newRow("código lido, atrasada, Tab") << true << atrasada << "\t";
        QTest::newRow("código lido, à mão, Enter") << true << aMao << "\n";
        QTest::newRow("sem código, atrasada, Enter") << false << atrasada << "\n";
        QTest::newRow("sem código, à mão, Tab") << false << aMao << "\t";
    }
    void etiquetaQueFaltaNaContagem()
    {
        QFETCH(bool, comCodigo);
        QFETCH(QList<int>, intervalos);
        QFETCH(QString, fim);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        if (comCodigo) {
            // One piece of the shirt scanned: the clerk goes on to type its count over the 1.
            foca(acha(w, QStringLiteral("GR")));
            enfileiraTeclas(QStringLiteral("010103\n"));
            esperaTeclas();
            QCOMPARE(e7->text(), QStringLiteral("1"));
        }
        foca(e7);
        e7->selectAll();
        const QString teclas = QStringLiteral("000503") + fim;
        FilaTeclas::digitaAMao(teclas.left(1));
        for (int i = 1; i < teclas.size(); ++i)
            FilaTeclas::enfileiraAtrasado(teclas.mid(i, 1), intervalos.at(i - 1));
        esperaTeclas();
        processaTudo();

        QCOMPARE(texto(w, QStringLiteral("Recusa")), QStringLiteral("Código não encontrado: 000503."));
        QVERIFY(tabela().isEmpty());
        QVERIFY(grade(w).isEmpty());
        QCOMPARE(texto(w, QStringLiteral("GR")), comCodigo ? QStringLiteral("010103") : QString());
        QCOMPARE(focado(), QStringLiteral("E7"));
        QCOMPARE(e7->selectedText(), QStringLiteral("000503"));
        QCOMPARE(amb.textos(), QStringList());

        // The right count typed over it is taken for the code on screen.
        if (comCodigo) {
            digita(e7, QStringLiteral("4"));
            enter(e7);
            QCOMPARE(tabela(), (QList<QStringList>{{QStringLiteral("4"), QStringLiteral("10"), QStringLiteral("6"),
                                                    QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")}}));
            QCOMPARE(focado(), QStringLiteral("GR"));
        }
    }

    // A count typed by hand, a person's pace, goes on as ever: the keys reach their fields.
    void digitadaAMao_data()
    {
        QTest::addColumn<int>("intervalo");
        QTest::newRow("80 ms") << 80;
        QTest::newRow("150 ms") << 150;
    }
    void digitadaAMao()
    {
        QFETCH(int, intervalo);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        foca(acha(w, QStringLiteral("GR")));
        digitaAMao(QStringLiteral("10103\n"), intervalo);
        esperaTeclas();
        QCOMPARE(texto(w, QStringLiteral("GR")), QStringLiteral("010103"));
        QCOMPARE(texto(w, QStringLiteral("ES")), QStringLiteral("10"));
        QCOMPARE(focado(), QStringLiteral("E7"));
        digitaAMao(QStringLiteral("8\n"), intervalo);
        esperaTeclas();
        QCOMPARE(tabela(), (QList<QStringList>{{QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("2"),
                                                QStringLiteral(">010103-CAMISA LISA"), QStringLiteral("M")}}));
        QCOMPARE(focado(), QStringLiteral("GR"));
        QCOMPARE(amb.textos(), QStringList());
    }
};

QTEST_MAIN(TstBalanco)
#include "tst_balanco.moc"
