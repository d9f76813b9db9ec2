// Two tills record sales at once and are killed at random moments, over and over: whatever moment the kill
// comes, a sale is whole or absent, and no number is given twice.
#include "common/banco.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <random>

using namespace tavra;
using namespace tavra::teste;

class TstQuedaVenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void caixasDerrubados();
};

void TstQuedaVenda::caixasDerrubados()
{
    Ambiente amb;
    QList<int> tamanhos;
    for (int i = 1; i <= 50; ++i)
        tamanhos << i;
    Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"), tamanhos);

    const unsigned semente = std::random_device{}();
    qInfo("seed %u", semente);
    std::mt19937 rnd(semente);
    auto sorteio = [&rnd](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rnd); };

    QSet<QString> confirmadas;
    QStringList repetidas;
    int rodadas = 0;
    QElapsedTimer tempo;
    tempo.start();
    // Twelve seconds of rounds; a slow machine (a loaded one, or the sanitizers) goes on until enough sales
    // were confirmed to judge by.
    const auto poucas = [&] { return rodadas < 6 || confirmadas.size() < 10; };
    while (tempo.elapsed() < 12000 || (poucas() && tempo.elapsed() < 120000)) {
        QProcess caixas[2];
        for (int i = 0; i < 2; ++i) {
            caixas[i].start(QStringLiteral(GRAVADOR), {amb.pasta(), QString::number(2 * rodadas + i)});
            QVERIFY(caixas[i].waitForStarted());
        }
        // Every other round the kill may come while the tills still open the store; in the others it comes
        // once the first till has recorded a sale, however slow the machine is today.
        if (rodadas % 2)
            caixas[0].waitForReadyRead(10000);
        QThread::msleep(sorteio(rodadas % 2 ? 0 : 20, rodadas % 2 ? 300 : 600));
        caixas[0].kill();
        QThread::msleep(sorteio(0, 50));
        caixas[1].kill();
        for (QProcess& c : caixas) {
            QVERIFY(c.waitForFinished());
            for (const QByteArray& linha : c.readAllStandardOutput().split('\n')) {
                if (linha.isEmpty())
                    continue;
                const QString n = QString::fromLatin1(linha);
                if (confirmadas.contains(n))
                    repetidas << n;
                confirmadas.insert(n);
            }
        }
        ++rodadas;
    }
    qInfo("%d rounds, %d sales confirmed", rodadas, int(confirmadas.size()));
    QVERIFY(rodadas >= 6);
    QVERIFY(confirmadas.size() >= 10);
    QCOMPARE(repetidas, QStringList{});

    QCOMPARE(Banco::valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // Every number anything carries is a whole sale of one till: items, header rows, accounts and one cash
    // entry, as many as its instalments call for.
    QSqlQuery q = Banco::sql(QStringLiteral(
        "WITH n(N) AS (SELECT CODIGO FROM VENDA UNION SELECT CODIGO FROM VENDA1 UNION SELECT VENDA FROM CONTAS "
        "UNION SELECT VENDA FROM CAIXA) "
        "SELECT N, (SELECT COUNT(*) FROM VENDA WHERE CODIGO = N), "
        "(SELECT COUNT(DISTINCT VENDEDOR || '|' || PARCELA || '|' || VALOR) FROM VENDA WHERE CODIGO = N), "
        "(SELECT TOTAL(V4) FROM VENDA WHERE CODIGO = N), "
        "(SELECT COUNT(*) FROM VENDA1 WHERE CODIGO = N), "
        "(SELECT COUNT(DISTINCT VENDEDOR || '|' || W1 || '|' || W4) FROM VENDA1 WHERE CODIGO = N), "
        "(SELECT MAX(W1) FROM VENDA1 WHERE CODIGO = N), (SELECT MAX(W4) FROM VENDA1 WHERE CODIGO = N), "
        "(SELECT CAST(MAX(PARCELA) AS INTEGER) FROM VENDA WHERE CODIGO = N), "
        "(SELECT COUNT(*) FROM CONTAS WHERE VENDA = N), (SELECT COUNT(*) FROM CAIXA WHERE VENDA = N), "
        "(SELECT COUNT(DISTINCT PLANO) FROM CAIXA WHERE VENDA = N) FROM n ORDER BY N"));
    QVERIFY(q.isActive());
    QSet<QString> gravadas;
    QString maior;
    while (q.next()) {
        const QString n = q.value(0).toString();
        const int parcelas = q.value(8).toInt();
        const bool entrada = parcelas > 0 && q.value(7).toLongLong() > 0;
        const QString visto =
            QStringLiteral("%1: items %2 (%3 kinds), headers %4 (%5 kinds), sum %6 of %7, accounts %8, "
                           "cash %9")
                .arg(n)
                .arg(q.value(1).toInt())
                .arg(q.value(2).toInt())
                .arg(q.value(4).toInt())
                .arg(q.value(5).toInt())
                .arg(q.value(3).toLongLong())
                .arg(q.value(6).toLongLong())
                .arg(q.value(9).toInt())
                .arg(q.value(10).toInt());
        QVERIFY2(q.value(1).toInt() >= 1 && q.value(2).toInt() == 1, qPrintable(visto));
        QVERIFY2(q.value(4).toInt() == qMax(1, parcelas) && q.value(5).toInt() == 1, qPrintable(visto));
        QVERIFY2(q.value(3).toLongLong() == q.value(6).toLongLong(), qPrintable(visto));
        QVERIFY2(q.value(9).toInt() == (parcelas == 0 ? 1 : parcelas + (entrada ? 1 : 0)), qPrintable(visto));
        QVERIFY2(q.value(10).toInt() == 1 && q.value(11).toInt() == 1, qPrintable(visto));
        gravadas.insert(n);
        maior = n;
    }
    // What a till confirmed is stored; the last number given is kept.
    for (const QString& n : std::as_const(confirmadas))
        QVERIFY2(gravadas.contains(n), qPrintable(n));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT ULTIMO FROM VENDANUM")).toString(), maior);
}

QTEST_MAIN(TstQuedaVenda)
#include "tst_quedavenda.moc"
