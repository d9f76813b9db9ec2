/*
 * Drives the sales-search window and the period-analysis window through their widgets against a
 * seeded store, as a Qt Test suite. Each test builds an Ambiente, which collects the message texts
 * shown to the clerk, and fills the store with loja(). It then opens a window by its registered
 * name through abre(), types a period with periodo() and clicks a search button. Finally it reads
 * grids back as rows of display strings with grade() and coluna() and compares them, with labels,
 * stored work tables and the collected texts, to expected values. initTestCase must register the
 * windows before any test opens one, and cleanup closes every window after each test and each data
 * row.
 */
#include "app/registro.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/formulario.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "common/valordigitado.h"
#include "salesreports/modelolinhas.h"
#include "salesreports/registro.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"
#include "vendasteste.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Shirt 0101 costs 10,00 and jeans 0202 20,00; reference 9999 is no longer in the register. In January three
// sizes of two references; in February one item of the reference gone; in March two sales, the first closed
// at 90,00 for 100,00 of items; in April one sale without a customer.
void loja()
{
    // reais takes cents, so reais(1000) is 10,00. The value goes through toDb() into the
    // reference's E7 column, which the analysis then shows as each piece's cost.
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {2, 3},
                    {{QStringLiteral("E7"), reais(1000).toDb()}})
        .referencia(QStringLiteral("0202"), QStringLiteral("CALÇA JEANS"), {3, 4},
                    {{QStringLiteral("E7"), reais(2000).toDb()}})
        .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"))
        .cliente(QStringLiteral("0002"), QStringLiteral("JOÃO PEREIRA"));
    // Each SALA row pairs an X1 code with an X2 name. ANA and BETO are the names the sales below
    // carry as salesperson.
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0001")}, {QStringLiteral("X2"), QStringLiteral("ANA")}});
    Loja::insere(QStringLiteral("SALA"),
                 {{QStringLiteral("X1"), QStringLiteral("0002")}, {QStringLiteral("X2"), QStringLiteral("BETO")}});
    const QString camisa = QStringLiteral("CAMISA LISA");
    const QString calca = QStringLiteral("CALÇA JEANS");
    // VendaTeste takes number, ISO date, customer, salesperson, payment and total; item() takes
    // reference, size position, quantity, description, size letter and unit price. Here the items
    // add up to 9×25 + 9×50 + 1×50 = 725,00, while the sale closes at 700,00, so its discount is
    // -25,00.
    VendaTeste{QStringLiteral("00000001"), QStringLiteral("2024-01-10"), QStringLiteral("JOÃO PEREIRA"),
               QStringLiteral("ANA"),      QStringLiteral("DINHEIRO"),   reais(70000)}
        .item(QStringLiteral("0101"), 2, 9, camisa, QStringLiteral("P"), reais(2500))
        .item(QStringLiteral("0202"), 3, 9, calca, QStringLiteral("M"), reais(5000))
        .item(QStringLiteral("0202"), 4, 1, calca, QStringLiteral("G"), reais(5000));
    // Reference 9999 is absent from the register, so this sale is found by the search and ranked,
    // but it has no cost to place it in the summary.
    VendaTeste{QStringLiteral("00000002"), QStringLiteral("2024-02-20"), QStringLiteral("MARIA SILVA"),
               QStringLiteral("BETO"),     QStringLiteral("DINHEIRO"),   reais(3000)}
        .item(QStringLiteral("9999"), 1, 1, QStringLiteral("BONÉ"), QStringLiteral("T1"), reais(3000));
    // Items 2×25,00 + 1×50,00 = 100,00 against a total of 90,00 give the -10,00 the March analysis
    // expects.
    VendaTeste{QStringLiteral("00000003"), QStringLiteral("2024-03-01"), QStringLiteral("MARIA SILVA"),
               QStringLiteral("ANA"),      QStringLiteral("DINHEIRO"),   reais(9000)}
        .item(QStringLiteral("0101"), 2, 2, camisa, QStringLiteral("P"), reais(2500))
        .item(QStringLiteral("0202"), 3, 1, calca, QStringLiteral("M"), reais(5000));
    VendaTeste{QStringLiteral("00000004"), QStringLiteral("2024-03-10"), QStringLiteral("JOÃO PEREIRA"),
               QStringLiteral("BETO"),     QStringLiteral("CARTÃO"),     reais(7500)}
        .item(QStringLiteral("0101"), 3, 3, camisa, QStringLiteral("M"), reais(2500));
    // This customer text matches neither registered customer, so searching it proves the typed
    // text is searched as it stands.
    VendaTeste{QStringLiteral("00000005"), QStringLiteral("2024-04-02"), QStringLiteral("Consumidor final"),
               QStringLiteral("ANA"),      QStringLiteral("DINHEIRO"),   reais(2500)}
        .item(QStringLiteral("0101"), 3, 1, camisa, QStringLiteral("M"), reais(2500));
}

