// How SQLite searches the accounts on a store where nearly every account is settled: the counter's open
// debt of a customer and the accounts window's statements must read the customer's, the day's or the
// document's stretch of an index, never every account of one state. Checked on the statements the
// functions really run, with the statistics the store gathers at its first start.
#include "accounts/contasperiodo.h"
#include "accounts/movimentodia.h"
#include "accounts/pesquisacontas.h"
#include "common/sqlite.h"
#include "contasteste.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"

#include <QTest>
#include <functional>
#include <tuple>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The index that holds every column the accounts lists show, and the mark of a plan that reads it alone.
const QString Largo = QStringLiteral("ix_CONTAS_BX_D1_D3_CODIGO_D4_D5_D6_D7_D9_PG_VP");
const QString Cobre = QStringLiteral("COVERING ");

// A store of years of counter sales: 3,000 settled receivables of 300 customers over 300 days, and a few
// open ones.
void lojaDesigual()
{
    Transacao t;
    for (int i = 1; i <= 3000; ++i) {
        const QString dia = QDate(2023, 1, 1).addDays(i % 300).toString(Qt::ISODate);
        conta(QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), TituloConta::Receber, dia, 1000 + i,
              QStringLiteral("CLIENTE %1").arg(i % 300),
              {{QStringLiteral("BX"), i % 500 == 0 ? TituloConta::Aberta : TituloConta::Baixada},
               {QStringLiteral("D2"), dia}});
    }
    QVERIFY(t.confirma());
}

// The SELECT statements on CONTAS that `acao` runs.
QStringList consultasDe(const std::function<void()>& acao)
{
    return teste::consultasDe(acao, [](const QString& sql) {
        return sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.contains(QLatin1String("CONTAS"));
    });
}

// Reads the listing of a year of received accounts by the date in `coluna`.
void lista(const QString& coluna)
{
    ContasPeriodo::Listagem l;
    l.operacao = TituloConta::Receber;
    l.estado = TituloConta::Baixada;
    l.colunaData = coluna;
    l.de = QDate(2023, 1, 1);
    l.ate = QDate(2023, 12, 31);
    const ContasPeriodo::Consulta c = ContasPeriodo::consultaListagem(l);
    QVERIFY(Banco::sql(c.sql, c.valores).isActive());
}

} // namespace

class TstPlanoContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstStartGathersStatistics()
    {
        Ambiente amb;
        lojaDesigual();
        // The store as an older version left it: no statistics at all.
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1")));
        QVERIFY(Banco::abre(amb.pasta()));
        // Gathered once the store's check has passed.
        Banco::aguardaVerificacao();
        const int contas =
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'CONTAS'")).toInt();
        QVERIFY2(contas >= 6, qPrintable(QString::number(contas)));
        // An empty table gets none: it is looked at again when it has rows.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'CAIXA'")).toInt(), 0);
        Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), QStringLiteral("0000001")},
                                               {QStringLiteral("A1"), QStringLiteral("2024-03-15")}});
        QVERIFY(Banco::abre(amb.pasta()));
        Banco::aguardaVerificacao();
        QVERIFY(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = 'CAIXA'")).toInt() > 0);
    }

    // A store made before the open-accounts search summed from its index: the narrower index gives way to
    // the one that holds the values, at the next start.
    void olderIndexGivesWay()
    {
        Ambiente amb;
        lojaDesigual();
        QVERIFY(Banco::exec(QStringLiteral("DROP INDEX ix_CONTAS_BX_D1_D3_D5")));
        QVERIFY(Banco::exec(QStringLiteral("CREATE INDEX ix_CONTAS_BX_D1_D3 ON CONTAS (BX, D1, D3)")));
        QVERIFY(Banco::abre(amb.pasta()));
        const QString indices = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
        QCOMPARE(Banco::valor(indices, {QStringLiteral("ix_CONTAS_BX_D1_D3")}).toInt(), 0);
        QCOMPARE(Banco::valor(indices, {QStringLiteral("ix_CONTAS_BX_D1_D3_D5")}).toInt(), 1);
        const auto soma = PesquisaContas::somaAbertas(TituloConta::Receber, QDate(), QDate());
        QVERIFY(soma);
        QCOMPARE(soma->quantas, 6);
    }

    void hotStatementsSearchByCustomerDayOrNumber_data()
    {
        QTest::addColumn<QString>("estatisticas");
        QTest::addColumn<std::function<void()>>("acao");
        QTest::addColumn<QString>("indice");
        const QList<std::tuple<const char*, std::function<void()>, QString>> casos{
            {"open debt of the customer at the counter",
             [] { QVERIFY(TituloConta::aReceberEmAberto(QStringLiteral("CLIENTE 7"))); },
             QStringLiteral("ix_CONTAS_D9")},
            {"day movement of the accounts window", [] { QVERIFY(MovimentoDia::doDia(QDate(2023, 3, 1))); },
             QStringLiteral("ix_CONTAS_D2")},
            {"settled accounts of one customer",
             [] {
                 QVERIFY(PesquisaContas::baixadas(TituloConta::Receber, QDate(2020, 1, 1), QDate(2025, 1, 1),
                                                  PesquisaContas::Ordem::Vencimento, QStringLiteral("cliente 7")));
             },
             QStringLiteral("ix_CONTAS_D9_DOBRA")},
            // The lists of a period of one state read every column they show from the index, in their order.
            {"settled receivables of a year",
             [] {
                 QVERIFY(PesquisaContas::baixadas(TituloConta::Receber, QDate(2023, 1, 1), QDate(2023, 12, 31),
                                                  PesquisaContas::Ordem::Vencimento));
             },
             Cobre + Largo},
            {"last page of years of open receivables",
             [] { QVERIFY(PesquisaContas::abertasAntes(TituloConta::Receber, QDate(), QDate(), nullptr, 200)); },
             Cobre + Largo},
            {"page before another of the open receivables",
             [] {
                 TituloConta c;
                 c.codigo = QStringLiteral("002500");
                 c.vencimento = QDate(2023, 5, 1);
                 QVERIFY(PesquisaContas::abertasAntes(TituloConta::Receber, QDate(), QDate(), &c, 200));
             },
             Cobre + Largo},
            {"page in the middle of the open receivables",
             [] { QVERIFY(PesquisaContas::abertasDesde(TituloConta::Receber, QDate(), QDate(), 3, 200)); },
             Cobre + Largo},
            // Their sum keeps to the narrower index of the values.
            {"sum of the open receivables",
             [] { QVERIFY(PesquisaContas::somaAbertas(TituloConta::Receber, QDate(), QDate())); },
             Cobre + QStringLiteral("ix_CONTAS_BX_D1_D3_D5")},
            // A listing of a period reads the accounts it lists, and looks the stored state and kind texts up
            // in the narrower index first (a few seeks).
            {"listing of a year's received accounts by due date", [] { lista(QStringLiteral("D3")); },
             Largo + QStringLiteral("|") + Cobre + QStringLiteral("ix_CONTAS_BX_D1_D3_D5")},
            {"listing of a year's received accounts by emission", [] { lista(QStringLiteral("D2")); },
             QStringLiteral("ix_CONTAS_D2|") + Cobre + QStringLiteral("ix_CONTAS_BX_D1_D3_D5")},
            {"listing of a year's received accounts by payment", [] { lista(QStringLiteral("PG")); },
             QStringLiteral("ix_CONTAS_PG_D3_CODIGO|") + Cobre + QStringLiteral("ix_CONTAS_BX_D1_D3_D5")},
            {"open accounts of a document",
             [] { QVERIFY(PesquisaContas::abertasDoDocumento(QStringLiteral("DOC000500"))); },
             QStringLiteral("ix_CONTAS_D4")},
            {"account by number", [] { QVERIFY(TituloConta::carrega(QStringLiteral("000042"))); },
             QStringLiteral("ix_CONTAS_CODIGO")},
        };
        // With the statistics the store gathers, with none at all (a store whose statistics were lost), and
        // with those the bounded sample took from a ten-year store (a thousand rows of an index read as a
        // thousand states): the statements themselves keep to their own index.
        const QString dezAnos = QStringLiteral(
            "ix_CONTAS_CODIGO=568425 1;ix_CONTAS_D2=544380 143;ix_CONTAS_D3=590976 77;ix_CONTAS_D4=574896 2;"
            "ix_CONTAS_D9=729351 201;ix_CONTAS_VENDA=574896 2;ix_CONTAS_BX_D1_D3_D5=597060 1001 1001 34 1;"
            "ix_CONTAS_D9_DOBRA=652000 201;"
            "ix_CONTAS_BX_D1_D3_CODIGO_D4_D5_D6_D7_D9_PG_VP=597060 1001 1001 34 1 1 1 1 1 1 1 1");
        for (const QString& estatisticas : {QString(), QStringLiteral("-"), dezAnos})
            for (const auto& [nome, acao, indice] : casos)
                QTest::addRow("%s%s",
                              estatisticas.isEmpty() ? ""
                              : estatisticas == u"-" ? "no statistics: "
                                                     : "ten-year sample: ",
                              nome)
                    << estatisticas << acao << indice;
    }

    void hotStatementsSearchByCustomerDayOrNumber()
    {
        QFETCH(QString, estatisticas);
        QFETCH(std::function<void()>, acao);
        QFETCH(QString, indice);
        Ambiente amb;
        lojaDesigual();
        QVERIFY(Banco::exec(QStringLiteral("DROP TABLE IF EXISTS sqlite_stat1")));
        QVERIFY(Banco::abre(amb.pasta()));
        Banco::aguardaVerificacao();
        if (!estatisticas.isEmpty()) {
            QVERIFY(Banco::exec(QStringLiteral("DELETE FROM sqlite_stat1")));
            // "-": the store with no statistics at all.
            QVERIFY(
                teste::defineEstatisticas(QStringLiteral("CONTAS"), estatisticas == u"-" ? QString() : estatisticas));
        }
        const QStringList sqls = consultasDe(acao);
        QVERIFY(!sqls.isEmpty());
        QSqlDatabase db = Banco::db();
        // "A|B": each statement reads one of these indexes.
        const QStringList aceitos = indice.split(QLatin1Char('|'));
        for (const QString& sql : sqls) {
            // A blank at the end, as after every index name that a search's terms follow.
            const QString plano = sqlite::planoDe(db, sql).join(QLatin1String(" | ")) + QLatin1Char(' ');
            const QString mostra = sql + QLatin1String(" -> ") + plano;
            QString lido;
            for (const QString& aceito : aceitos) {
                const bool cobre = aceito.startsWith(Cobre);
                const QString nome = cobre ? aceito.mid(Cobre.size()) : aceito;
                if (!plano.contains(QStringLiteral("%1INDEX %2 ").arg(cobre ? Cobre : QString(), nome)))
                    continue;
                lido = nome;
                if (cobre)
                    QVERIFY2(!plano.contains(QLatin1String("TEMP B-TREE")), qPrintable(mostra));
            }
            QVERIFY2(!lido.isEmpty(), qPrintable(mostra));
            // Only a search of one state over a period of due dates reads the index that starts with the state.
            if (!lido.startsWith(QLatin1String("ix_CONTAS_BX")))
                QVERIFY2(!plano.contains(QLatin1String("ix_CONTAS_BX_D1_D3")), qPrintable(mostra));
            QVERIFY2(!plano.contains(QLatin1String("SCAN CONTAS")), qPrintable(mostra));
        }
    }

    // A year of settled accounts by payment day comes out of the index of payment day, due date and number in
    // the order the listing prints it: the rows are not sorted again on their way to the work table.
    void listingByPaymentDayIsReadInItsOrder()
    {
        Ambiente amb;
        lojaDesigual();
        QVERIFY(Banco::abre(amb.pasta()));
        Banco::aguardaVerificacao();
        QSqlDatabase db = Banco::db();
        int listagens = 0;
        for (const QString& sql : consultasDe([] { lista(QStringLiteral("PG")); })) {
            if (!sql.contains(QLatin1String("ORDER BY")))
                continue;
            ++listagens;
            const QString plano = sqlite::planoDe(db, sql).join(QLatin1String(" | "));
            QVERIFY2(plano.contains(QLatin1String("INDEX ix_CONTAS_PG_D3_CODIGO ")), qPrintable(sql + " -> " + plano));
            QVERIFY2(!plano.contains(QLatin1String("TEMP B-TREE")), qPrintable(sql + " -> " + plano));
        }
        QCOMPARE(listagens, 1);
    }
};

QTEST_MAIN(TstPlanoContas)
#include "tst_planocontas.moc"
