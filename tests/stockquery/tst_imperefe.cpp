/*
 * Exercises the print screen opened as "IMPEREFE": which list each option of its combo produces,
 * the messages raised when a group or supplier filter is missing, what is written to the IMESTO
 * work table, the "nn" counter and the text of the printed PDF. Each test builds a fresh
 * environment, seeds three references with loja(), opens the window either directly or through the
 * product screen's hand-over, then picks an option and presses the print button with imprime().
 * Printed output is captured by ImpressaoDesviada, IMESTO is read back with imesto(), and the PDF
 * text is flattened by textoCorrido() so expected lines can be matched as plain strings.
 */
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "fixture.h"
#include "sales/itensvenda.h"
#include "stockquery/imperefe.h"
#include "stockquery/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/impressaodesviada.h"
#include "testkit/leitura.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

class TstImperefe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void abre();
    void listaAbreAoEntrarNaoAoFechar();
    void listasDeReferencias_data();
    void listasDeReferencias();
    void listasDeEstoque_data();
    void listasDeEstoque();
    void filtroNaoPassaParaAProximaLista();
    void lojaSemReferencias_data();
    void lojaSemReferencias();
    void cadaListaNaVisualizacao_data();
    void cadaListaNaVisualizacao();
};

namespace {

// Seeds three one-size references whose figures the expectations rely on: 0001 gets 10 in, 3 sold
// and 2 out, so 5 in stock at 12,50 (62,50); 0002 has no movement, so 0 against a minimum of 2;
// 0003 gets 5 in at 2,00 (10,00). Suppliers are 000010 for 0001 and 0003 and 000020 for 0002.
void loja()
{
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), QStringLiteral("CAMISAS"), {1},
               Money::fromCentavos(1250).toDb(), 0.0, QStringLiteral("000010"));
    referencia(QStringLiteral("0002"), QStringLiteral("CALÇA"), QStringLiteral("CALÇAS"), {1},
               Money::fromReais(30).toDb(), 2.0, QStringLiteral("000020"));
    referencia(QStringLiteral("0003"), QStringLiteral("MEIA"), QStringLiteral("MEIAS"), {1}, Money::fromReais(2).toDb(),
               5.0, QStringLiteral("000010"));
    entrada(QStringLiteral("0001"), {{1, 10}});
    venda(QStringLiteral("0001"), {{1, 3}});
    // The exit is written as a customer order line by the fixture, and it still lowers 0001's
    // stock from 7 to 5.
    saida(QStringLiteral("0001"), {{1, 2}});
    entrada(QStringLiteral("0003"), {{1, 5}});
}

QWidget* imperefe()
{
    QWidget* w = Janelas::abre(QStringLiteral("IMPEREFE"));
    processa();
    return w;
}

// The lists as the product screen opens them, handing over its group and supplier code.
QWidget* imperefeDoProduto(const QString& grupo, const QString& fornecedor)
{
    // Goes through the product screen's entry point so that its group and supplier act as the
    // filters for options 2 and 3.
    IMPEREFE::abreParaProduto(grupo, fornecedor);
    processa();
    return Janelas::existente(QStringLiteral("IMPEREFE"));
}

// Option indices run 0 alphabetical, 1 by reference, 2 by group, 3 by supplier, 4 the blank
// separator, 5 general stock, 6 purchases and 7 stock by group; processa() lets the printing and
// any message finish before the caller checks them.
void imprime(QWidget* w, int opcao)
{
    controle<QComboBox>(w, QStringLiteral("Combo1"))->setCurrentIndex(opcao);
    controle<QPushButton>(w, QStringLiteral("SSCommand7"))->click();
    processa();
}

QStringList imesto()
{
    QStringList r;
    // Ordering by rowid keeps the rows in the order the list wrote them.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, QTDA, RESU FROM IMESTO ORDER BY rowid"));
    while (q.next())
        r << QStringLiteral("%1 %2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return r;
}

// The text of a PDF the way a reader copies it: one line per printed line, blanks squeezed.
QString textoCorrido(const QString& arquivo)
{
    QString t = teste::textoPdf(arquivo);
    // Squeezing runs of blanks lets expectations use single spaces whatever column padding the PDF
    // layout puts between fields.
    t.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" "));
    return t;
}

} // namespace

