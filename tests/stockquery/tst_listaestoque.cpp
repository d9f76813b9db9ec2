/*
 * Tests the rebuild of the stock list that ListaEstoque::monta writes into IMESTO. Each test opens
 * a fresh store with Ambiente and seeds it, mostly through loja(). It then runs monta with a list
 * type and reads IMESTO back in insertion order through imesto(). initTestCase must install the
 * sold-quantity reader first, or sales would not lower the balances the expected rows are built
 * on. The cases cover the general and below-minimum lists, an empty register, a rerun replacing
 * the list, and a failed run leaving the earlier list in place.
 */
#include "fixture.h"
#include "sales/itensvenda.h"
#include "stockquery/listaestoque.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

class TstListaEstoque : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As at start-up: the stock subtracts what was sold.
    void initTestCase() { defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas); }
    void linhas_data();
    void linhas();
    void semReferencias();
    void segundaExecucaoSubstitui();
    void falhaNoMeioMantemListaAnterior();
};

namespace {

// The store of the list tests:
//  0001 10 in, 3 sold, 2 out, cost 12,50, minimum 0      -> stock 5
//  0002 no movement, minimum 2                            -> stock 0
//  0003 5 in, minimum 5                                   -> stock 5
//  0004 1 sold, minimum 0                                 -> stock -1
//  0005 4 in, cost and minimum empty                      -> stock 4
//  0006 1 in, cost and minimum stored as odd text         -> stock 1
//  and movements of a reference not in the register.
void loja()
{
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), QStringLiteral("CAMISAS"), {1},
               Money::fromCentavos(1250).toDb(), 0.0, QStringLiteral("000010"));
    referencia(QStringLiteral("0002"), QStringLiteral("CALÇA"), QStringLiteral("CALÇAS"), {1},
               Money::fromReais(30).toDb(), 2.0);
    referencia(QStringLiteral("0003"), QStringLiteral("MEIA"), QStringLiteral("MEIAS"), {1}, Money::fromReais(2).toDb(),
               5.0);
    referencia(QStringLiteral("0004"), QStringLiteral("BONÉ"), QStringLiteral("ACESSÓRIOS"), {1},
               Money::fromReais(10).toDb(), 0.0);
    referencia(QStringLiteral("0005"), QString(), QString(), {1}, QVariant(), QVariant());
    // Cost and minimum given as non-numeric text show as cost 0,00 in the expected rows, and they
    // keep 0006 off the below-minimum list.
    referencia(QStringLiteral("0006"), QStringLiteral("CINTO"), QString(), {1}, QStringLiteral("doze"),
               QStringLiteral("cinco"));
    // Sizes 1 and 2 bring 10 in; with 3 sold and 2 out, 0001 ends at 10 − 3 − 2 = 5.
    entrada(QStringLiteral("0001"), {{1, 6}, {2, 4}});
    venda(QStringLiteral("0001"), {{1, 3}});
    saida(QStringLiteral("0001"), {{2, 2}});
    entrada(QStringLiteral("0003"), {{3, 5}});
    venda(QStringLiteral("0004"), {{1, 1}});
    entrada(QStringLiteral("0005"), {{1, 4}});
    entrada(QStringLiteral("0006"), {{1, 1}});
    // 7777 has movement but no register entry, so it must not be among the six references
    // examined.
    entrada(QStringLiteral("7777"), {{1, 99}});
}

// Each row becomes one pipe-joined string: GR, E2, E3, the E7 cost formatted through Money, E1,
// QTDA and RESU.
QStringList imesto()
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, E2, E3, E7, E1, QTDA, RESU FROM IMESTO ORDER BY rowid"));
    while (q.next())
        r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      Money::fromDb(q.value(3)).toString(), q.value(4).toString(), q.value(5).toString(),
                      q.value(6).toString());
    return r;
}

} // namespace

