// Ctrl+End on a long list read a page at a time goes to the last row of the whole list in one press, not
// to the end of the pages read so far; so does End on a grid that selects whole rows.
#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/modelopaginado.h"
#include "common/money.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

constexpr int Linhas = 10;

// Open receivables (ten unless said), stored out of due-date order; the search lists them by due date. With
// `porDia` of them due on each day, the number decides between those of a day.
QWidget* contasAbertas(int linhas = Linhas, int porDia = 1)
{
    Transacao t;
    for (int k = 0; k < linhas; ++k) {
        const int i = (k * 7) % linhas;
        Loja::insere(QStringLiteral("CONTAS"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                      {QStringLiteral("D1"), QStringLiteral("Receber")},
                      {QStringLiteral("D3"), QDate(2024, 1, 1).addDays(i / porDia).toString(Qt::ISODate)},
                      {QStringLiteral("D5"), Money::fromCentavos(1000 + i).toDb()},
                      {QStringLiteral("D9"), QStringLiteral("MARIA")},
                      {QStringLiteral("BX"), QStringLiteral("A")}});
    }
    if (!t.confirma())
        return nullptr;
    QWidget* w = Janelas::abre(QStringLiteral("BUSCON"));
    processa();
    acha<QComboBox>(w, QStringLiteral("A26"))->setCurrentIndex(1);
    clica(acha<QPushButton>(w, QStringLiteral("Command1")));
    return w;
}

// Cash-book entries (ten unless said), `porDia` a day, stored out of order; the search opens with every entry
// by date, and those of a day in the order they were written.
QWidget* livroCaixa(int linhas = Linhas, int porDia = 1)
{
    Transacao t;
    for (int k = 0; k < linhas; ++k) {
        const int i = (k * 7) % linhas;
        Loja::insere(QStringLiteral("CAIXA"),
                     {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'))},
                      {QStringLiteral("A1"), QDate(2024, 1, 1).addDays(i / porDia).toString(Qt::ISODate)},
                      {QStringLiteral("A2"), QStringLiteral("Crédito")},
                      {QStringLiteral("A5"), Money::fromCentavos(1000 + i).toDb()}});
    }
    if (!t.confirma())
        return nullptr;
    QWidget* w = Janelas::abre(QStringLiteral("BUSCAIXA"));
    processa();
    return w;
}

// Sales (ten unless said), `porDia` a day, stored out of order; the sales search of the period lists them by
// day and number.
QWidget* vendas(int linhas = Linhas, int porDia = 1)
{
    Transacao t;
    for (int k = 0; k < linhas; ++k) {
        const int i = (k * 7) % linhas;
        Loja::insere(QStringLiteral("VENDA"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))},
                      {QStringLiteral("DATA"), QDate(2024, 1, 1).addDays(i / porDia).toString(Qt::ISODate)},
                      {QStringLiteral("NOME"), QStringLiteral("MARIA")},
                      {QStringLiteral("VENDEDOR"), QStringLiteral("ANA")},
                      {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                      {QStringLiteral("VALOR"), Money::fromCentavos(1000 + i).toDb()}});
    }
    if (!t.confirma())
        return nullptr;
    QWidget* w = Janelas::abre(QStringLiteral("BUSVENDA"));
    processa();
    for (const char* campo : {"A2", "A3"}) {
        auto* data = acha<QWidget>(w, QLatin1String(campo));
        foca(data);
        QTest::keyClick(data, Qt::Key_Home);
        QTest::keyClicks(data, campo == QLatin1String("A2") ? QStringLiteral("01012024") : QStringLiteral("31122024"));
    }
    clica(acha<QPushButton>(w, QStringLiteral("Command1")));
    return w;
}

} // namespace

class TstFimDaLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registraTodasJanelas();
        // Pages of three rows: ten rows are four pages.
        ModeloPaginado::definePagina(3);
    }

    void ctrlEndReachesTheLastRow_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("abre");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("modificadores");
        const std::function<QWidget*()> contas = [] { return contasAbertas(); };
        const std::function<QWidget*()> caixa = [] { return livroCaixa(); };
        QTest::newRow("open accounts, Ctrl+End") << contas << "Grid1" << 5 << "000010" << int(Qt::ControlModifier);
        QTest::newRow("open accounts, End") << contas << "Grid1" << 5 << "000010" << int(Qt::NoModifier);
        QTest::newRow("cash book, Ctrl+End") << caixa << "DBGrid1" << 6 << "0000010" << int(Qt::ControlModifier);
    }

    void ctrlEndReachesTheLastRow()
    {
        QFETCH(std::function<QWidget*()>, abre);
        QFETCH(QString, grade);
        QFETCH(int, coluna);
        QFETCH(QString, ultima);
        QFETCH(int, modificadores);
        Ambiente amb;
        QWidget* w = abre();
        QVERIFY(w);
        auto* g = acha<QTableView>(w, grade);
        QVERIFY2(g->model()->rowCount() < Linhas, "the list should start with its first page only");
        foca(g);
        QTest::keyClick(g, Qt::Key_End, Qt::KeyboardModifiers(modificadores));
        processa();
        QCOMPARE(g->model()->rowCount(), Linhas);
        QCOMPARE(g->currentIndex().row(), Linhas - 1);
        QCOMPARE(g->model()->index(Linhas - 1, coluna).data().toString(), ultima);
        QCOMPARE(amb.textos(), QStringList());
        Janelas::fechaTodas();
    }

    // A long list goes to its end without reading the rows between: they are read as the grid comes to them,
    // each in its place, whichever way the clerk gets there.
    void middleRowsReadWhenReached_data()
    {
        QTest::addColumn<std::function<QWidget*()>>("abre");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("colunaTexto");
        QTest::addColumn<QString>("mudanca");
        QTest::addColumn<QStringList>("codigos");
        constexpr int N = 200;
        // Two accounts a day, listed by due date and number: the numbers in order.
        QStringList contas;
        for (int i = 0; i < N; ++i)
            contas << QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        // Two entries a day, listed by date and then in the order they were written.
        QList<std::pair<int, int>> escritas;
        for (int k = 0; k < N; ++k)
            escritas.append({((k * 7) % N) / 2, k});
        std::sort(escritas.begin(), escritas.end());
        QStringList caixa;
        for (const auto& [dia, k] : escritas)
            caixa << QStringLiteral("%1").arg((k * 7) % N + 1, 7, 10, QLatin1Char('0'));
        QTest::newRow("open accounts") << std::function<QWidget*()>([] { return contasAbertas(N, 2); }) << "Grid1" << 5
                                       << 4 << "UPDATE CONTAS SET D9 = 'OUTRO NOME'" << contas;
        QTest::newRow("cash book") << std::function<QWidget*()>([] { return livroCaixa(N, 2); }) << "DBGrid1" << 6 << 5
                                   << "UPDATE CAIXA SET A6 = 'OUTRO NOME'" << caixa;
        QStringList numeros;
        for (int i = 0; i < N; ++i)
            numeros << QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'));
        QTest::newRow("sales of a period") << std::function<QWidget*()>([] { return vendas(N, 2); }) << "Grid1" << 0
                                           << 2 << "UPDATE VENDA SET NOME = 'OUTRO NOME'" << numeros;
    }

    void middleRowsReadWhenReached()
    {
        QFETCH(std::function<QWidget*()>, abre);
        QFETCH(QString, grade);
        QFETCH(int, coluna);
        QFETCH(int, colunaTexto);
        QFETCH(QString, mudanca);
        QFETCH(QStringList, codigos);
        Ambiente amb;
        QWidget* w = abre();
        QVERIFY(w);
        auto* g = acha<QTableView>(w, grade);
        QAbstractItemModel* m = g->model();
        const int n = int(codigos.size());
        foca(g);
        QTest::keyClick(g, Qt::Key_End, Qt::ControlModifier);
        processa();
        QCOMPARE(m->rowCount(), n);
        QCOMPARE(g->currentIndex().row(), n - 1);
        QCOMPARE(m->index(n - 1, coluna).data().toString(), codigos.last());
        const QString antes = m->index(0, colunaTexto).data().toString();

        // The store changes after Ctrl+End: a row not read yet shows what is stored when it is reached.
        QVERIFY(teste::gravaNaLoja(mudanca));
        QCOMPARE(m->index(n / 2, colunaTexto).data().toString(), QStringLiteral("OUTRO NOME"));
        QCOMPARE(m->index(0, colunaTexto).data().toString(), antes);

        // The scroll bar dragged to the middle, then up and down a row and a page at a time from there.
        g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum() / 3);
        processa();
        const int meio = g->rowAt(g->viewport()->height() / 2);
        QVERIFY(meio > 10 && meio < n - 10);
        g->setCurrentIndex(m->index(meio, 0));
        for (const auto tecla : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown}) {
            QTest::keyClick(g, tecla);
            processa();
            const int linha = g->currentIndex().row();
            QCOMPARE(m->index(linha, coluna).data().toString(), codigos.at(linha));
        }
        // Every row in its place, the last ones first.
        for (int linha = n - 1; linha >= 0; --linha)
            QCOMPARE(m->index(linha, coluna).data().toString(), codigos.at(linha));
        QCOMPARE(amb.textos(), QStringList());
        Janelas::fechaTodas();
    }
};

QTEST_MAIN(TstFimDaLista)
#include "tst_fimdalista.moc"
