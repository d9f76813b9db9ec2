/*
 * Tests the fixed-point money type, which keeps each amount as a whole count of ten-thousandths of
 * a real. The tests cover reading text, showing it with two decimals, percentages and values
 * coming from the database. Each parse case checks the exact reading, which keeps four decimals,
 * against the typed reading, which rounds to the centavo.
 */
#include "common/money.h"

#include <QTest>

using namespace tavra;

class TstMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // texto; whether it is an amount; the amount as the program reads its own texts (four decimals kept) and
    // as typed by a person (rounded to the centavo).
    void parse_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        // raw is the amount times 10000; for example, "1.234,56" gives 1234,56 × 10000 = 12345600.
        QTest::addColumn<qlonglong>("raw");
        QTest::addColumn<qlonglong>("digitado");
        QTest::newRow("milhar") << "1.234,56" << true << 12345600LL << 12345600LL;
        QTest::newRow("sem milhar") << "1234,5" << true << 12345000LL << 12345000LL;
        // parseExato keeps 13,3333 as 133333, while parse rounds it to 13,33, which is 133300.
        QTest::newRow("quatro casas") << "13,3333" << true << 133333LL << 133300LL;
        // 10,005 is exactly 100050, and as typed the half centavo rounds up to 10,01, which is
        // 100100; the next row shows that a negative rounds away from zero, to -100100.
        QTest::newRow("tres casas, meio centavo") << "10,005" << true << 100050LL << 100100LL;
        QTest::newRow("negativo, meio centavo") << "-10,005" << true << -100050LL << -100100LL;
        QTest::newRow("ponto, quatro casas") << "12.3456" << true << 123456LL << 123500LL;
        // A fifth decimal is rounded into the fourth: 0,00005 is half a unit and becomes raw 1,
        // while rounding to the centavo leaves 0.
        QTest::newRow("cinco casas arredonda") << "0,00005" << true << 1LL << 0LL;
        QTest::newRow("so virgula") << ",5" << true << 5000LL << 5000LL;
        QTest::newRow("ponto decimal") << "12.5" << true << 125000LL << 125000LL;
        QTest::newRow("negativo") << "-3,00" << true << -30000LL << -30000LL;
        // A leading "R$ " is accepted before the number.
        QTest::newRow("cifrao") << "R$ 10,00" << true << 100000LL << 100000LL;
        QTest::newRow("inteiro") << "7" << true << 70000LL << 70000LL;
        QTest::newRow("vazio") << "" << false << 0LL << 0LL;
        QTest::newRow("letras") << "abc" << false << 0LL << 0LL;
        QTest::newRow("duas virgulas") << "1,2,3" << false << 0LL << 0LL;
        // A thousands point must be followed by groups of exactly three digits, so "12.34" is
        // refused.
        QTest::newRow("milhar mal posto") << "12.34,00" << false << 0LL << 0LL;
        QTest::newRow("so sinal") << "-" << false << 0LL << 0LL;
    }
    void parse()
    {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(qlonglong, raw);
        QFETCH(qlonglong, digitado);
        const auto exato = Money::parseExato(texto);
        const auto m = Money::parse(texto);
        QCOMPARE(exato.has_value(), valido);
        QCOMPARE(m.has_value(), valido);
        if (valido) {
            QCOMPARE(exato->raw(), raw);
            QCOMPARE(m->raw(), digitado);
            // A stored text with decimals keeps all four of them.
            if (texto.contains(QLatin1Char(',')))
                QCOMPARE(Money::fromDb(texto).raw(), raw);
        }
    }

    void mostra_data()
    {
        QTest::addColumn<qlonglong>("raw");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << 0LL << "0,00";
        QTest::newRow("milhao") << 12345678900LL << "1.234.567,89";
        // toString rounds to the centavo with the half going up: 13,3350 shows as 13,34.
        QTest::newRow("meio centavo arredonda acima") << 133350LL << "13,34";
        QTest::newRow("arredonda abaixo") << 133333LL << "13,33";
        // -12345 is -1,2345, which shows as -1,23.
        QTest::newRow("negativo") << -12345LL << "-1,23";
    }
    void mostra()
    {
        QFETCH(qlonglong, raw);
        QFETCH(QString, texto);
        QCOMPARE(Money::fromRaw(raw).toString(), texto);
    }

    void percentual()
    {
        // Cost 10,00 with 33,33 % margin: 13,333 kept to four decimals, shown 13,33.
        const Money custo = *Money::parse(QStringLiteral("10,00"));
        const Money preco = custo + custo.percent(*Money::parse(QStringLiteral("33,33")));
        QCOMPARE(preco.raw(), 133330LL);
        QCOMPARE(preco.toString(), QStringLiteral("13,33"));
        // 0,0003 at 50 % is 0,00015, which is 1,5 raw units, kept as 2.
        QCOMPARE(Money::fromRaw(3).percent(Money::fromReais(50)).raw(), 2LL);
    }

    void banco()
    {
        // A null database value reads as zero.
        QCOMPARE(Money::fromDb(QVariant()).raw(), 0LL);
        // An integer from the database is taken as raw, so 150000 is 15,00.
        QCOMPARE(Money::fromDb(QVariant(qlonglong(150000))).toString(), QStringLiteral("15,00"));
        QCOMPARE(Money::fromDb(QVariant(QStringLiteral("1.234,50"))).toString(), QStringLiteral("1.234,50"));
        // toPlainString writes no thousands separator and always two decimals.
        QCOMPARE(Money::fromRaw(12345600).toPlainString(), QStringLiteral("1234,56"));
        QCOMPARE(Money::fromRaw(5000).toPlainString(), QStringLiteral("0,50"));
    }
};

QTEST_MAIN(TstMoney)
#include "tst_money.moc"