void TstListaEstoque::linhas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("esperado");
    // In the general list RESU is QTDA times cost: 0001 gives 5 × 12,50 = 62.5, and 0004 gives −1
    // × 10 = −10.
    QTest::newRow("geral: todas, com valor a custo") << int(ListaEstoque::Tipo::Geral)
                                                     << QStringList{"0001|CAMISA|000010|12,50|CAMISAS|5|62.5",
                                                                    "0002|CALÇA||30,00|CALÇAS|0|0",
                                                                    "0003|MEIA||2,00|MEIAS|5|10",
                                                                    "0004|BONÉ||10,00|ACESSÓRIOS|-1|-10",
                                                                    "0005|||0,00||4|0",
                                                                    "0006|CINTO||0,00||1|0"};
    // Only stock strictly below the minimum is listed, so 0003, at 5 with minimum 5, stays out; in
    // these rows RESU carries the minimum, 2 and 0.
    QTest::newRow("compras: abaixo do mínimo")
        << int(ListaEstoque::Tipo::Compras)
        << QStringList{"0002|CALÇA||30,00|CALÇAS|0|2", "0004|BONÉ||10,00|ACESSÓRIOS|-1|0"};
}

void TstListaEstoque::linhas()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, esperado);
    Ambiente amb;
    loja();
    QList<int> contagens;
    // The callback records each progress count monta reports; the last must be 6 for both list
    // types, however few rows are kept.
    const ListaEstoque::Montagem r = ListaEstoque::monta(ListaEstoque::Tipo(tipo), [&](int n) { contagens << n; });
    QVERIFY(r.ok);
    QCOMPARE(r.examinadas, 6);
    QCOMPARE(r.linhas, esperado.size());
    QCOMPARE(contagens.last(), 6);
    QCOMPARE(imesto(), esperado);
    // Every stored total is the stock rule's own figure.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR, QTDA FROM IMESTO"));
    while (q.next())
        QCOMPARE(q.value(1).toDouble(), SaldoEstoqueTotal(q.value(0).toString()));
}

void TstListaEstoque::semReferencias()
{
    Ambiente amb;
    entrada(QStringLiteral("0001"), {{1, 3}});
    // A leftover row shows that the run empties IMESTO even when no reference is registered.
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO IMESTO (GR) VALUES ('velha')")));
    const ListaEstoque::Montagem r = ListaEstoque::monta(ListaEstoque::Tipo::Geral);
    QVERIFY(r.ok);
    QCOMPARE(r.examinadas, 0);
    QCOMPARE(imesto(), QStringList{});
}

void TstListaEstoque::segundaExecucaoSubstitui()
{
    Ambiente amb;
    loja();
    QVERIFY(ListaEstoque::monta(ListaEstoque::Tipo::Geral).ok);
    // Compras after Geral leaves 2 rows, not 8: each run replaces the whole list.
    QVERIFY(ListaEstoque::monta(ListaEstoque::Tipo::Compras).ok);
    QCOMPARE(imesto().size(), 2);
    QVERIFY(ListaEstoque::monta(ListaEstoque::Tipo::Geral).ok);
    QCOMPARE(imesto().size(), 6);
}

void TstListaEstoque::falhaNoMeioMantemListaAnterior()
{
    Ambiente amb;
    loja();
    QVERIFY(ListaEstoque::monta(ListaEstoque::Tipo::Compras).ok);
    const QStringList antes = imesto();
    // The trigger aborts only the insert of 0004, partway through the general list; the earlier
    // rows coming back intact show that a run lands whole or not at all.
    QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON IMESTO WHEN NEW.GR = '0004'"
                                       " BEGIN SELECT RAISE(ABORT, 'falha simulada'); END")));
    const ListaEstoque::Montagem r = ListaEstoque::monta(ListaEstoque::Tipo::Geral);
    QVERIFY(!r.ok);
    QCOMPARE(imesto(), antes);
}

QTEST_MAIN(TstListaEstoque)
#include "tst_listaestoque.moc"
