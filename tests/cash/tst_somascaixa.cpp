// The sums of a period of the cash book are the same whatever order the entries were stored in (entries
// typed days late, a book brought over from another program), and come from the index alone, so that they
// take the same time too instead of one row read per entry.
#include "cash/livrocaixa.h"
#include "common/banco.h"
#include "common/sqlite.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <functional>
#include <tuple>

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
        Banco::aguardaVerificacao();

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

    // The statistics SQLite samples from a long book can make the index of days alone look the better one
    // for a period's sums; the sums and the lists must keep to their own index whatever was sampled.
    void hotStatementsKeepTheirIndex_data()
    {
        QTest::addColumn<QString>("estatisticas");
        QTest::addColumn<std::function<void()>>("acao");
        QTest::addColumn<QString>("indice");
        const QDate de(2023, 3, 1), ate(2023, 12, 31);
        const QList<std::tuple<const char*, std::function<void()>, QString>> casos{
            {"sums of the search's period", [=] { QVERIFY(LivroCaixa::somasPeriodo(de, ate)); },
             QStringLiteral("COVERING INDEX ix_CAIXA_A1_A2_A5")},
            {"totals of a period's list", [=] { QVERIFY(LivroCaixa::totais(LivroCaixa::Selecao::periodo(de, ate))); },
             QStringLiteral("COVERING INDEX ix_CAIXA_A1_A2_A5")},
            {"totals of the whole book", [] { QVERIFY(LivroCaixa::totais(LivroCaixa::Selecao::todas())); },
             QStringLiteral("COVERING INDEX ix_CAIXA_A2_A5")},
            {"first page of a period by date",
             [=] { QVERIFY(LivroCaixa::le(LivroCaixa::Selecao::periodo(de, ate), std::nullopt, 200)); },
             QStringLiteral("INDEX ix_CAIXA_A1 ")},
        };
        // As gathered from a ten-year book after the program's bounded ANALYZE, and none at all.
        const QString amostra = QStringLiteral("ix_CAIXA_A1=357555 91;ix_CAIXA_A1_A2_A5=365634 91 91 2;"
                                               "ix_CAIXA_A2_A5=512640 1001 1001");
        for (const QString& estatisticas : {amostra, QString()})
            for (const auto& [nome, acao, indice] : casos)
                QTest::addRow("%s%s", estatisticas.isEmpty() ? "no statistics: " : "", nome)
                    << estatisticas << acao << indice;
    }

    void hotStatementsKeepTheirIndex()
    {
        QFETCH(QString, estatisticas);
        QFETCH(std::function<void()>, acao);
        QFETCH(QString, indice);
        Ambiente amb;
        {
            Transacao t;
            for (int i = 1; i <= 400; ++i)
                Loja::insere(QStringLiteral("CAIXA"),
                             {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'))},
                              {QStringLiteral("A1"), QDate(2023, 1, 1).addDays(i % 365).toString(Qt::ISODate)},
                              {QStringLiteral("A2"), i % 5 ? QStringLiteral("Crédito") : QStringLiteral("Débito")},
                              {QStringLiteral("A5"), Money::fromCentavos(1000 + i).toDb()}});
            QVERIFY(t.confirma());
        }
        QVERIFY(Banco::abre(amb.pasta()));
        QVERIFY(teste::defineEstatisticas(QStringLiteral("CAIXA"), estatisticas));

        const QStringList sqls =
            teste::consultasDe(acao, [](const QString& sql) { return sql.contains(QLatin1String("FROM CAIXA")); });
        QSqlDatabase db = Banco::db();
        QVERIFY(!sqls.isEmpty());
        for (const QString& sql : sqls) {
            const QString plano = sqlite::planoDe(db, sql).join(QLatin1String(" | "));
            const QString mostra = sql + QLatin1String(" -> ") + plano;
            QVERIFY2(plano.contains(indice), qPrintable(mostra));
            QVERIFY2(!plano.contains(QLatin1String("TEMP B-TREE FOR ORDER BY")), qPrintable(mostra));
        }
    }
};

QTEST_MAIN(TstSomasCaixa)
#include "tst_somascaixa.moc"
