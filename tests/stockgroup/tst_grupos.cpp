/*
 * Tests the stock-by-group window and the table builder behind it, by driving the window through
 * its combo box and buttons against a small shop set up in a fresh environment. Each test builds
 * the same four references with loja(), opens the window with abre(), picks a group with
 * escolheGrupo() and presses one of the two build buttons before any print or export, since those
 * need a built table. Checks read the grid through linha() and titulo(), the work table TMP12
 * through linhasTmp12() and direct SQL, the captured messages of Ambiente, the redirected print
 * outputs and the written spreadsheet cells. The file chooser hook is set per test and reset in
 * cleanup().
 */
#include "common/banco.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/janelas.h"
#include "impressao/apoio.h"
#include "sales/itensvenda.h"
#include "stockgroup/grupos.h"
#include "stockgroup/registro.h"
#include "stockgroup/tabelagrupo.h"
#include "stockquery/registro.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/discocheio.h"
#include "testkit/impressaodesviada.h"
#include "testkit/loja.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Three references of the group CAMISAS (one registered in lower case), one of CALÇAS. Reference 0001
// comes in sizes 2, 3 and 26 and has moved: size 2 in 10, sold 3 (7); size 3 in 5, out 7 (-2); size
// 26 in 4. Reference 0002 comes in no size; 0004 in size 3 without movements and without prices.
void loja()
{
    // Sold quantities come off the stock, so size 2 of 0001 shows 10 in minus 3 sold, 7, and size
    // 3 shows 5 in minus 7 out, -2. Reference 0004 gets null E9 and E11 so its price cells stay
    // empty.
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA LISA"), {2, 3, 26},
                    {{QStringLiteral("E1"), QStringLiteral("CAMISAS")}, {QStringLiteral("E9"), 12345670000LL}})
        .referencia(QStringLiteral("0002"), QStringLiteral("CAMISA XADREZ"), {},
                    {{QStringLiteral("E1"), QStringLiteral("CAMISAS")}})
        .referencia(QStringLiteral("0003"), QStringLiteral("CALÇA"), {2},
                    {{QStringLiteral("E1"), QStringLiteral("CALÇAS")}})
        .referencia(QStringLiteral("0004"), QStringLiteral("CAMISA POLO"), {3},
                    {{QStringLiteral("E1"), QStringLiteral("camisas")},
                     {QStringLiteral("E9"), QVariant()},
                     {QStringLiteral("E11"), QVariant()}})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0001"),
                   {{2, 10}, {3, 5}, {26, 4}})
        .movimento(QStringLiteral("VENDA"), QStringLiteral("00000001"), QStringLiteral("0001"), {{2, 3}})
        .movimento(QStringLiteral("SAI"), QStringLiteral("00000001"), QStringLiteral("0001"), {{3, 7}})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000002"), QStringLiteral("0003"), {{2, 9}});
    // GRUPOLISTA feeds the group box; CALÇAS is inserted second yet is expected first in the list.
    Loja::insere(QStringLiteral("GRUPOLISTA"), {{QStringLiteral("A1"), QStringLiteral("CAMISAS")}});
    Loja::insere(QStringLiteral("GRUPOLISTA"), {{QStringLiteral("A1"), QStringLiteral("CALÇAS")}});
}

QWidget* abre()
{
    // processa() lets pending events run so the window has its initial focus and filled combo box
    // before the checks.
    QWidget* w = Janelas::abre(QStringLiteral("GRUPOS"));
    processa();
    return w;
}

// Picks a group the way the clerk types it into the group box.
void escolheGrupo(QWidget* w, const QString& grupo)
{
    // The edit text is cleared first so the box holds only the new group, not one typed after a
    // previous choice.
    auto* e1 = acha<QComboBox>(w, QStringLiteral("E1"));
    e1->setEditText(QString());
    digita(e1, grupo);
}

// Reads every column of one grid row, using an empty string where a cell has no item, so blank
// size cells compare as empty strings.
QStringList linha(QTableWidget* g, int l)
{
    QStringList r;
    for (int c = 0; c < g->columnCount(); ++c)
        r << (g->item(l, c) ? g->item(l, c)->text() : QString());
    return r;
}