void TstImperefe::initTestCase()
{
    // As at start-up: the stock subtracts what was sold.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    // The sold-quantity query is installed before any window opens, so every stock figure in these
    // tests subtracts sales.
    consultaestoque::registraJanelas();
}

void TstImperefe::abre()
{
    Ambiente amb;
    QWidget* w = imperefe();
    QCOMPARE(w->windowTitle(), QStringLiteral("Impressões"));
    auto* combo = controle<QComboBox>(w, QStringLiteral("Combo1"));
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i)
        itens << combo->itemText(i);
    QCOMPARE(itens, IMPEREFE::opcoes());
    // The fifth entry is a separator made of 22 blanks, with no list behind it.
    QCOMPARE(itens.at(4), QString(22, QLatin1Char(' ')));
    QCOMPARE(itens.at(7), QStringLiteral("LISTA GERAL DE ESTOQUE POR GRUPO."));
    // No option is preselected and the counter starts out blank rather than "0".
    QCOMPARE(combo->currentIndex(), -1);
    QCOMPARE(textoDe(controle(w, QStringLiteral("nn"))), QString());
}

void TstImperefe::listaAbreAoEntrarNaoAoFechar()
{
    Ambiente amb;
    QWidget* w = imperefe();
    w->activateWindow();
    processa();
    auto* combo = controle<QComboBox>(w, QStringLiteral("Combo1"));
    // The window opens with the option list dropped down, ready for the arrows.
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
    processa();
    auto* volta = controle<QPushButton>(w, QStringLiteral("SSCommand5"));
    volta->setFocus(Qt::TabFocusReason);
    processa();
    combo->setFocus(Qt::TabFocusReason);
    processa();
    // Taking the focus by Tab drops the list down again, not only when the window first opens.
    QVERIFY(combo->view()->isVisible());
    // Choosing an option closes the list and gives the focus back: the list stays closed, so the
    // user can go on to "Imprime".
    combo->hidePopup();
    volta->setFocus(Qt::OtherFocusReason);
    processa();
    // PopupFocusReason is the focus the combo regains as its popup closes, and in that case the
    // list must stay closed.
    combo->setFocus(Qt::PopupFocusReason);
    processa();
    QVERIFY(!combo->view()->isVisible());
}

void TstImperefe::listasDeReferencias_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<bool>("comProduto");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("fornecedor");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("alfabética") << 0 << false << ""
                                << ""
                                << "";
    QTest::newRow("por referência") << 1 << false << ""
                                    << ""
                                    << "";
    QTest::newRow("grupo sem tela de produto") << 2 << false << ""
                                               << ""
                                               << "Primeiro selecione o grupo desejado.";
    // The supplier is filled but the group is empty, so option 2 still refuses.
    QTest::newRow("grupo vazio") << 2 << true << ""
                                 << "000010"
                                 << "Primeiro selecione o grupo desejado.";
    // Trailing blanks do not make the group count as empty.
    QTest::newRow("grupo com brancos não é vazio") << 2 << true << "CAMISAS  "
                                                   << ""
                                                   << "";
    // A quote inside the group must reach the query without breaking it.
    QTest::newRow("grupo com aspa") << 2 << true << "D'AGUA"
                                    << ""
                                    << "";
    QTest::newRow("fornecedor vazio") << 3 << true << "CAMISAS"
                                      << ""
                                      << "Primeiro digite o fornecedor desejado.";
    QTest::newRow("fornecedor") << 3 << true << ""
                                << "000010"
                                << "";
}

