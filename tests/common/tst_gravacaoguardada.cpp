#include "common/banco.h"
#include "common/tabelasdagravacao.h"
#include "testkit/ambiente.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;

// The rows of a save (stock lines, the orders' postings, sales, accounts, the cash book) are written only inside
// its transaction, whatever path writes them: a write with no transaction open is refused where it happens.
class TstGravacaoGuardada : public QObject
{
    Q_OBJECT

private:
    static qint64 linhas(const QString& tabela)
    {
        return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
    }
    static bool escreve(const QString& tabela, const QString& comando)
    {
        if (comando == QLatin1String("insere"))
            return Banco::exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela));
        if (comando == QLatin1String("atualiza"))
            return Banco::exec(QStringLiteral("UPDATE %1 SET rowid = rowid").arg(tabela));
        if (comando == QLatin1String("apaga"))
            return Banco::exec(QStringLiteral("DELETE FROM %1").arg(tabela));
        // Not through the data layer's helpers: a query of its own on the store's connection.
        QSqlQuery q(Banco::db());
        return q.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela));
    }

private Q_SLOTS:
    void linhasDaGravacaoSoNaTransacao_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QString>("comando");
        const QStringList tabelas{QStringLiteral("ENTRA"),       QStringLiteral("SAI"),
                                  QStringLiteral("LANCAPEDIDO"), QStringLiteral("VENDA"),
                                  QStringLiteral("VENDA1"),      QStringLiteral("CONTAS"),
                                  QStringLiteral("DT"),          QStringLiteral("CAIXA"),
                                  QStringLiteral("RECIBOCONTA"), QStringLiteral("NUMEROCONTAS")};
        for (const QString& t : tabelas)
            for (const char* c : {"insere", "atualiza", "apaga", "consulta propria"})
                QTest::addRow("%s %s", qPrintable(t), c) << t << QString::fromLatin1(c);
    }
    // Refused with no transaction open, the table named to the watch, nothing changed; inside one, written.
    void linhasDaGravacaoSoNaTransacao()
    {
        QFETCH(QString, tabela);
        QFETCH(QString, comando);
        teste::Ambiente amb;
        {
            Transacao t;
            QVERIFY(Banco::exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(tabela)));
            QVERIFY(t.confirma());
        }
        const qint64 antes = linhas(tabela);
        QStringList avisadas;
        defineAvisoEscritaForaDaGravacao([&](const QString& t) { avisadas << t; });

        QVERIFY(!escreve(tabela, comando));
        QCOMPARE(avisadas.value(0), tabela);
        QCOMPARE(linhas(tabela), antes);

        avisadas.clear();
        Transacao t;
        QVERIFY(escreve(tabela, comando));
        QVERIFY(t.confirma());
        QCOMPARE(avisadas, QStringList());
        QCOMPARE(linhas(tabela) != antes, comando != QLatin1String("atualiza"));
    }

    // What the orders do with a movement: the postings belong to its save. Written after the commit they would
    // stay behind a movement another terminal changed meanwhile, or after a failure of the save.
    void lancamentoDepoisDoCommitRecusado()
    {
        teste::Ambiente amb;
        QStringList avisadas;
        defineAvisoEscritaForaDaGravacao([&](const QString& t) { avisadas << t; });
        {
            Transacao t;
            QVERIFY(Banco::insere(QStringLiteral("ENTRA"), {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                                                            {QStringLiteral("PEDIDO"), QStringLiteral("000007")}}));
            QVERIFY(t.confirma());
        }
        QVERIFY(
            !Banco::insere(QStringLiteral("LANCAPEDIDO"), {{QStringLiteral("PEDIDO"), QStringLiteral("000007")},
                                                           {QStringLiteral("ARQUIVO"), QStringLiteral("ENTRA")},
                                                           {QStringLiteral("MOVIMENTO"), QStringLiteral("000001")}}));
        QCOMPARE(avisadas, QStringList{QStringLiteral("LANCAPEDIDO")});
        QCOMPARE(linhas(QStringLiteral("LANCAPEDIDO")), 0);
    }

    void linhaAvulsaForaDaTransacao_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::newRow("referência") << QStringLiteral("INSERT INTO GRUPO (GR, E2) VALUES ('000123', 'BLUSA')");
        QTest::newRow("cliente") << QStringLiteral("INSERT INTO CADA (CODIGO, NOME) VALUES ('00001', 'ANA')");
        QTest::newRow("dados da loja") << QStringLiteral("UPDATE EMPE SET A1 = 'LOJA'");
        QTest::newRow("lista de opções") << QStringLiteral("INSERT INTO GRUPOLISTA (A1) VALUES ('CALÇAS')");
    }
    // A register's lone row, the settings and the option lists are saved on their own.
    void linhaAvulsaForaDaTransacao()
    {
        QFETCH(QString, comando);
        teste::Ambiente amb;
        QVERIFY(Banco::exec(comando));
    }
};

QTEST_MAIN(TstGravacaoGuardada)
#include "tst_gravacaoguardada.moc"
