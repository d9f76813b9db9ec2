// The sums of a period of the cash book are the same whatever order the entries were stored in (entries
// typed days late, a book brought over from another program), and come from the index alone, so that they
// take the same time too instead of one row read per entry.
#include "cash/livrocaixa.h"
#include "common/banco.h"
#include "common/sqlite.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace tavra;
using namespace tavra::teste;

class TstSomasCaixa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sumsDoNotDependOnStoredOrder_data()
    {
        QTest::addColumn<bool>("embaralhado");
        QTest::newRow("stored day after day") << false;
        QTest::newRow("stored in random order") << true;
    }

    void sumsDoNotDependOnStoredOrder()
    {
        QFETCH(bool, embaralhado);
        Ambiente amb;
        // 200 days of 5 entries: each day 4 credits of 10,00 .. 13,00 and one debit of 7,50.
        QList<QPair<QDate, int>> entradas;
        for (int d = 0; d < 200; ++d)
            for (int i = 0; i < 5; ++i)
                entradas.append({QDate(2023, 1, 1).addDays(d), i});
        if (embaralhado)
            std::shuffle(entradas.begin(), entradas.end(), *QRandomGenerator::global());
        {
            Transacao t;
            int n = 0;
            for (const auto& [dia, i] : entradas)
                Loja::insere(QStringLiteral("CAIXA"),
                             {{QStringLiteral("codigo"), QStringLiteral("%1").arg(++n, 7, 10, QLatin1Char('0'))},
                              {QStringLiteral("A1"), dia.toString(Qt::ISODate)},
                              {QStringLiteral("A2"), i == 4 ? QStringLiteral("Débito") : QStringLiteral("Crédito")},
                              {QStringLiteral("A5"), Money::fromCentavos(i == 4 ? 750 : 1000 + 100 * i).toDb()}});
            QVERIFY(t.confirma());
        }
        QVERIFY(Banco::abre(amb.pasta()));

        QStringList sqls;
        QSqlDatabase db = Banco::db();
        sqlite::observaConsultas(db, [&sqls](const QString& sql) { sqls << sql; });
        // March 2023: 31 days.
        const auto marco = LivroCaixa::somasPeriodo(QDate(2023, 3, 1), QDate(2023, 3, 31));
        sqlite::observaConsultas(db, {});
        QVERIFY(marco);
        QCOMPARE(marco->creditos, Money::fromCentavos(31 * (1000 + 1100 + 1200 + 1300)));
        QCOMPARE(marco->debitos, Money::fromCentavos(31 * 750));
        const auto tudo = LivroCaixa::somasPeriodo(QDate(2000, 1, 1), QDate(2030, 12, 31));
        QVERIFY(tudo);
        QCOMPARE(tudo->creditos, Money::fromCentavos(200 * 4600));
        QCOMPARE(tudo->debitos, Money::fromCentavos(200 * 750));

        QCOMPARE(sqls.size(), 1);
        const QString plano = sqlite::planoDe(db, sqls.first()).join(QLatin1String(" | "));
        QVERIFY2(plano.contains(QLatin1String("COVERING INDEX")), qPrintable(sqls.first() + " -> " + plano));
    }
};

QTEST_MAIN(TstSomasCaixa)
#include "tst_somascaixa.moc"