void TstImperefe::listasDeReferencias()
{
    QFETCH(int, opcao);
    QFETCH(bool, comProduto);
    QFETCH(QString, grupo);
    QFETCH(QString, fornecedor);
    QFETCH(QString, mensagem);
    Ambiente amb;
    loja();
    // A row left over in IMESTO shows that the reference lists never write that table; the last
    // check expects it untouched.
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('anterior')")));
    QPointer<QWidget> w = comProduto ? imperefeDoProduto(grupo, fornecedor) : imperefe();
    imprime(w, opcao);
    // A filled message means exactly that message box, no printed output and a closed window.
    QCOMPARE(amb.textos(), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem});
    QCOMPARE(ImpressaoDesviada::saidas().size(), mensagem.isEmpty() ? 1 : 0);
    // After either message the print screen closes; otherwise it stays for the next list.
    QCOMPARE(w.isNull() || !w->isVisible(), !mensagem.isEmpty());
    QCOMPARE(imesto(), QStringList{"anterior  "});
}

void TstImperefe::listasDeEstoque_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("contador");
    // RESU is quantity times cost: 5 × 12,50 = 62,5 for 0001, 0 for 0002 and 5 × 2,00 = 10 for
    // 0003; each list first empties IMESTO, so "anterior" is gone.
    QTest::newRow("geral") << 5 << QStringList{"0001 5 62.5", "0002 0 0", "0003 5 10"} << "0";
    // Only 0002 is below its minimum (0 against 2), so it is the only row written.
    QTest::newRow("compras") << 6 << QStringList{"0002 0 2"} << "0";
    // Option 7 writes the same rows as option 5 but also leaves the count of references, 3, in the
    // counter.
    QTest::newRow("por grupo guarda a contagem") << 7 << QStringList{"0001 5 62.5", "0002 0 0", "0003 5 10"} << "3";
    // The separator prints nothing and leaves both IMESTO and the counter as they were.
    QTest::newRow("separador não faz nada") << 4 << QStringList{"anterior  "} << "0";
}

void TstImperefe::listasDeEstoque()
{
    QFETCH(int, opcao);
    QFETCH(QStringList, linhas);
    QFETCH(QString, contador);
    Ambiente amb;
    loja();
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('anterior')")));
    QWidget* w = imperefe();
    imprime(w, opcao);
    QCOMPARE(imesto(), linhas);
    QCOMPARE(textoDe(controle(w, QStringLiteral("nn"))), contador);
    QCOMPARE(amb.textos(), QStringList{});
    // Every option except the separator produces exactly one output.
    QCOMPARE(ImpressaoDesviada::saidas().size(), opcao == 4 ? 0 : 1);
    QVERIFY(w->isVisible());
}

void TstImperefe::filtroNaoPassaParaAProximaLista()
{
    Ambiente amb;
    loja();
    // The product screen hands over the group MEIAS, which restricts only the by-group list.
    QWidget* w = imperefeDoProduto(QStringLiteral("MEIAS"), QString());
    imprime(w, 2);
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    ImpressaoDesviada::limpaSaidas();
    // The alphabetical list printed next must show all three references, so the group filter must
    // not carry over to it.
    imprime(w, 0);
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString texto = textoCorrido(ImpressaoDesviada::saidas().constFirst());
    for (const char* descricao : {"CAMISA", "CALÇA", "MEIA"})
        QVERIFY2(texto.contains(QString::fromUtf8(descricao)), descricao);
}

void TstImperefe::lojaSemReferencias_data()
{
    QTest::addColumn<int>("opcao");
    QTest::newRow("estoque") << 5;
    QTest::newRow("compras") << 6;
    QTest::newRow("estoque por grupo") << 7;
}

// Run without loja(), so the store holds no reference at all.
void TstImperefe::lojaSemReferencias()
{
    // A store with no reference yet still gets its (empty) list, and the counter stays at 0.
    QFETCH(int, opcao);
    Ambiente amb;
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('anterior')")));
    QWidget* w = imperefe();
    imprime(w, opcao);
    QCOMPARE(amb.textos(), QStringList{});
    // Even with nothing to list, the stale IMESTO row is removed.
    QCOMPARE(imesto(), QStringList{});
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    // The counter reads "0" for every stock option here, including option 7, which would otherwise
    // hold the reference count.
    QCOMPARE(textoDe(controle(w, QStringLiteral("nn"))), QStringLiteral("0"));
}