// processa() runs before the window is handed back, so work queued while it opened is done before
// the test reads or types into it.
QWidget* abre(const QString& nome)
{
    QWidget* w = Janelas::abre(nome);
    processa();
    return w;
}

// Reads every cell of the view's model as display text, row by row. Only the rows the model holds
// at that moment are read, so a paged model yields just its fetched pages. An empty model gives an
// empty list.
QList<QStringList> grade(QWidget* w, const QString& nome)
{
    // acha<QTableView> finds the view by object name inside w.
    QAbstractItemModel* m = acha<QTableView>(w, nome)->model();
    QList<QStringList> r;
    for (int l = 0; l < m->rowCount(); ++l) {
        QStringList linha;
        for (int c = 0; c < m->columnCount(); ++c)
            linha << m->index(l, c).data().toString();
        r.append(linha);
    }
    return r;
}

// value(c) yields an empty string for a row shorter than c + 1, so a short row never throws.
QStringList coluna(const QList<QStringList>& linhas, int c)
{
    QStringList r;
    for (const QStringList& l : linhas)
        r << l.value(c);
    return r;
}

// Fills the start box A2, then the end box A3, with ddMMyyyy digits typed as keystrokes into the
// masked fields.
void periodo(QWidget* w, const QString& de, const QString& ate)
{
    for (const auto& [nome, data] : {std::pair{QStringLiteral("A2"), de}, std::pair{QStringLiteral("A3"), ate}}) {
        // The clerk clicks into the box, its whole text selected, and types over it.
        auto* campo = acha<CampoMascara>(w, nome);
        foca(campo);
        campo->selectAll();
        digita(campo, data);
    }
}

} // namespace

