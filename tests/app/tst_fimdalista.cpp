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
#include <QTableView>
#include <QTest>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

constexpr int Linhas = 10;

// Ten open receivables, stored out of due-date order; the search lists them by due date.
QWidget* contasAbertas()
{
    Transacao t;
    for (int k = 0; k < Linhas; ++k) {
        const int i = (k * 7) % Linhas;
        Loja::insere(QStringLiteral("CONTAS"),
                     {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'))},
                      {QStringLiteral("D1"), QStringLiteral("Receber")},
                      {QStringLiteral("D3"), QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)},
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

// Ten cash-book entries, one a day; the search opens with every entry by date.
QWidget* livroCaixa()
{
    Transacao t;
    for (int k = 0; k < Linhas; ++k) {
        const int i = (k * 7) % Linhas;
        Loja::insere(QStringLiteral("CAIXA"),
                     {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'))},
                      {QStringLiteral("A1"), QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)},
                      {QStringLiteral("A2"), QStringLiteral("Crédito")},
                      {QStringLiteral("A5"), Money::fromCentavos(1000 + i).toDb()}});
    }
    if (!t.confirma())
        return nullptr;
    QWidget* w = Janelas::abre(QStringLiteral("BUSCAIXA"));
    processa();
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
        const std::function<QWidget*()> contas = contasAbertas;
        const std::function<QWidget*()> caixa = livroCaixa;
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
};

QTEST_MAIN(TstFimDaLista)
#include "tst_fimdalista.moc"