void TstImperefe::cadaListaNaVisualizacao_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QStringList>("presentes"); // in this order on the page
    QTest::addColumn<QStringList>("ausentes");
    QTest::newRow("alfabética") << 0
                                << QStringList{"LISTA GERAL DE REFERÊNCIAS - ORDEM ALFABÉTICA", "CALÇA", "CAMISA",
                                               "MEIA", "Total de referências: 3"}
                                << QStringList{};
    QTest::newRow("por referência") << 1
                                    << QStringList{"LISTA GERAL DE REFERÊNCIAS - ORDEM REFERÊNCIA", "0001 CAMISA",
                                                   "0002 CALÇA", "0003 MEIA"}
                                    << QStringList{};
    // The handed-over group CAMISAS keeps only CAMISA, shown with its cost 12,50.
    QTest::newRow("por grupo") << 2
                               << QStringList{"LISTA GERAL DE REFERÊNCIAS - POR GRUPO", "CAMISA", "12,50",
                                              "Total de referências: 1"}
                               << QStringList{"CALÇA", "MEIA"};
    // Supplier 000010 covers CAMISA and MEIA but not CALÇA, whose supplier is 000020.
    QTest::newRow("por fornecedor") << 3
                                    << QStringList{"LISTA GERAL DE REFERÊNCIAS - POR FORNECEDOR", "CAMISA", "MEIA",
                                                   "Total de referências: 2"}
                                    << QStringList{"CALÇA"};
    // The totals line adds the three rows: 3 references, 5 + 0 + 5 = 10 units and 62,50 + 0,00 +
    // 10,00 = 72,50.
    QTest::newRow("estoque") << 5
                             << QStringList{"LISTA GERAL DE ESTOQUE", "0001 CAMISA CAMISAS 12,50 5 62,50",
                                            "0002 CALÇA CALÇAS 30,00 0 0,00", "0003 MEIA MEIAS 2,00 5 10,00",
                                            "Total de referências: 3 10 72,50"}
                             << QStringList{};
    QTest::newRow("compras") << 6
                             << QStringList{"LISTA GERAL DE ESTOQUE - COMPRAS", "0002 CALÇA CALÇAS 000020 0 2",
                                            "abaixo do estoque mínimo: 1"}
                             << QStringList{"CAMISA", "MEIA"};
    // CAMISAS shows 62,50, and 72,50 must appear after MEIAS; 72,50 is the whole stock value of
    // the three groups.
    QTest::newRow("estoque por grupo")
        << 7 << QStringList{"LISTA GERAL DE ESTOQUE POR GRUPO", "CALÇAS", "CAMISAS", "62,50", "MEIAS", "72,50"}
        << QStringList{};
}

void TstImperefe::cadaListaNaVisualizacao()
{
    QFETCH(int, opcao);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    Ambiente amb;
    loja();
    // Both filters are handed over, so options 2 and 3 print here without any message.
    QWidget* w = imperefeDoProduto(QStringLiteral("CAMISAS"), QStringLiteral("000010"));
    imprime(w, opcao);
    QCOMPARE(amb.textos(), QStringList{});
    QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
    const QString texto = textoCorrido(ImpressaoDesviada::saidas().constFirst());
    qsizetype onde = 0;
    // Each expected string is searched from the end of the previous match, so the strings must
    // appear in the listed order and may not overlap.
    for (const QString& p : presentes) {
        const qsizetype i = texto.indexOf(p, onde);
        QVERIFY2(i >= 0, qPrintable(p + QStringLiteral(" em:\n") + texto));
        onde = i + p.size();
    }
    // Absent strings are checked against the whole text, not only against what follows the last
    // match.
    for (const QString& a : ausentes)
        QVERIFY2(!texto.contains(a), qPrintable(a));
}

QTEST_MAIN(TstImperefe)
#include "tst_imperefe.moc"