// Qt Test class for the sales-search window BUSVENDA and the period-analysis window Prod. The
// private slots run in declaration order, and each slot with a _data twin runs once per row of
// that twin's table. initTestCase registers the windows once, and cleanup closes them after every
// function and row.
class TstRelatoriosVenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both registrations must happen before any test opens a window by name: the menu OPERA2 and
    // the windows BUSVENDA and Prod are looked up through Janelas.
    void initTestCase()
    {
        shell::registraJanelas();
        relatoriosvenda::registraJanelas();
    }
    // Closing every window here keeps a window left open by one row from being found by the next.
    void cleanup() { Janelas::fechaTodas(); }

    // The sales search is an entry of the Financeiro menu, guarded by the sales password.
    void abrePeloMenuFinanceiro()
    {
        Ambiente amb;
        QWidget* menu = abre(QStringLiteral("OPERA2"));
        // Option5 is the sixth radio button, labelled "06>", in the menu window.
        auto* opcao = acha<QRadioButton>(menu, QStringLiteral("Option5"));
        QCOMPARE(opcao->text(), QStringLiteral("06> BUSCA VENDAS"));
        QVERIFY(opcao->isEnabled());
        opcao->setChecked(true);
        // Command1 confirms the checked option. The search window must then exist, be visible and
        // have its start box focused.
        clica(acha<QPushButton>(menu, QStringLiteral("Command1")));
        QWidget* busca = Janelas::existente(QStringLiteral("BUSVENDA"));
        QVERIFY(busca && busca->isVisible());
        QCOMPARE(QApplication::focusWidget(), acha(busca, QStringLiteral("A2")));
    }

    void pesquisaVendas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("vendas");
        QTest::addColumn<QString>("total");

        // Sales 3 and 4 fall in the period: 90,00 + 75,00 = 165,00.
        QTest::newRow("período, uma linha por venda") << "01032024"
                                                      << "31032024"
                                                      << "Command1"
                                                      << "" << QStringList{"00000003", "00000004"} << "165,00";
        // Sales 2 and 3 sit on the first and last day: 30,00 + 90,00 = 120,00.
        QTest::newRow("os dois dias contam") << "20022024"
                                             << "01032024"
                                             << "Command1"
                                             << "" << QStringList{"00000002", "00000003"} << "120,00";
        // " beto " has padding spaces and small letters yet matches BETO. That finds sales 2 and
        // 4: 30,00 + 75,00 = 105,00.
        QTest::newRow("vendedor sem ligar para maiúsculas")
            << "01012024"
            << "31122024"
            << "Command2"
            << " beto " << QStringList{"00000002", "00000004"} << "105,00";
        // The lowercase accented name matches JOÃO PEREIRA. That finds sales 1 and 4: 700,00 +
        // 75,00 = 775,00.
        QTest::newRow("cliente com acento") << "01012024"
                                            << "31122024"
                                            << "Command3"
                                            << "joão pereira" << QStringList{"00000001", "00000004"} << "775,00";
        QTest::newRow("nome fora da lista, como digitado") << "01012024"
                                                           << "31122024"
                                                           << "Command3"
                                                           << "Consumidor final" << QStringList{"00000005"} << "25,00";
        // An empty result shows its total as "0", not "0,00".
        QTest::newRow("cliente sem vendas no período") << "01042024"
                                                       << "30042024"
                                                       << "Command3"
                                                       << "MARIA SILVA" << QStringList{} << "0";
        // An impossible date searches today, 15/03/2024.
        QTest::newRow("data impossível") << "01032024"
                                         << "31022024"
                                         << "Command1"
                                         << "" << QStringList{"00000003", "00000004"} << "165,00";
    }
    void pesquisaVendas()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, botao);
        QFETCH(QString, nome);
        QFETCH(QStringList, vendas);
        QFETCH(QString, total);
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("BUSVENDA"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Busca Vendas"));
        // The start box opens already holding the Ambiente's today.
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("15/03/2024"));
        periodo(w, de, ate);
        // Command2 searches by the salesperson box A4 and Command3 by the customer box A6.
        // Command1 searches the period alone, so no name is typed for it.
        if (!nome.isEmpty())
            digita(acha<QComboBox>(w, botao == QLatin1String("Command2") ? QStringLiteral("A4") : QStringLiteral("A6")),
                   nome);
        clica(acha<QPushButton>(w, botao));
        const QList<QStringList> linhas = grade(w, QStringLiteral("Grid1"));
        QCOMPARE(coluna(linhas, 0), vendas);
        // NR shows how many sales were found and TL their summed totals.
        QCOMPARE(texto(w, QStringLiteral("NR")), QString::number(vendas.size()));
        QCOMPARE(texto(w, QStringLiteral("TL")), total);
        // An impossible day searched today's, and the clerk was told.
        QCOMPARE(amb.textos(),
                 ate == QLatin1String("31022024") ? QStringList{Textos::DataTrocadaPorHoje} : QStringList());
    }

    // A register far longer than a drop-down holds (a store has tens of thousands of customers): the customer box
    // reads only the first names beginning with what is typed, and a name far down the register typed in small
    // letters still searches its sales under the register's spelling.
    void clienteAlemDosPrimeirosDoCadastro()
    {
        Ambiente amb;
        loja();
        Loja cadastro;
        // Adds 150 customers named CLIENTE 001 to CLIENTE 150 on top of the two from loja().
        for (int i = 1; i <= 150; ++i)
            cadastro.cliente(QStringLiteral("C%1").arg(i, 3, 10, QLatin1Char('0')),
                             QStringLiteral("CLIENTE %1").arg(i, 3, 10, QLatin1Char('0')));
        QWidget* w = abre(QStringLiteral("BUSVENDA"));
        auto* cliente = acha<QComboBox>(w, QStringLiteral("A6"));
        teste::foca(cliente);
        // After focus, the box must hold some names but no more than 101, so it never loads the
        // whole register.
        QVERIFY2(cliente->count() > 0 && cliente->count() <= 101, qPrintable(QString::number(cliente->count())));
        // JOÃO PEREIRA is registered but not among the names loaded. The search below must
        // therefore work from the typed text, not from a pick in the list.
        QCOMPARE(cliente->findText(QStringLiteral("JOÃO PEREIRA")), -1);
        periodo(w, QStringLiteral("01012024"), QStringLiteral("31122024"));
        digita(cliente, QStringLiteral("joão pereira"));
        clica(acha<QPushButton>(w, QStringLiteral("Command3")));
        QCOMPARE(coluna(grade(w, QStringLiteral("Grid1")), 0), (QStringList{"00000001", "00000004"}));
        QCOMPARE(texto(w, QStringLiteral("TL")), QStringLiteral("775,00"));
        QVERIFY(amb.textos().isEmpty());
    }

    // A long list is read a page at a time as the grid is scrolled: the count and the sum are those of every
    // sale found, every sale comes once in date and number order (pages end inside a day), whatever order
    // the sales were stored in; a salesperson's search and a period without sales too.
    void buscaLongaPorPaginas_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QString>("vendedor");
        QTest::newRow("a year") << QStringLiteral("01012023") << QStringLiteral("31122023") << QString();
        QTest::newRow("a salesperson") << QStringLiteral("01012023") << QStringLiteral("31122023")
                                       << QStringLiteral("ANA");
        QTest::newRow("part of the period") << QStringLiteral("10012023") << QStringLiteral("20012023") << QString();
        QTest::newRow("no sales") << QStringLiteral("01012030") << QStringLiteral("31122030") << QString();
    }
    void buscaLongaPorPaginas()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QString, vendedor);
        Ambiente amb;
        loja();
        // Two full pages plus 37 rows, so a year's search spans a partial third page.
        const int n = 2 * ModeloLinhas::Pagina + 37;
        const QDate inicio(2023, 1, 1);
        const QDate desde = QDate::fromString(de, QStringLiteral("ddMMyyyy"));
        const QDate apos = QDate::fromString(ate, QStringLiteral("ddMMyyyy"));
        QList<QStringList> esperadas;
        Money soma;
        {
            Transacao t;
            for (int k = 0; k < n; ++k) {
                // 7919 is prime, so k·7919 mod n visits each i in 0..n−1 exactly once as long as n
                // is not a multiple of 7919. The sales are thus stored out of number order.
                const int i = (k * 7919) % n;
                // i % 30 spreads the sales over 30 days, so many share a day and page borders fall
                // inside one.
                const QDate dia = inicio.addDays(i % 30);
                // The number is 1000 + i padded to eight digits; for i = 5 it is "00001005".
                const QString numero = QStringLiteral("%1").arg(1000 + i, 8, 10, QLatin1Char('0'));
                // Every fourth sale has a customer and the others an empty one. Odd i go to BETO
                // and even i to ANA. The total is 10,00 plus 0,13 per i, so i = 2 gives
                // reais(1026), which is 10,26.
                const VendaTeste v{numero,
                                   dia.toString(Qt::ISODate),
                                   i % 4 == 0 ? QStringLiteral("MARIA SILVA") : QString(),
                                   i % 2 ? QStringLiteral("BETO") : QStringLiteral("ANA"),
                                   QStringLiteral("DINHEIRO"),
                                   reais(1000 + i * 13)};
                v.item(QStringLiteral("0101"), 2, 1, QStringLiteral("CAMISA LISA"), QStringLiteral("P"), reais(1000));
                // Every third sale gets a second item, so sales differ in item count.
                if (i % 3 == 0)
                    v.item(QStringLiteral("0202"), 3, 1, QStringLiteral("CALÇA JEANS"), QStringLiteral("M"),
                           reais(2000));
                // The expected rows are built with the same period and salesperson filter the
                // search applies, in the grid's column order.
                if (dia >= desde && dia <= apos && (vendedor.isEmpty() || v.vendedor == vendedor)) {
                    esperadas.append({numero, dia.toString(QStringLiteral("dd/MM/yyyy")), v.cliente, v.vendedor,
                                      v.total.toString(), v.pagamento});
                    soma += v.total;
                }
            }
            // The inserts are confirmed as one transaction before the window reads them; a false
            // return fails the row here.
            QVERIFY(t.confirma());
        }
        // Sorts by day, then by number. The numbers are zero-padded, so text order matches numeric
        // order.
        std::sort(esperadas.begin(), esperadas.end(), [](const QStringList& a, const QStringList& b) {
            const auto chave = [](const QStringList& l) {
                return std::pair(QDate::fromString(l.at(1), QStringLiteral("dd/MM/yyyy")), l.at(0));
            };
            return chave(a) < chave(b);
        });

        QWidget* w = abre(QStringLiteral("BUSVENDA"));
        periodo(w, de, ate);
        if (!vendedor.isEmpty())
            digita(acha<QComboBox>(w, QStringLiteral("A4")), vendedor);
        clica(acha<QPushButton>(w, vendedor.isEmpty() ? QStringLiteral("Command1") : QStringLiteral("Command2")));
        QCOMPARE(texto(w, QStringLiteral("NR")), QString::number(esperadas.size()));
        // An empty search shows "0", otherwise the Money sum formatted like the label.
        QCOMPARE(texto(w, QStringLiteral("TL")), esperadas.isEmpty() ? QStringLiteral("0") : soma.toString());
        auto* g = acha<QTableView>(w, QStringLiteral("Grid1"));
        // Before any scrolling the model holds at most one page.
        QCOMPARE(g->model()->rowCount(), std::min(int(esperadas.size()), int(ModeloLinhas::Pagina)));
        // One Ctrl+End takes the clerk to the last sale, however many pages were left to read.
        foca(g);
        // Ctrl+End must fetch every remaining page. Otherwise the current row could not reach the
        // last sale, and the full grade() comparison below would see only fetched rows.
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        processa();
        QCOMPARE(g->currentIndex().row(), int(esperadas.size()) - 1);
        QCOMPARE(grade(w, QStringLiteral("Grid1")), esperadas);
        QVERIFY(amb.textos().isEmpty());
    }

    void linhaDaVendaEBuscaSemNome()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("BUSVENDA"));
        // The customers of the register are read as their box is entered.
        teste::foca(acha(w, QStringLiteral("A6")));
        // The two customers of loja() are loaded once A6 is entered.
        QCOMPARE(qobject_cast<QComboBox*>(acha(w, QStringLiteral("A6")))->count(), 2);
        periodo(w, QStringLiteral("01012024"), QStringLiteral("31012024"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        // Grid columns are number, day, customer, salesperson, total and payment.
        QCOMPARE(grade(w, QStringLiteral("Grid1")),
                 QList<QStringList>({{"00000001", "10/01/2024", "JOÃO PEREIRA", "ANA", "700,00", "DINHEIRO"}}));
        // An empty salesperson searches nothing: the lines shown stay.
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        // Clicking Command2 with A4 empty leaves both the grid and NR as the period search left
        // them.
        QCOMPARE(grade(w, QStringLiteral("Grid1")).size(), 1);
        QCOMPARE(texto(w, QStringLiteral("NR")), QStringLiteral("1"));
    }

    void analisaOPeriodo_data()
    {
        QTest::addColumn<QString>("de");
        QTest::addColumn<QString>("ate");
        QTest::addColumn<QList<QStringList>>("resumo");
        QTest::addColumn<QList<QStringList>>("ranking");
        QTest::addColumn<int>("detalhe");
        QTest::addColumn<QStringList>("totais"); // T1, T2, T3, TD, TTD

        // For 0101 P: cost 2×10,00 = 20,00, price 2×25,00 = 50,00, margin 30,00. T1 = 20 + 30 + 20
        // = 70,00, T2 = 50 + 75 + 50 = 175,00, TD = 90 + 75 = 165,00. TTD = TD − T2 = −10,00 and
        // T3 = TD − T1 = 95,00, the same relations holding in every row of this table. The ranking
        // counts pieces per reference: 2 + 3 = 5 for 0101.
        QTest::newRow("mês com desconto")
            << "01032024"
            << "31032024"
            << QList<QStringList>{{"2", "0101", ">010102-CAMISA LISA-P", "10,00", "20,00", "25,00", "50,00", "30,00"},
                                  {"3", "0101", ">010103-CAMISA LISA-M", "10,00", "30,00", "25,00", "75,00", "45,00"},
                                  {"1", "0202", ">020203-CALÇA JEANS-M", "20,00", "20,00", "50,00", "50,00", "30,00"}}
            << QList<QStringList>{{"5", "0101", ">010102-CAMISA LISA"}, {"1", "0202", ">020203-CALÇA JEANS"}} << 3
            << QStringList{"70,00", "175,00", "95,00", "165,00", "-10,00"};
        // Every size counts in the ranking, and 10 pieces rank above 9.
        QTest::newRow("ranking por número")
            << "01012024"
            << "31012024"
            << QList<QStringList>{{"9", "0101", ">010102-CAMISA LISA-P", "10,00", "90,00", "25,00", "225,00", "135,00"},
                                  {"9", "0202", ">020203-CALÇA JEANS-M", "20,00", "180,00", "50,00", "450,00",
                                   "270,00"},
                                  {"1", "0202", ">020204-CALÇA JEANS-G", "20,00", "20,00", "50,00", "50,00", "30,00"}}
            << QList<QStringList>{{"10", "0202", ">020203-CALÇA JEANS"}, {"9", "0101", ">010102-CAMISA LISA"}} << 3
            << QStringList{"290,00", "725,00", "410,00", "700,00", "-25,00"};
        // An item of a reference gone from the register has no cost: out of the summary, in everything else.
        QTest::newRow("referência fora do cadastro")
            << "01022024"
            << "29022024" << QList<QStringList>{} << QList<QStringList>{{"1", "9999", ">999901-BONÉ"}} << 1
            << QStringList{"0,00", "0,00", "30,00", "30,00", "30,00"};
        // Without sales every total reads "0,00", unlike the search window's "0".
        QTest::newRow("sem vendas") << "01052024"
                                    << "31052024" << QList<QStringList>{} << QList<QStringList>{} << 0
                                    << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
    }
    void analisaOPeriodo()
    {
        QFETCH(QString, de);
        QFETCH(QString, ate);
        QFETCH(QList<QStringList>, resumo);
        QFETCH(QList<QStringList>, ranking);
        QFETCH(int, detalhe);
        QFETCH(QStringList, totais);
        Ambiente amb;
        loja();
        // Opening "Prod" must show the analysis window, checked by its title.
        QWidget* w = abre(QStringLiteral("Prod"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Busca - Vendas por Período"));
        periodo(w, de, ate);
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QCOMPARE(grade(w, QStringLiteral("Grid1")), resumo);
        QCOMPARE(grade(w, QStringLiteral("Grid3")), ranking);
        // Index 2 is the third tab, where Grid4 lists each item sold.
        acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(2);
        QCOMPARE(grade(w, QStringLiteral("Grid4")).size(), detalhe);
        QCOMPARE(
            (QStringList{texto(w, QStringLiteral("T1")), texto(w, QStringLiteral("T2")), texto(w, QStringLiteral("T3")),
                         texto(w, QStringLiteral("TD")), texto(w, QStringLiteral("TTD"))}),
            totais);
        // The ranking is kept in its work table, in its order.
        QStringList guardado;
        // TMPK is read in insertion order, which must be the ranking's order.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2 FROM TMPK ORDER BY rowid"));
        while (q.next())
            guardado << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        QCOMPARE(guardado.size(), ranking.size());
        if (!ranking.isEmpty())
            QCOMPARE(guardado.first(), ranking.first().at(0).rightJustified(5, QLatin1Char('0')) + QLatin1Char(' ') +
                                           ranking.first().at(1));
        QVERIFY(amb.textos().isEmpty());
    }

    void detalheEReferencia()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("Prod"));
        periodo(w, QStringLiteral("01032024"), QStringLiteral("31032024"));
        // The detail page looked at before the search shows its items at once.
        acha<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(2);
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        // Detail columns are pieces, sale number, description, total, salesperson, day, customer
        // and payment.
        QCOMPARE(grade(w, QStringLiteral("Grid4")).first(),
                 QStringList({"2", "00000003", ">010102-CAMISA LISA", "50,00", "ANA", "01/03/2024", "MARIA SILVA",
                              "DINHEIRO"}));

        // The reference typed short gets its zeros when the clerk leaves it; its sales come sale by sale.
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        // Clicking Command2 takes focus from GR, which pads "101" to four digits before the
        // reference search runs.
        digita(gr, QStringLiteral("101"));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(gr->text(), QStringLiteral("0101"));
        // A reference search turns Grid1's third column into one "Nr. Venda:" line per sale
        // holding the reference.
        QCOMPARE(coluna(grade(w, QStringLiteral("Grid1")), 2),
                 QStringList({"Nr. Venda: 00000003", "Nr. Venda: 00000004"}));
        // Only reference 0101 counts here: costs 20 + 30 = 50,00 and prices 50 + 75 = 125,00. TD
        // still shows the 165,00 of the period's sales.
        QCOMPARE((QStringList{texto(w, QStringLiteral("T1")), texto(w, QStringLiteral("T2")),
                              texto(w, QStringLiteral("T3")), texto(w, QStringLiteral("TD"))}),
                 QStringList({"50,00", "125,00", "75,00", "165,00"}));
        QCOMPARE(grade(w, QStringLiteral("Grid3")).size(), 2);

        // Leaving the start of the period empty starts it at 01/01/2000.
        auto* a2 = acha<CampoMascara>(w, QStringLiteral("A2"));
        a2->setTexto(QString());
        // Entering A2 and then A3 makes A2 lose focus, which is when the empty start is filled.
        foca(a2);
        foca(acha(w, QStringLiteral("A3")));
        QCOMPARE(a2->texto(), QStringLiteral("01/01/2000"));
    }

    // A label scanned here is the reference asked for, whatever has the focus: never a date, never a press
    // of a button. Its sales come at once; a code that names no product of the register is named.
    void leituraDeCodigos_data()
    {
        QTest::addColumn<QString>("foco");
        // One row per widget the scan can arrive at, dates and buttons included.
        for (const char* c : {"A2", "A3", "Command1", "GR", "Command2", "SSCommand2", "SSCommand5"})
            QTest::newRow(c) << c;
    }
    void leituraDeCodigos()
    {
        QFETCH(QString, foco);
        Ambiente amb;
        loja();
        QWidget* w = abre(QStringLiteral("Prod"));
        periodo(w, QStringLiteral("01032024"), QStringLiteral("31032024"));
        foca(acha(w, foco));
        // Messages from typing the period are dropped, so the check below sees only what the scans
        // caused.
        amb.limpaMensagens();
        // Three labels, each ended by Enter as a scanner sends it: a known one, an unknown one,
        // then another known one. The last known label decides GR, "0101".
        enfileiraTeclas(QStringLiteral("020203\n999901\n010102\n"));
        esperaTeclas();
        QVERIFY(w->isVisible());
        // No message box opened: the unknown label is reported only on the Recusa line.
        QCOMPARE(amb.textos(), QStringList());
        // The scans must not land in the date boxes, whichever widget had focus.
        QCOMPARE(texto(w, QStringLiteral("A2")), QStringLiteral("01/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("A3")), QStringLiteral("31/03/2024"));
        QCOMPARE(texto(w, QStringLiteral("GR")), QStringLiteral("0101"));
        QCOMPARE(texto(w, QStringLiteral("Recusa")), QStringLiteral("Referência não cadastrada: 999901."));
        QCOMPARE(coluna(grade(w, QStringLiteral("Grid1")), 2),
                 QStringList({"Nr. Venda: 00000003", "Nr. Venda: 00000004"}));
    }

    void imprimeOPeriodo()
    {
        Ambiente amb;
        loja();
        // Prints are diverted to files in the Ambiente's output folder, so they can be counted and
        // read.
        ImpressaoDesviada::desviaParaPasta(amb.pastaSaidas());
        QWidget* w = abre(QStringLiteral("Prod"));
        periodo(w, QStringLiteral("01032024"), QStringLiteral("31032024"));

        // Cancel prints nothing but leaves the lines in the print's table.
        amb.respondeCancela();
        // SSCommand2 asks whether to preview. Cancel stops the print after Rela14 has been filled.
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand2")));
        QCOMPARE(amb.textos(), QStringList({QStringLiteral("Deseja visualizar a impressão?")}));
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QList<QStringList> linhas;
        // VALOR goes through QString::number, so 2 reads "2". A1 to A4 are Money columns. EMPE
        // holds the salesperson and A5 the margin as plain text, such as "30".
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO, NOME, VALOR, EMPE, DI, DF, A1, A2, A3, A4, A5"
                                                " FROM Rela14 ORDER BY CODIGO, NOME"));
        while (q.next())
            linhas.append({q.value(0).toString(), q.value(1).toString(), QString::number(q.value(2).toDouble()),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                           Money::fromDb(q.value(6)).toString(), Money::fromDb(q.value(7)).toString(),
                           Money::fromDb(q.value(8)).toString(), Money::fromDb(q.value(9)).toString(),
                           q.value(10).toString()});
        QCOMPARE(linhas, QList<QStringList>({
                             {"0101", ">010102-CAMISA LISA-P", "2", "ANA", "01/03/2024", "31/03/2024", "10,00", "20,00",
                              "25,00", "50,00", "30"},
                             {"0101", ">010103-CAMISA LISA-M", "3", "BETO", "01/03/2024", "31/03/2024", "10,00",
                              "30,00", "25,00", "75,00", "45"},
                             {"0202", ">020203-CALÇA JEANS-M", "1", "ANA", "01/03/2024", "31/03/2024", "20,00", "20,00",
                              "50,00", "50,00", "30"},
                         }));

        amb.limpaMensagens();
        // With Sim the diverted print produces exactly one output, read back as PDF text.
        amb.respondeSim();
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand2")));
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString pdf = textoPdf(ImpressaoDesviada::saidas().first());
        for (const char* esperado : {"ANÁLISE DE VENDAS POR PERÍODO", "Período: 01/03/2024 a 31/03/2024",
                                     ">010103-CAMISA LISA-M", "BETO", "70,00", "175,00", "105,00"})
            QVERIFY2(pdf.contains(QString::fromUtf8(esperado)), esperado);

        // "Não" prints at once; with no printer set up the clerk is told so, as every print says its cause.
        ImpressaoDesviada::restaura();
        // With the diversion undone, the page printer is pointed at a queue name that does not
        // exist, so the real print path fails.
        FilasImpressora::impressora(TipoImpressora::Pagina).setPrinterName(QStringLiteral("tavra-fila-que-nao-existe"));
        amb.limpaMensagens();
        amb.respondeNao();
        // Não skips the preview and prints at once. The failure must reach the clerk as a message
        // naming the missing default printer.
        clica(acha<QPushButton>(w, QStringLiteral("SSCommand2")));
        QCOMPARE(
            amb.textos(),
            QStringList({"Deseja visualizar a impressão?",
                         "Operação não realizada.\nNão há impressora padrão no sistema.\nEscolha uma impressora ao "
                         "imprimir ou defina uma impressora padrão."}));
        ImpressaoDesviada::restaura();
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot of TstRelatoriosVenda.
QTEST_MAIN(TstRelatoriosVenda)
#include "tst_relatoriosvenda.moc"