// A column without a header item reads as an empty title, not a crash.
QString titulo(QTableWidget* g, int c)
{
    return g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString();
}

int linhasTmp12()
{
    // Counts every row of the work table, whatever group wrote it.
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM TMP12")).toInt();
}

} // namespace

class TstGrupos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registering the windows lets Janelas::abre find "GRUPOS" by name.
    void initTestCase()
    {
        estoquegrupo::registraJanelas();
        // As at start-up: the stock subtracts what was sold.
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    }
    // The chooser hook is reset after each test because its lambdas capture locals of the test
    // that set them.
    void cleanup() { GRUPOS::defineEscolhaArquivo({}); }

    void abreVazia()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        QCOMPARE(w->windowTitle(), QStringLiteral("Estoque por grupo"));
        auto* e1 = acha<QComboBox>(w, QStringLiteral("E1"));
        // Only the two GRUPOLISTA entries are listed; CALÇAS precedes CAMISAS alphabetically and
        // comes first even though it was inserted second.
        QCOMPARE(e1->count(), 2);
        QCOMPARE(e1->itemText(0), QStringLiteral("CALÇAS"));
        QVERIFY(e1->currentText().isEmpty());
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
        QVERIFY(acha<QLabel>(w, QStringLiteral("n"))->text().isEmpty());
        // The window opens with focus on the group box and no group chosen, so a build has to wait
        // for a choice.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                 QStringLiteral("E1"));
    }

    void semGrupoNaoMonta_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("texto");
        // Both halves are checked with an empty group and with one of blanks only, which must
        // count as no group either.
        QTest::newRow("01 a 25, vazio") << "Command1"
                                        << "";
        QTest::newRow("26 a 50, brancos") << "Command2"
                                          << "   ";
    }
    void semGrupoNaoMonta()
    {
        QFETCH(QString, botao);
        QFETCH(QString, texto);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        // A CALÇAS table is built first, so the refused build can be seen to leave the earlier
        // table, its count and its first-half titles untouched.
        escolheGrupo(w, QStringLiteral("CALÇAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 1);

        escolheGrupo(w, texto);
        clica(acha<QPushButton>(w, botao));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Primeiro selecione o grupo.")});
        // After the warning, focus goes back to the group box for the clerk to type a group.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("E1"));
        QCOMPARE(g->rowCount(), 1);
        QCOMPARE(acha<QLabel>(w, QStringLiteral("n"))->text(), QStringLiteral("1"));
        QCOMPARE(titulo(g, 4), QStringLiteral("T1"));
    }

    void tabelaPorMetade_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("titulos");
        QTest::addColumn<QStringList>("lisa");
        QTest::addColumn<QStringList>("polo");
        // Sizes 2, 3 and 4 carry the grade's names P, M and G; the others keep the generic name T
        // plus their number, so the first half has titles T1, P, M, G, T5 to T25 and the second
        // T26 to T50.
        QStringList t1{QStringLiteral("T1"), QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")};
        for (int p = 5; p <= 25; ++p)
            t1 << QStringLiteral("T%1").arg(p);
        QStringList t2;
        for (int p = 26; p <= 50; ++p)
            t2 << QStringLiteral("T%1").arg(p);
        // In the first half, size 1 is blank, size 2 holds 7 (10 in, 3 sold) and size 3 holds -2
        // (5 in, 7 out).
        QStringList lisa1{QString(), QStringLiteral("7"), QStringLiteral("-2")};
        lisa1 += QStringList(22, QString());
        // 0004 offers size 3 but has no movement, so that cell reads "0", while sizes it does not
        // offer stay blank.
        QStringList polo1{QString(), QString(), QStringLiteral("0")};
        polo1 += QStringList(22, QString());
        // In the second half only size 26 of 0001 has stock, the 4 that came in; 0004 has nothing
        // there, so all 25 cells are blank.
        QStringList lisa2{QStringLiteral("4")};
        lisa2 += QStringList(24, QString());
        QTest::newRow("01 a 25") << "Command1" << t1 << lisa1 << polo1;
        QTest::newRow("26 a 50") << "Command2" << t2 << lisa2 << QStringList(25, QString());
    }
    void tabelaPorMetade()
    {
        QFETCH(QString, botao);
        QFETCH(QStringList, titulos);
        QFETCH(QStringList, lisa);
        QFETCH(QStringList, polo);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        // The group is found whatever the case it was registered or typed in.
        escolheGrupo(w, QStringLiteral("Camisas"));
        clica(acha<QPushButton>(w, botao));
        QVERIFY(amb.textos().isEmpty());

        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        // The grid has four fixed columns (reference, description, two prices) plus 25 size
        // columns, whichever half was built.
        QCOMPARE(g->columnCount(), 29);
        // Three CAMISAS references are listed, 0004 included though it was registered in lower
        // case; 0003 belongs to CALÇAS and stays out.
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(acha<QLabel>(w, QStringLiteral("n"))->text(), QStringLiteral("3"));
        QCOMPARE(titulo(g, 0), QStringLiteral("Refer."));
        QCOMPARE(titulo(g, 1), QStringLiteral("Descrição do produto"));
        QCOMPARE(titulo(g, 2), QStringLiteral("Vlr.a vista"));
        QCOMPARE(titulo(g, 3), QStringLiteral("Vlr.a prazo"));
        for (int k = 0; k < 25; ++k)
            QCOMPARE(titulo(g, 4 + k), titulos.at(k));

        // The stored E9 of 0001 shows as "1.234.567,00" with thousands separators.
        QCOMPARE(linha(g, 0).mid(0, 4), (QStringList{QStringLiteral("0001"), QStringLiteral("CAMISA LISA"),
                                                     QStringLiteral("1.234.567,00"), QStringLiteral("22,90")}));
        QCOMPARE(linha(g, 0).mid(4), lisa);
        QCOMPARE(linha(g, 1).mid(0, 2), (QStringList{QStringLiteral("0002"), QStringLiteral("CAMISA XADREZ")}));
        // 0002 has no sizes, so each of its size cells is blank rather than zero.
        QCOMPARE(linha(g, 1).mid(4), QStringList(25, QString()));
        QCOMPARE(linha(g, 2).mid(0, 4),
                 (QStringList{QStringLiteral("0004"), QStringLiteral("CAMISA POLO"), QString(), QString()}));
        QCOMPARE(linha(g, 2).mid(4), polo);
        // The last size column is right-aligned, the others left.
        QVERIFY(g->item(0, 28)->textAlignment() & Qt::AlignRight);
        QVERIFY(g->item(0, 27)->textAlignment() & Qt::AlignLeft);
        // Every column is wide enough for its title.
        for (int c = 0; c < 29; ++c)
            QVERIFY(g->columnWidth(c) >= g->horizontalHeader()->fontMetrics().horizontalAdvance(titulo(g, c)));
    }

    void outraMetadeRecontaDoZero()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        // Building the other half replaces the rows instead of adding to them: three rows remain,
        // not six, and the count still reads 3.
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
        QCOMPARE(g->rowCount(), 3);
        QCOMPARE(acha<QLabel>(w, QStringLiteral("n"))->text(), QStringLiteral("3"));
        QCOMPARE(titulo(g, 4), QStringLiteral("T26"));

        // MEIAS has no references, so the build gives an empty table with a count of "0" rather
        // than a warning.
        escolheGrupo(w, QStringLiteral("MEIAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QCOMPARE(g->rowCount(), 0);
        QCOMPARE(acha<QLabel>(w, QStringLiteral("n"))->text(), QStringLiteral("0"));
        // Building the first half again restores its titles, so column 5 reads P instead of T27.
        QCOMPARE(titulo(g, 5), QStringLiteral("P"));
    }

    void grupoComApostrofo()
    {
        Ambiente amb;
        loja();
        // A group name with an apostrophe must still find its reference and raise no message when
        // the table is built.
        Loja().referencia(QStringLiteral("0009"), QStringLiteral("BOTA"), {2},
                          {{QStringLiteral("E1"), QStringLiteral("D'AGUA")}});
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("D'AGUA"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        QVERIFY(amb.textos().isEmpty());
        QCOMPARE(linha(acha<QTableWidget>(w, QStringLiteral("Grid1")), 0).mid(0, 2),
                 (QStringList{QStringLiteral("0009"), QStringLiteral("BOTA")}));
    }

    void semTabelaNaoImprime_data()
    {
        QTest::addColumn<QString>("grupo");
        QTest::addColumn<QString>("botao");
        // Each of the two print and two export buttons is tried both right after opening and after
        // building a table with no rows.
        for (const char* b : {"Command3", "Command5", "Command6", "Command7"}) {
            QTest::newRow(qPrintable(QStringLiteral("ao abrir, %1").arg(QLatin1String(b)))) << QString() << b;
            QTest::newRow(qPrintable(QStringLiteral("grupo sem referências, %1").arg(QLatin1String(b))))
                << QStringLiteral("MEIAS") << b;
        }
    }
    void semTabelaNaoImprime()
    {
        QFETCH(QString, grupo);
        QFETCH(QString, botao);
        Ambiente amb;
        loja();
        // TMP12 is seeded with one row so the test can see that a refused print or export leaves
        // the work table as it was.
        Loja::insere(QStringLiteral("TMP12"), {{QStringLiteral("GRUPO"), QStringLiteral("ANTERIOR")}});
        bool perguntou = false;
        // The hook records whether a file was asked for; an export without a table must not reach
        // the file choice at all.
        GRUPOS::defineEscolhaArquivo([&perguntou](QWidget*, const QString&) {
            perguntou = true;
            return QString();
        });
        QWidget* w = abre();
        if (!grupo.isEmpty()) {
            escolheGrupo(w, grupo);
            clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        }
        clica(acha<QPushButton>(w, botao));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Faça a busca antes da impressão.")});
        QVERIFY(!perguntou);
        QCOMPARE(linhasTmp12(), 1);
        // Nothing reaches the printer when there is no table to print.
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
    }

    // Both print buttons print the table as it was built: its group and the names of its own half, so
    // no figure is printed under another size's name, even when the clerk has since typed another group.
    void imprimeATabelaMontada_data()
    {
        QTest::addColumn<QString>("metade");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("primeiroNome");
        QTest::addColumn<QString>("primeiraCelula");
        // For the first half, the first size column is size 1, which is blank for 0001; for the
        // second half it is size 26, which holds 4.
        QTest::newRow("01 a 25, primeira linha") << "Command1"
                                                 << "Command3"
                                                 << "T1"
                                                 << "";
        QTest::newRow("01 a 25, segunda linha") << "Command1"
                                                << "Command5"
                                                << "T1"
                                                << "";
        QTest::newRow("26 a 50, primeira linha") << "Command2"
                                                 << "Command3"
                                                 << "T26"
                                                 << "4";
        QTest::newRow("26 a 50, segunda linha") << "Command2"
                                                << "Command5"
                                                << "T26"
                                                << "4";
    }
    void imprimeATabelaMontada()
    {
        QFETCH(QString, metade);
        QFETCH(QString, botao);
        QFETCH(QString, primeiroNome);
        QFETCH(QString, primeiraCelula);
        Ambiente amb;
        loja();
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        clica(acha<QPushButton>(w, metade));
        // Typing another group after the build must not change what is printed: the rows checked
        // below still say CAMISAS.
        escolheGrupo(w, QStringLiteral("CALÇAS"));
        clica(acha<QPushButton>(w, botao));
        QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join(QLatin1Char('|'))));

        // In TMP12, GRUPO holds the built group, A1 the first size name, X1 the reference, X3 the
        // cash price and X5 the first size cell; rowid keeps the rows in the order written.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT GRUPO, A1, A25, X1, X2, X3, X5 FROM TMP12 ORDER BY rowid"));
        QStringList refs;
        while (q.next()) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("CAMISAS"));
            QCOMPARE(q.value(1).toString(), primeiroNome);
            refs << q.value(3).toString();
        }
        QCOMPARE(refs, (QStringList{QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0004")}));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X5 FROM TMP12 WHERE X1 = '0001'")).toString(), primeiraCelula);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT X3 FROM TMP12 WHERE X1 = '0001'")).toString(),
                 QStringLiteral("1.234.567,00"));
        // The field S1 shows the first size name of the half that was printed.
        QCOMPARE(acha<QLineEdit>(w, QStringLiteral("S1"))->text(), primeiroNome);

        // Each print yields exactly one redirected output, whose PDF text carries the heading,
        // group, descriptions, prices, first size name and reference count.
        QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
        const QString texto = textoPdf(ImpressaoDesviada::saidas().constFirst());
        QVERIFY(texto.contains(QStringLiteral("ESTOQUE POR GRUPO")));
        QVERIFY(texto.contains(QStringLiteral("Grupo: CAMISAS")));
        QVERIFY(texto.contains(QStringLiteral("CAMISA XADREZ")));
        QVERIFY(texto.contains(QStringLiteral("1.234.567,00")));
        QVERIFY(texto.contains(primeiroNome));
        QVERIFY(texto.contains(QStringLiteral("Total de referências: 3")));
    }

    void exportaPlanilha()
    {
        Ambiente amb;
        loja();
        const QString arquivo = QDir(amb.pastaSaidas()).filePath(QStringLiteral("camisas"));
        QString sugerido;
        // The hook records the suggested file name and answers with a path without an extension,
        // so the ".xlsx" is added when the file is written.
        GRUPOS::defineEscolhaArquivo([&](QWidget*, const QString& s) {
            sugerido = s;
            return arquivo;
        });
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        clica(acha<QPushButton>(w, QStringLiteral("Command7")));
        QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join(QLatin1Char('|'))));
        QCOMPARE(sugerido, QStringLiteral("estoque-CAMISAS.xlsx"));
        // Exporting writes the three rows of the built table into TMP12.
        QCOMPARE(linhasTmp12(), 3);

        // Row 1 holds the title, row 2 the headers and data starts at row 3; columns A to D are
        // the fixed ones, so E is size 1, F is P and AC, the 29th column, is T25.
        const QMap<QString, QString> c = celulasXlsx(arquivo + QStringLiteral(".xlsx"));
        QCOMPARE(c.value(QStringLiteral("A1")), QStringLiteral("Estoque por grupo: CAMISAS"));
        QCOMPARE(c.value(QStringLiteral("A2")), QStringLiteral("Refer."));
        QCOMPARE(c.value(QStringLiteral("F2")), QStringLiteral("P"));
        QCOMPARE(c.value(QStringLiteral("AC2")), QStringLiteral("T25"));
        QCOMPARE(c.value(QStringLiteral("A3")), QStringLiteral("0001"));
        QCOMPARE(c.value(QStringLiteral("B3")), QStringLiteral("CAMISA LISA"));
        // Prices are written as numbers, not as the formatted text shown in the grid.
        QCOMPARE(c.value(QStringLiteral("C3")).toDouble(), 1234567.0);
        QCOMPARE(c.value(QStringLiteral("D3")).toDouble(), 22.9);
        QCOMPARE(c.value(QStringLiteral("F3")), QStringLiteral("7"));
        QCOMPARE(c.value(QStringLiteral("G3")), QStringLiteral("-2"));
        // Blank cells are left out of the sheet altogether: size 1 of 0001 in E3 and the missing
        // price of 0004 in C5.
        QVERIFY(!c.contains(QStringLiteral("E3")));
        QCOMPARE(c.value(QStringLiteral("A5")), QStringLiteral("0004"));
        QVERIFY(!c.contains(QStringLiteral("C5")));
        QCOMPARE(c.value(QStringLiteral("G5")), QStringLiteral("0"));
        // Only the three data rows, 3 to 5, are written.
        QVERIFY(!c.contains(QStringLiteral("A6")));
    }

    // A spreadsheet that does not fit on the disk is no spreadsheet: nothing is left where it was to go, and the
    // message says why and what to do, not just that it failed.
    void exportaSemEspaco_data()
    {
        QTest::addColumn<bool>("discoPequeno");
        QTest::newRow("disco cheio") << true;
        QTest::newRow("limite de tamanho de arquivo") << false;
    }
    void exportaSemEspaco()
    {
        QFETCH(bool, discoPequeno);
        Ambiente amb;
        loja();
        std::optional<DiscoQuaseCheio> disco;
        QString pasta = amb.pastaSaidas();
        if (discoPequeno) {
            // A 4096-byte disk is mounted inside the environment folder; where mounting is not
            // allowed, the file-size limit case covers the full disk.
            disco.emplace(amb.pasta() + QStringLiteral("/pendrive"), 4096);
            if (!disco->montado())
                QSKIP("sem permissão para montar um disco pequeno; o limite de tamanho cobre o disco cheio");
            pasta = disco->pasta();
        }
        const QString arquivo = QDir(pasta).filePath(QStringLiteral("camisas.xlsx"));
        GRUPOS::defineEscolhaArquivo([&](QWidget*, const QString&) { return arquivo; });
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        // The failed export is expected to log a warning that mentions the stock by group.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("estoque por grupo")));
        {
            // The 2048-byte file limit is scoped to the click alone, so the build before it and
            // the checks after it are not affected.
            std::optional<teste::LimiteArquivo> limite;
            if (!discoPequeno)
                limite.emplace(2048);
            clica(acha<QPushButton>(w, QStringLiteral("Command7")));
        }
        // The message must name the folder in native separators and tell the clerk to free space,
        // not only that the operation failed.
        const QString aviso = amb.textos().value(0);
        QVERIFY2(aviso.startsWith(QStringLiteral("Operação não realizada.\nNão há espaço livre no disco da pasta %1.")
                                      .arg(QDir::toNativeSeparators(pasta))),
                 qPrintable(aviso));
        QVERIFY2(aviso.contains(QStringLiteral("Libere espaço no disco")), qPrintable(aviso));
        QVERIFY(!QFile::exists(arquivo));
        // No partial or hidden file with "camisas" in its name may remain in the folder.
        QCOMPARE(QDir(pasta).entryList({QStringLiteral("*camisas*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The file is chosen in a dialog that opens outside the data folder; cancelling it writes nothing.
    void dialogoDoArquivo_data()
    {
        QTest::addColumn<bool>("aceita");
        QTest::newRow("escolhe") << true;
        QTest::newRow("cancela") << false;
    }
    void dialogoDoArquivo()
    {
        QFETCH(bool, aceita);
        Ambiente amb;
        loja();
        QTemporaryDir fora;
        const QString arquivo = QDir(fora.path()).filePath(QStringLiteral("tabela.xlsx"));
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CALÇAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));

        QString pastaInicial;
        // The zero-delay timer fires from the event loop the modal dialog runs while the click is
        // handled, and there it either picks a file outside the data folder or cancels.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            // Canonical paths let the start folder be compared with the data folder whatever links
            // or relative parts either path holds.
            pastaInicial = QDir(d->directory()).canonicalPath();
            if (aceita) {
                d->setDirectory(fora.path());
                d->selectFile(arquivo);
                static_cast<QDialog*>(d)->accept();
            } else {
                d->reject();
            }
        });
        clica(acha<QPushButton>(w, QStringLiteral("Command6")));
        const QString dados = QDir(amb.pasta()).canonicalPath();
        QVERIFY(!pastaInicial.isEmpty());
        // The trailing slash in the prefix test keeps a sibling folder whose name merely starts
        // with the data folder's name from counting as inside it.
        QVERIFY2(pastaInicial != dados && !pastaInicial.startsWith(dados + QLatin1Char('/')), qPrintable(pastaInicial));
        QCOMPARE(QFile::exists(arquivo), aceita);
        // TMP12 is written only once a file is chosen, so cancelling leaves the work table empty.
        QCOMPARE(linhasTmp12(), aceita ? 1 : 0);
        QVERIFY(amb.textos().isEmpty());
        if (aceita)
            QCOMPARE(celulasXlsx(arquivo).value(QStringLiteral("B3")), QStringLiteral("CALÇA"));
    }

    // The stock query's button opens this window over it, once the window is installed.
    void abreDaConsulta()
    {
        Ambiente amb;
        loja();
        // The stock query window is registered here, because its button reaches this window only
        // when both windows are registered.
        consultaestoque::registraJanelas();
        QWidget* consulta = Janelas::abre(QStringLiteral("CONSULTA"));
        processa();
        auto* botao = acha<QPushButton>(consulta, QStringLiteral("Command1"));
        QCOMPARE(botao->text(), QStringLiteral("> ESTOQUE POR GRUPOS"));
        QVERIFY(botao->isEnabled());
        clica(botao);
        // A QPointer is used because closing deletes the window, after which the pointer reads
        // null instead of dangling.
        QPointer<QWidget> grupos = Janelas::existente(QStringLiteral("GRUPOS"));
        QVERIFY(grupos && grupos->isVisible());
        // The window opens application-modal over the query.
        QCOMPARE(grupos->windowModality(), Qt::ApplicationModal);
        clica(acha<QPushButton>(grupos, QStringLiteral("Command4")));
        QVERIFY(!grupos || !grupos->isVisible()); // closing deletes it
    }

    // A work table that cannot be written prints nothing and says so.
    void trabalhoQueFalha_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::newRow("imprime") << "Command3";
        QTest::newRow("exporta") << "Command6";
    }
    void trabalhoQueFalha()
    {
        QFETCH(QString, botao);
        Ambiente amb;
        loja();
        const QString arquivo = QDir(amb.pastaSaidas()).filePath(QStringLiteral("x.xlsx"));
        GRUPOS::defineEscolhaArquivo([&](QWidget*, const QString&) { return arquivo; });
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        clica(acha<QPushButton>(w, QStringLiteral("Command1")));
        // Dropping TMP12 after the build makes writing the work table fail while the grid itself
        // is still intact.
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE TMP12")));
        clica(acha<QPushButton>(w, botao));
        // Both the print and the export stop with the generic failure message, leaving no print
        // output and no file.
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        QVERIFY(ImpressaoDesviada::saidas().isEmpty());
        QVERIFY(!QFile::exists(arquivo));
    }

    // Movements that cannot be read give no table: zeros would pass for an empty shelf.
    void movimentosIlegiveis()
    {
        Ambiente amb;
        loja();
        QWidget* w = abre();
        escolheGrupo(w, QStringLiteral("CAMISAS"));
        // Renaming VENDA makes the sold quantities wired in initTestCase unreadable, so the build
        // must fail instead of showing stock without the sales taken off.
        QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE VENDA RENAME TO FORA")));
        clica(acha<QPushButton>(w, QStringLiteral("Command2")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Operação não realizada.")});
        // The grid stays empty rather than showing figures that would pass for real stock.
        QCOMPARE(acha<QTableWidget>(w, QStringLiteral("Grid1"))->rowCount(), 0);
    }

    void contaAsReferenciasAoMontar()
    {
        Ambiente amb;
        loja();
        QList<int> contagens;
        // The builder is called directly with the group and the first size of the half, and
        // reports the running reference count through the callback.
        const std::optional<TabelaGrupo> t =
            TabelaGrupo::monta(QStringLiteral("CAMISAS"), 26, [&contagens](int n) { contagens << n; });
        QVERIFY(t);
        // The callback runs once per reference with counts 1, 2 and 3 for the three CAMISAS
        // references.
        QCOMPARE(contagens, (QList<int>{1, 2, 3}));
        // A start of 26 gives the second half, whose names run from T26 to T50.
        QCOMPARE(t->primeira(), 26);
        QCOMPARE(t->tamanhos().constFirst(), QStringLiteral("T26"));
        QCOMPARE(t->tamanhos().constLast(), QStringLiteral("T50"));
        // A start of 27, which begins neither half, gives no table.
        QVERIFY(!TabelaGrupo::monta(QStringLiteral("CAMISAS"), 27));
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot above as
// a test.
QTEST_MAIN(TstGrupos)
#include "tst_grupos.moc"
