/*
 * Checks the accounts module's rules with Qt Test: interest and days late, settlement with its
 * rest and cash-book entry, stale-load checks, corrections and deletions, numbering, searches,
 * purges, lists, payment splitting, receipts and the client work table. Most tests open an
 * Ambiente fixed at Hoje, seed accounts with the conta helper, and load them with carregada to get
 * the signature that later writes are checked against. They then call BaixaConta, TituloConta,
 * PesquisaContas or ReciboPagamento and read the stored rows back with guardada, linhas and
 * linhasDe. Data-driven slots take their rows from the matching _data slot through QFETCH, column
 * by column. Accounts seeded through conta are expected to carry the issue 10/01/2024, the
 * document "DOC" plus their code, the type BOLETO and, unless one is given, the client MARIA, and
 * many expectations below rest on that.
 */
#include "accounts/baixaconta.h"
#include "accounts/contascliente.h"
#include "accounts/juros.h"
#include "accounts/listasconta.h"
#include "accounts/movimentodia.h"
#include "accounts/pesquisacontas.h"
#include "accounts/recibopagamento.h"
#include "accounts/valoresbaixa.h"
#include "cash/lancamentocaixa.h"
#include "contasteste.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Fixed "today" for every Ambiente and every settlement built here, so the days late, issue and
// payment dates in the expectations are all worked from it. Its year, 2024, is a leap year, and
// the day counts below include 29 February.
const QDate Hoje(2024, 3, 15);

// Builds a settlement of c, paid and entered today for pagoCentavos, with the fixed description
// "CHEQUE 12" that baixa is later expected to store. The caixa flag decides whether a cash-book
// entry is posted. Days late and the rate are not set here, so tests that want interest split off
// set them on the result.
BaixaConta::Baixa baixaDe(const TituloConta& c, qint64 pagoCentavos, bool caixa)
{
    BaixaConta::Baixa b;
    b.tela = c;
    b.pg = Hoje;
    b.vp = Money::fromCentavos(pagoCentavos);
    b.dvp = QStringLiteral("CHEQUE 12");
    b.lancaCaixa = caixa;
    b.hoje = Hoje;
    return b;
}

// Loads an account together with its signature, which baixa, altera and apaga compare with the
// stored row. A missing or unfound account ends the whole run through qFatal, not just the current
// test.
BaixaConta::Carregada carregada(const QString& codigo)
{
    const auto c = BaixaConta::carrega(codigo);
    if (!c || !c->encontrada())
        qFatal("account %s not loaded", qPrintable(codigo));
    return *c;
}

// Flattens a search result into its codes, in result order. A failed search (nullopt) gives the
// same empty list as a search with no hits, so a comparison with QStringList() cannot tell the two
// apart.
QStringList codigos(const std::optional<QList<TituloConta>>& contas)
{
    QStringList r;
    if (contas)
        for (const TituloConta& c : *contas)
            r << c.codigo;
    return r;
}

} // namespace

// Each private slot runs as one test, and a slot named X_data supplies the rows that slot X
// fetches.
class TestContasRegras : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void juros_data()
    {
        QTest::addColumn<qint64>("base");
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<qint64>("esperado"); // centavos; -1: beyond any amount
        // Interest is base × days × daily rate. For example 10000 centavos × 10 days × 1 % gives
        // 1000 centavos. Zero or negative days, or a zero rate, give none.
        QTest::newRow("ten days at 1 % of 100,00") << qint64(10000) << 10 << "1" << qint64(1000);
        QTest::newRow("five days before the due date") << qint64(10000) << -5 << "1" << qint64(0);
        QTest::newRow("on the due date") << qint64(10000) << 0 << "1" << qint64(0);
        QTest::newRow("no rate") << qint64(10000) << 10 << "0" << qint64(0);
        // 3333 × 7 × 0,35 % = 81,6585 centavos, which is rounded half up to 82. In the next two
        // rows, 5000 × 0,01 % = 0,5 goes up to 1, and 1000 × 0,04 % = 0,4 goes down to 0.
        QTest::newRow("rounded up to the centavo") << qint64(3333) << 7 << "0,35" << qint64(82);
        QTest::newRow("half a centavo goes up") << qint64(5000) << 1 << "0,01" << qint64(1);
        QTest::newRow("less than half a centavo") << qint64(1000) << 1 << "0,04" << qint64(0);
        // A product this large cannot be represented, so calcula must give no value at all rather
        // than a wrapped or clipped amount.
        QTest::newRow("beyond any amount") << qint64(99999999999) << 99999 << "100" << qint64(-1);
    }
    void juros()
    {
        QFETCH(qint64, base);
        QFETCH(int, dias);
        QFETCH(QString, taxa);
        QFETCH(qint64, esperado);
        // The parsed rate is dereferenced unchecked, so every rate in the data must parse. For the
        // rows that expect a value, value_or(-1 reais) turns a missing result into an amount no
        // row expects, so the comparison fails.
        const auto j = Juros::calcula(Money::fromCentavos(base), dias, *Percentual::parse(taxa));
        if (esperado < 0)
            QVERIFY(!j);
        else
            QCOMPARE(j.value_or(Money::fromReais(-1)), Money::fromCentavos(esperado));
    }

    void diasAtraso_data()
    {
        QTest::addColumn<QDate>("vencimento");
        QTest::addColumn<int>("dias");
        QTest::newRow("due today") << Hoje << 0;
        QTest::newRow("due five days ago") << Hoje.addDays(-5) << 5;
        QTest::newRow("due in three days") << Hoje.addDays(3) << -3;
        // From 31/12/2023 to 15/03/2024 is 31 days of January, 29 of February and 15 of March,
        // which makes 75. A due date still ahead gives a negative count.
        QTest::newRow("over the turn of a leap year") << QDate(2023, 12, 31) << 75;
    }
    void diasAtraso()
    {
        QFETCH(QDate, vencimento);
        QFETCH(int, dias);
        QCOMPARE(Juros::diasAtraso(vencimento, Hoje), dias);
    }

    // Settling stores what was paid over the account, leaves the rest as a new open account due the same
    // day, and posts one cash-book entry when asked: a debit for what is paid, a credit for what comes in.
    void baixa_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<bool>("caixa");
        QTest::addColumn<qint64>("resto"); // 0: no new account; -1: refused
        // The account seeded below is 100,00 due 01/03/2024. Paying 6000 leaves a rest of 4000,
        // and 11000 carries 1000 of interest above the value.
        QTest::newRow("received in full") << "Receber" << qint64(10000) << true << qint64(0);
        QTest::newRow("received in part") << "Receber" << qint64(6000) << true << qint64(4000);
        QTest::newRow("nothing received: no settlement") << "Receber" << qint64(0) << true << qint64(-1);
        QTest::newRow("paid with interest") << "Pagar" << qint64(11000) << true << qint64(0);
        QTest::newRow("paid, not through the till") << "Pagar" << qint64(10000) << false << qint64(0);
    }
    void baixa()
    {
        QFETCH(QString, operacao);
        QFETCH(qint64, pago);
        QFETCH(bool, caixa);
        QFETCH(qint64, resto);
        // Each row starts from its own Ambiente, so the row counts and codes checked below count
        // only this row's writes.
        Ambiente amb(Hoje);
        // D8, D10, GRUPO and VENDA are columns the settled row must keep; the checks below read
        // them back as vendedor, telefone, grupo and venda.
        conta(QStringLiteral("000007"), operacao, QStringLiteral("2024-03-01"), 10000, QStringLiteral("MARIA"),
              {{QStringLiteral("D8"), QStringLiteral("ANA")},
               {QStringLiteral("D10"), QStringLiteral("Venda parcelada")},
               {QStringLiteral("GRUPO"), QStringLiteral("Venda parcelada")},
               {QStringLiteral("VENDA"), QStringLiteral("00000042")}});
        const auto c = carregada(QStringLiteral("000007"));
        // The signature from the load is what baixa checks the stored account against before it
        // writes anything.
        const auto r = BaixaConta::baixa(baixaDe(c.conta, pago, caixa), c.assinatura);
        if (resto < 0) {
            // A settlement moves money: none is no settlement, and the account stays as it was.
            QCOMPARE(r.resultado, Resultado::Falhou);
            QVERIFY(!guardada(QStringLiteral("000007")).baixada());
            QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
            QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
            return;
        }
        QCOMPARE(r.resultado, Resultado::Feito);
        // The interest stored is what the payment holds above the account's value.
        QCOMPARE(guardada(QStringLiteral("000007")).juros.value_or(Money::fromReais(-1)),
                 Money::fromCentavos(qMax<qint64>(0, pago - 10000)));

        // The settled row is rewritten to what was paid. Its value and vp both become the amount,
        // and its issue and payment both become today. A part payment of 6000 therefore shows 6000
        // here, not 10000, and a payment of 11000 shows 11000.
        const TituloConta baixada = guardada(QStringLiteral("000007"));
        QVERIFY(baixada.baixada());
        QCOMPARE(baixada.valor, Money::fromCentavos(pago));
        QCOMPARE(baixada.vp.value_or(Money::fromReais(-1)), Money::fromCentavos(pago));
        QCOMPARE(baixada.emissao, Hoje);
        QCOMPARE(baixada.pg, Hoje);
        QCOMPARE(baixada.dvp, QStringLiteral("CHEQUE 12"));
        QCOMPARE(baixada.vendedor.value_or(QString()), QStringLiteral("ANA"));
        QCOMPARE(baixada.telefone, QStringLiteral("Venda parcelada"));
        QCOMPARE(baixada.grupo, QStringLiteral("Venda parcelada"));
        QCOMPARE(baixada.venda, QStringLiteral("00000042"));

        // A rest exists only for a part payment. It takes the next code after 000007 and keeps the
        // original due date, issue, document, client and sale. It drops the payment fields and the
        // D10 text.
        QCOMPARE(r.relancada.isEmpty(), resto == 0);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), resto ? 2 : 1);
        if (resto) {
            QCOMPARE(r.relancada, QStringLiteral("000008"));
            const TituloConta nova = guardada(r.relancada);
            QCOMPARE(nova.bx, TituloConta::Aberta);
            QCOMPARE(nova.valor, Money::fromCentavos(resto));
            QCOMPARE(nova.operacao, operacao);
            QCOMPARE(nova.vencimento, QDate(2024, 3, 1));
            QCOMPARE(nova.emissao, QDate(2024, 1, 10));
            QCOMPARE(nova.documento, QStringLiteral("DOC000007"));
            QCOMPARE(nova.pessoa, QStringLiteral("MARIA"));
            QVERIFY(!nova.vp && nova.pg.isNull() && nova.telefone.isEmpty());
            QCOMPARE(nova.venda, QStringLiteral("00000042"));
        }

        // The single cash entry gets the first seven-digit cash code. Its side follows the
        // operation: a debit for Pagar, a credit for Receber. Its amount is the whole payment,
        // interest included. Its history is the client for Receber and a fixed text for Pagar.
        QCOMPARE(linhas(QStringLiteral("CAIXA")), caixa ? 1 : 0);
        if (caixa) {
            QCOMPARE(r.caixa, QStringLiteral("0000001"));
            // Reads back the only cash row and maps it through daLinha onto the entry's a1 to a6
            // fields.
            QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CAIXA"));
            QVERIFY(q.next());
            const LancamentoCaixa l = LancamentoCaixa::daLinha(q.record());
            QCOMPARE(l.a1, Hoje);
            QCOMPARE(l.a2, operacao == TituloConta::Pagar ? LancamentoCaixa::Debito : LancamentoCaixa::Credito);
            QCOMPARE(l.a3, QStringLiteral("DOC000007"));
            QCOMPARE(l.a4, QStringLiteral("BOLETO"));
            QCOMPARE(l.a5, Money::fromCentavos(pago));
            QCOMPARE(l.a6,
                     operacao == TituloConta::Pagar ? QStringLiteral("MENSALIDADE (*) ") : QStringLiteral("MARIA"));
        }
    }

    // An account settles once: a second settlement of what was loaded before, by another window here or by
    // another copy of the program, stores nothing.
    void baixaUmaVez_data()
    {
        QTest::addColumn<QString>("antes"); // what the other copy does after the load; empty: this copy settles
        QTest::addColumn<int>("resultado");
        // Both loads below carry the same signature. Once the first one settles, the second one's
        // signature is out of date and its settlement is refused as already settled.
        QTest::newRow("another window settled it") << "" << int(Resultado::Recusado);
        QTest::newRow("another copy settled it")
            << "UPDATE CONTAS SET BX = 'F', VP = 1000000 WHERE CODIGO = '000001'" << int(Resultado::Recusado);
        QTest::newRow("another copy changed the value")
            << "UPDATE CONTAS SET D5 = 500000 WHERE CODIGO = '000001'" << int(Resultado::AlteradoEmOutraTela);
        QTest::newRow("another copy deleted it")
            << "DELETE FROM CONTAS WHERE CODIGO = '000001'" << int(Resultado::ExcluidoEmOutraTela);
    }
    void baixaUmaVez()
    {
        QFETCH(QString, antes);
        QFETCH(int, resultado);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-01"), 10000);
        const auto primeira = carregada(QStringLiteral("000001"));
        const auto segunda = carregada(QStringLiteral("000001"));
        // Expected number of account rows once the other party has acted. After this copy's 6000
        // of 10000, the rest makes two. After the other copy's SQL, it is whatever that left, one
        // or none.
        int contasAntes = 1;
        if (antes.isEmpty()) {
            QCOMPARE(BaixaConta::baixa(baixaDe(primeira.conta, 6000, true), primeira.assinatura).resultado,
                     Resultado::Feito);
            contasAntes = 2;
        } else {
            // Stands for another copy of the program, changing the stored row after both loads
            // were taken.
            OutraInstancia outra;
            QVERIFY(outra.ok());
            QVERIFY(outra.exec(antes));
            contasAntes = linhas(QStringLiteral("CONTAS"));
        }
        const int caixaAntes = linhas(QStringLiteral("CAIXA"));
        // A refused settlement must write nothing, so neither the account count nor the cash count
        // may grow.
        const auto r = BaixaConta::baixa(baixaDe(segunda.conta, 6000, true), segunda.assinatura);
        QCOMPARE(int(r.resultado), resultado);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), contasAntes);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), caixaAntes);
        // confere gives, without settling, the same verdict the refused settlement gave.
        QCOMPARE(BaixaConta::confere(QStringLiteral("000001"), segunda.assinatura), Resultado(resultado));
    }

    // A settlement acts on the account as stored: a field the window shows otherwise is named, with both
    // values, and nothing is settled, posted or kept for a receipt.
    void baixaDaGravada_data()
    {
        QTest::addColumn<QString>("campo"); // TituloConta's field changed on screen
        QTest::addColumn<QString>("aviso");
        // Each message names the field's label, the value shown and the value stored, with dates
        // as dd/MM/yyyy and a null date as "em branco". It agrees with the label's gender, as in
        // mostrada or mostrado, and volte-a or volte-o.
        QTest::newRow("operation") << "operacao"
                                   << "A OPERAÇÃO mostrada (Pagar) não é a gravada (Receber): grave a alteração "
                                      "(Altera) ou volte-a antes de baixar.";
        QTest::newRow("customer") << "pessoa"
                                  << "O CLIENTE mostrado (JOSE) não é o gravado (MARIA): grave a alteração (Altera) "
                                     "ou volte-o antes de baixar.";
        QTest::newRow("due date") << "vencimento"
                                  << "A DATA VENC. mostrada (02/03/2024) não é a gravada (01/03/2024): grave a "
                                     "alteração (Altera) ou volte-a antes de baixar.";
        QTest::newRow("issue emptied") << "emissao"
                                       << "A DATA EMISSÃO mostrada (em branco) não é a gravada (10/01/2024): grave a "
                                          "alteração (Altera) ou volte-a antes de baixar.";
        QTest::newRow("document") << "documento"
                                  << "O Nº DOC. mostrado (NF 9) não é o gravado (DOC000001): grave a alteração "
                                     "(Altera) ou volte-o antes de baixar.";
        QTest::newRow("type") << "tipo"
                              << "O TIPO mostrado (CHEQUE) não é o gravado (BOLETO): grave a alteração (Altera) ou "
                                 "volte-o antes de baixar.";
    }
    void baixaDaGravada()
    {
        QFETCH(QString, campo);
        QFETCH(QString, aviso);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-01"), 10000);
        const auto c = carregada(QStringLiteral("000001"));
        // A copy of the loaded account that stands for what the window shows. Each row changes one
        // field of it.
        TituloConta tela = c.conta;
        // Blanks around a text are no change: the window reads its fields without them.
        tela.pessoa = QStringLiteral(" MARIA ");
        QVERIFY(!BaixaConta::diferenca(tela, c.conta).existe());
        if (campo == QStringLiteral("operacao"))
            tela.operacao = TituloConta::Pagar;
        else if (campo == QStringLiteral("pessoa"))
            tela.pessoa = QStringLiteral("JOSE");
        else if (campo == QStringLiteral("vencimento"))
            tela.vencimento = QDate(2024, 3, 2);
        else if (campo == QStringLiteral("emissao"))
            tela.emissao = QDate();
        else if (campo == QStringLiteral("documento"))
            tela.documento = QStringLiteral("NF 9");
        else
            tela.tipo = QStringLiteral("CHEQUE");
        QCOMPARE(BaixaConta::avisoDiferenca(BaixaConta::diferenca(tela, c.conta)), aviso);
        // The settlement is refused as changed elsewhere even though the stored row has not moved;
        // the difference from the window is enough.
        BaixaConta::Baixa b = baixaDe(tela, 6000, true);
        const auto r = BaixaConta::baixa(b, c.assinatura);
        QCOMPARE(r.resultado, Resultado::AlteradoEmOutraTela);
        QVERIFY(!guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
        // No receipt row either, although a settlement that goes through stores one even when no
        // receipt object is passed, as correcaoDeBaixada expects.
        QCOMPARE(linhas(QStringLiteral("RECIBOCONTA")), 0);
        // As stored, the same settlement is made, and the cash book takes the stored account's side.
        b.tela = c.conta;
        QCOMPARE(BaixaConta::baixa(b, c.assinatura).resultado, Resultado::Feito);
        // Even in the row whose window showed Pagar, the entry is a credit, because Receber is
        // what is stored.
        QCOMPARE(linhasDe(QStringLiteral("SELECT A2 FROM CAIXA")), QStringList{LancamentoCaixa::Credito});
        QCOMPARE(guardada(QStringLiteral("000001")).operacao, TituloConta::Receber);
    }

    // A failure half-way leaves the account open and stores neither the rest nor the cash-book entry.
    void falhaDesfazTudo_data()
    {
        // Each trigger aborts one insert the settlement needs, so the failure comes after other
        // writes have already been made.
        QTest::addColumn<QString>("gatilho");
        QTest::newRow("cash book refuses the entry")
            << "CREATE TRIGGER falha BEFORE INSERT ON CAIXA BEGIN SELECT RAISE(ABORT, 'cheio'); END";
        QTest::newRow("the rest cannot be stored")
            << "CREATE TRIGGER falha BEFORE INSERT ON CONTAS BEGIN SELECT RAISE(ABORT, 'cheio'); END";
    }
    void falhaDesfazTudo()
    {
        QFETCH(QString, gatilho);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-01"), 10000);
        QVERIFY(Banco::exec(gatilho));
        const auto c = carregada(QStringLiteral("000001"));
        // Paying 6000 of 10000 needs both a rest in CONTAS and a cash entry, so either trigger
        // fires.
        const auto r = BaixaConta::baixa(baixaDe(c.conta, 6000, true), c.assinatura);
        QCOMPARE(r.resultado, Resultado::Falhou);
        // The result names no rest code and no cash code for writes that were rolled back.
        QVERIFY(r.relancada.isEmpty() && r.caixa.isEmpty());
        const TituloConta depois = guardada(QStringLiteral("000001"));
        QCOMPARE(depois.bx, TituloConta::Aberta);
        QCOMPARE(depois.valor, Money::fromCentavos(10000));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
        QCOMPARE(linhas(QStringLiteral("CAIXA")), 0);
    }

    // A correction stores the account's own fields and keeps its state, settlement and tags; it and the
    // deletion refuse an account changed since it was loaded.
    void alteraEApaga()
    {
        Ambiente amb(Hoje);
        // Seeded as a settled Pagar account, paid 105,00 on 05/03/2024 and with D10 set, so the
        // correction can be checked to keep vp, pg and telefone.
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 10000, QStringLiteral("JOSÉ"),
              {{QStringLiteral("BX"), TituloConta::Baixada},
               {QStringLiteral("VP"), Money::fromCentavos(10500).toDb()},
               {QStringLiteral("PG"), QStringLiteral("2024-03-05")},
               {QStringLiteral("D10"), QStringLiteral("Venda")}});
        auto c = carregada(QStringLiteral("000001"));
        TituloConta tela = c.conta;
        tela.documento = QStringLiteral("NF 99");
        // The side of the cash book a settled account's money went to is not corrected.
        tela.operacao = TituloConta::Receber;
        // Refused as such, not as changed elsewhere: the signature is still current, and it is the
        // operation of a settled account that cannot change.
        QCOMPARE(BaixaConta::altera(tela, c.assinatura), Resultado::Recusado);
        tela.operacao = TituloConta::Pagar;
        tela.vencimento = QDate(2024, 3, 5);
        // With the operation restored, a new document and due date are accepted in one correction.
        QCOMPARE(BaixaConta::altera(tela, c.assinatura), Resultado::Feito);
        TituloConta depois = guardada(QStringLiteral("000001"));
        QCOMPARE(depois.documento, QStringLiteral("NF 99"));
        QCOMPARE(depois.operacao, TituloConta::Pagar);
        QCOMPARE(depois.vencimento, QDate(2024, 3, 5));
        QVERIFY(depois.baixada());
        QCOMPARE(depois.vp.value_or(Money()), Money::fromCentavos(10500));
        QCOMPARE(depois.pg, QDate(2024, 3, 5));
        QCOMPARE(depois.telefone, QStringLiteral("Venda"));

        // The load before the correction is out of date now.
        QCOMPARE(BaixaConta::altera(tela, c.assinatura), Resultado::AlteradoEmOutraTela);
        QCOMPARE(TituloConta::apaga(QStringLiteral("000001"), c.assinatura), Resultado::AlteradoEmOutraTela);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
        c = carregada(QStringLiteral("000001"));
        // Reloading gives a current signature, and the deletion then goes through.
        QCOMPARE(TituloConta::apaga(QStringLiteral("000001"), c.assinatura), Resultado::Feito);
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 0);
        // Deleted by one window, the other's delete says so and finds nothing to delete.
        QCOMPARE(TituloConta::apaga(QStringLiteral("000001"), c.assinatura), Resultado::ExcluidoEmOutraTela);
    }

    // A settled account corrected field by field, on either side, paid in full, in part or late, with or without
    // its receipt: what carries its money is refused, what names it is taken, and the settlement's stored figures
    // and the receipt they print stay the first ones; the day's credits and debits stay the cash book's.
    void correcaoDeBaixada_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("forma"); // "integral", "parcial", "atrasada"
        QTest::addColumn<bool>("comRecibo");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<bool>("aceita");
        // VALOR, OPERACAO and EMISSAO carry the settled money or its dating and must be refused;
        // the other fields only name the account and are accepted. The four nested loops make 2 ×
        // 3 × 2 × 8 = 96 rows.
        const QList<std::pair<QString, bool>> campos{{"VALOR", false},    {"OPERACAO", false}, {"EMISSAO", false},
                                                     {"DOCUMENTO", true}, {"CLIENTE", true},   {"HISTORICO", true},
                                                     {"TIPO", true},      {"VENCIMENTO", true}};
        for (const QString& operacao : {TituloConta::Receber, TituloConta::Pagar})
            for (const QString forma : {"integral", "parcial", "atrasada"})
                for (const bool recibo : {true, false})
                    for (const auto& [campo, aceita] : campos)
                        QTest::addRow("%s %s %s %s", qPrintable(operacao), qPrintable(forma),
                                      recibo ? "recibo" : "sem recibo", qPrintable(campo))
                            << operacao << forma << recibo << campo << aceita;
    }
    void correcaoDeBaixada()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, forma);
        QFETCH(bool, comRecibo);
        QFETCH(QString, campo);
        QFETCH(bool, aceita);
        Ambiente amb(Hoje);
        // 1.000,00 issued 10/01, due 14/02 (30 days before the payment) or 10/04.
        const bool atrasada = forma == QLatin1String("atrasada");
        conta(QStringLiteral("000004"), operacao,
              atrasada ? QStringLiteral("2024-02-14") : QStringLiteral("2024-04-10"), 100000, QStringLiteral("JOSÉ"));
        auto c = carregada(QStringLiteral("000004"));
        // A part payment is 400,00 of 1.000,00 and leaves a 600,00 rest. A full or late payment
        // leaves none.
        BaixaConta::Baixa b = baixaDe(c.conta, forma == QLatin1String("parcial") ? 40000 : 100000, true);
        // 30 days at 1 % a day is 30 % of 1.000,00, which is 300,00 of interest. A payment of
        // 1.300,00 therefore settles value and interest exactly.
        if (atrasada) {
            b.diasAtraso = 30;
            b.taxaDiaria = Percentual::parse(QStringLiteral("1")).value_or(Percentual());
            b.vp = Money::fromCentavos(130000);
        }
        // The receipt takes its interest from the same split of b that baixa is given, so both are
        // built from one set of figures.
        const ValoresBaixa::Divisao d = BaixaConta::divisao(b);
        ReciboPagamento recibo = ReciboPagamento::daTela(c.conta, b.pg, Hoje, b.vp, d.juros);
        recibo.loja = QStringLiteral("LOJA DA ANA");
        // Whether or not the receipt is passed, exactly one RECIBOCONTA row is expected
        // afterwards, and le must find it by the account's code.
        const auto r = BaixaConta::baixa(b, c.assinatura, comRecibo ? &recibo : nullptr);
        QCOMPARE(r.resultado, Resultado::Feito);
        const QString linhaRecibo = QStringLiteral("SELECT * FROM RECIBOCONTA");
        const QStringList guardado = linhasDe(linhaRecibo);
        QCOMPARE(guardado.size(), 1);
        // le is dereferenced unchecked because the row must exist. The printed lines are kept so
        // they can be compared after the correction.
        const QStringList impresso = ReciboPagamento::le(QStringLiteral("000004"))->linhas();
        QCOMPARE(impresso.contains(QStringLiteral("  VLR.PARC....1.000,00(+)")), true);
        // The settlement keeps what no correction changes: the issue, its cash entry and its rest.
        const ReciboPagamento lido = *ReciboPagamento::le(QStringLiteral("000004"));
        QCOMPARE(lido.emissaoConta, QDate(2024, 1, 10));
        QCOMPARE(lido.caixa, r.caixa);
        QCOMPARE(lido.resto, r.relancada);
        QCOMPARE(lido.forma, QStringLiteral("BOLETO"));

        // Reloaded because the settlement rewrote the row. The correction below then carries a
        // current signature, so a refusal can only come from the field itself.
        c = carregada(QStringLiteral("000004"));
        TituloConta tela = c.conta;
        if (campo == QLatin1String("VALOR"))
            tela.valor = Money::fromCentavos(8000);
        else if (campo == QLatin1String("OPERACAO"))
            tela.operacao = operacao == TituloConta::Pagar ? TituloConta::Receber : TituloConta::Pagar;
        else if (campo == QLatin1String("EMISSAO"))
            tela.emissao = QDate(2024, 3, 1);
        else if (campo == QLatin1String("DOCUMENTO"))
            tela.documento = QStringLiteral("P0004A");
        else if (campo == QLatin1String("CLIENTE"))
            tela.pessoa = QStringLiteral("JOÃO");
        else if (campo == QLatin1String("HISTORICO"))
            tela.historico = QStringLiteral("ALUGUEL");
        else if (campo == QLatin1String("TIPO"))
            tela.tipo = QStringLiteral("PIX");
        else
            // A day after the issue, before the day of the settlement.
            tela.vencimento = QDate(2024, 1, 11);
        QCOMPARE(BaixaConta::altera(tela, c.assinatura), aceita ? Resultado::Feito : Resultado::Recusado);
        const TituloConta depois = guardada(QStringLiteral("000004"));
        // Accepted means every shown field is now stored. Refused means at least one still
        // differs, namely the one changed.
        QCOMPARE(aceita, depois.documento == tela.documento && depois.pessoa == tela.pessoa &&
                             depois.vencimento == tela.vencimento && depois.historico == tela.historico &&
                             depois.tipo == tela.tipo && depois.operacao == tela.operacao &&
                             depois.emissao == tela.emissao && depois.valor == tela.valor);

        // The receipt is still this settlement's, found by its key, and prints as it did.
        QCOMPARE(linhasDe(linhaRecibo), guardado);
        const auto deNovo = ReciboPagamento::le(QStringLiteral("000004"));
        // daBaixa must still match the receipt to the account as it now stands, even after an
        // accepted change of document, client, history, type or due date.
        QVERIFY(deNovo && deNovo->daBaixa(depois));
        QCOMPARE(deNovo->linhas(), impresso);
        // The due date is measured from the account's issue, never from the day it was settled.
        QCOMPARE(BaixaConta::emissaoOriginal(depois).value_or(QDate()), QDate(2024, 1, 10));

        // The day's credits and debits are the cash book's.
        const auto dia = MovimentoDia::doDia(Hoje);
        QVERIFY(dia);
        const QString caixa = QStringLiteral("SELECT COALESCE(SUM(A5), 0) FROM CAIXA WHERE A2 = ?");
        QCOMPARE(MovimentoDia::somaExata(dia->creditos).toDb().toLongLong(),
                 linhasDe(caixa, {LancamentoCaixa::Credito}).value(0).toLongLong());
        QCOMPARE(MovimentoDia::somaExata(dia->debitos).toDb().toLongLong(),
                 linhasDe(caixa, {LancamentoCaixa::Debito}).value(0).toLongLong());
    }

    // A rest is paid no earlier than the payment that left it; an account no payment left, from its issue.
    void primeiroPagamento()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-01"), 20000);
        auto c = carregada(QStringLiteral("000001"));
        // A part payment of 50,00 of 200,00, entered as paid on 12/03/2024, three days before
        // today, with no cash entry. It leaves a rest.
        BaixaConta::Baixa b = baixaDe(c.conta, 5000, false);
        b.pg = QDate(2024, 3, 12);
        const auto r = BaixaConta::baixa(b, c.assinatura);
        QCOMPARE(r.resultado, Resultado::Feito);
        const TituloConta resto = guardada(r.relancada);
        // The rest keeps the original issue, yet primeiroPagamento gives the day of the payment
        // that left it.
        QCOMPARE(resto.emissao, QDate(2024, 1, 10));
        QCOMPARE(BaixaConta::primeiroPagamento(resto).value_or(QDate()), QDate(2024, 3, 12));
        QCOMPARE(BaixaConta::emissaoOriginal(resto).value_or(QDate()), QDate(2024, 1, 10));
        // An account no payment left falls back to its own issue.
        conta(QStringLiteral("000009"), TituloConta::Receber, QStringLiteral("2024-03-01"), 20000);
        QCOMPARE(BaixaConta::primeiroPagamento(guardada(QStringLiteral("000009"))).value_or(QDate()),
                 QDate(2024, 1, 10));
        // An older release's rest, issued after its due day: its issue is not known.
        conta(QStringLiteral("000010"), TituloConta::Receber, QStringLiteral("2024-01-05"), 20000);
        // Expected as an optional that holds a null date, which is not the same as an empty
        // optional.
        QCOMPARE(BaixaConta::emissaoOriginal(guardada(QStringLiteral("000010"))), std::optional<QDate>(QDate()));
    }

    // A number once given is never given again, whatever was deleted since and by whom (a plain SQL delete
    // included); a store of an older release, whose deletions nothing noted, starts from the numbers its
    // receipts name. The accounts and the cash book alike.
    void numeroNuncaReusado_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("antiga");
        QTest::newRow("accounts, new store") << "CONTAS" << false;
        QTest::newRow("accounts, older store") << "CONTAS" << true;
        QTest::newRow("cash book, new store") << "CAIXA" << false;
        QTest::newRow("cash book, older store") << "CAIXA" << true;
    }
    void numeroNuncaReusado()
    {
        QFETCH(QString, tabela);
        QFETCH(bool, antiga);
        Ambiente amb(Hoje);
        const bool contas = tabela == QStringLiteral("CONTAS");
        // Account codes are six digits and cash codes seven, zero-padded, so numero(3) is 000003
        // or 0000003.
        const auto numero = [contas](int n) { return QString::number(n).rightJustified(contas ? 6 : 7, u'0'); };
        const auto proximo = [contas] {
            return (contas ? TituloConta::proximoCodigo() : LancamentoCaixa::proximoCodigo()).value_or(QString());
        };
        // Each insert runs in its own Transacao and counts only if the commit succeeds. No code is
        // set here, so numbering is left to insere.
        const auto insere = [contas] {
            Transacao t;
            bool ok = false;
            if (contas) {
                TituloConta c;
                c.operacao = TituloConta::Receber;
                c.valor = Money::fromCentavos(100);
                ok = TituloConta::insere(c);
            } else {
                LancamentoCaixa l;
                l.a1 = Hoje;
                l.a2 = LancamentoCaixa::Credito;
                l.a5 = Money::fromCentavos(100);
                ok = LancamentoCaixa::insere(l);
            }
            return ok && t.confirma();
        };
        // The two inserts take 1 and 2, so the next number is 3.
        QVERIFY(insere() && insere());
        QCOMPARE(proximo(), numero(3));
        const QString nota = contas ? QStringLiteral("NUMEROCONTAS") : QStringLiteral("NUMEROCAIXA");
        if (antiga) {
            // An older release's store: nothing notes a deletion, and a receipt names a settled account and its
            // cash entry, both deleted since.
            for (const QString& g : {QStringLiteral("delete"), QStringLiteral("update")})
                QVERIFY(Banco::exec(QStringLiteral("DROP TRIGGER tg_%1_%2").arg(nota, g)));
            // The account note is emptied and the cash note table is dropped, so neither can give
            // the last number handed out.
            QVERIFY(teste::gravaNaLoja(contas ? QStringLiteral("UPDATE NUMEROCONTAS SET ULTIMO = ''")
                                              : QStringLiteral("DROP TABLE NUMEROCAIXA")));
            // The receipt names account 000007, rest 000005 and cash entry 0000007, all above
            // anything inserted. The older store's next number is expected to be 8 for either
            // table.
            Loja::insere(QStringLiteral("RECIBOCONTA"), {{QStringLiteral("CODIGO"), QStringLiteral("000007")},
                                                         {QStringLiteral("RESTO"), QStringLiteral("000005")},
                                                         {QStringLiteral("CAIXA"), QStringLiteral("0000007")}});
        }
        // Deleted by a plain SQL statement that goes around TituloConta and LancamentoCaixa. In
        // the new store the next number must still be 3.
        QVERIFY(teste::gravaNaLoja(QStringLiteral("DELETE FROM %1").arg(tabela)));
        // The older store is reopened before the next number is asked for, so that number comes
        // from the store as it now stands on disk.
        if (antiga) {
            Banco::fecha();
            QVERIFY(Banco::abre(amb.pasta()));
        }
        // The number expected next: 8 in the older store, from the receipt's highest, and 3 in the
        // new one.
        const int depois = antiga ? 8 : 3;
        QCOMPARE(proximo(), numero(depois));
        // Renumbered by hand, the number it had stays given too.
        QVERIFY(insere());
        // The row just inserted as number depois is renamed to X1, which is no number. The next
        // number must still go past depois.
        QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE %1 SET %2 = 'X1'")
                                       .arg(tabela, contas ? QStringLiteral("CODIGO") : QStringLiteral("codigo"))));
        QCOMPARE(proximo(), numero(depois + 1));
        // A save writes nothing for its number.
        QCOMPARE(linhasDe(QStringLiteral("SELECT ULTIMO FROM %1").arg(nota)), QStringList{numero(depois)});
    }

    void pesquisas()
    {
        Ambiente amb(Hoje);
        // Two open Pagar accounts differing in due date, value, client case and history, one open
        // Receber, and two settled ones, with four of the five sharing document NF 1.
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 30000, QStringLiteral("ZECA"),
              {{QStringLiteral("D4"), QStringLiteral("NF 1")}, {QStringLiteral("D6"), QStringLiteral("aluguel")}});
        conta(QStringLiteral("000002"), TituloConta::Pagar, QStringLiteral("2024-02-01"), 5000, QStringLiteral("ana"),
              {{QStringLiteral("D4"), QStringLiteral("NF 1")}, {QStringLiteral("D6"), QStringLiteral("zelador")}});
        conta(QStringLiteral("000003"), TituloConta::Receber, QStringLiteral("2024-02-15"), 7000, QStringLiteral("ANA"),
              {{QStringLiteral("D4"), QStringLiteral("NF 1")}});
        conta(QStringLiteral("000004"), TituloConta::Pagar, QStringLiteral("2024-02-10"), 2000, QStringLiteral("Bia"),
              {{QStringLiteral("BX"), TituloConta::Baixada}, {QStringLiteral("D4"), QStringLiteral("NF 1")}});
        conta(QStringLiteral("000005"), TituloConta::Receber, QStringLiteral("2024-04-20"), 9000, QStringLiteral("ANA"),
              {{QStringLiteral("BX"), TituloConta::Baixada}});
        using O = PesquisaContas::Ordem;
        const QDate nenhuma;
        // Only open Pagar accounts are listed; 000004 is settled. The default order is by due
        // date, 01/02 before 01/03, and value order agrees, 50,00 before 300,00.
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Pagar, nenhuma, nenhuma)),
                 QStringList({"000002", "000001"}));
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Pagar, nenhuma, nenhuma, O::Valor)),
                 QStringList({"000002", "000001"}));
        // Client order ignores case. "ana" comes before "ZECA" here, although in plain code-point
        // order "Z" sorts before "a".
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Pagar, nenhuma, nenhuma, O::Cliente)),
                 QStringList({"000002", "000001"}));
        // History order puts "aluguel" before "zelador", which reverses the due-date order.
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Pagar, nenhuma, nenhuma, O::Historico)),
                 QStringList({"000001", "000002"}));
        // Both ends of the period are in it.
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Pagar, QDate(2024, 2, 1), QDate(2024, 2, 29))),
                 QStringList({"000002"}));
        // 000003 is due 15/02 and 000005 is settled, so no open Receber account falls due on
        // 01/03.
        QCOMPARE(codigos(PesquisaContas::abertas(TituloConta::Receber, QDate(2024, 3, 1), QDate(2024, 3, 1))),
                 QStringList());
        // All open accounts with document NF 1, of either operation, in due-date order. The
        // settled 000004 is left out.
        QCOMPARE(codigos(PesquisaContas::abertasDoDocumento(QStringLiteral("NF 1"))),
                 QStringList({"000002", "000003", "000001"}));
        // The name filter on settled accounts ignores case, so "ana" finds ANA.
        QCOMPARE(codigos(PesquisaContas::baixadas(TituloConta::Receber, nenhuma, nenhuma, O::Vencimento,
                                                  QStringLiteral("ana"))),
                 QStringList({"000005"}));
        // An end one day before 000005's due day of 20/04 leaves it out, so the period bounds the
        // due date.
        QCOMPARE(codigos(PesquisaContas::baixadas(TituloConta::Receber, nenhuma, QDate(2024, 4, 19), O::Vencimento)),
                 QStringList());
        // The name is trimmed and matched without case, over both operations and both states. It
        // finds ana, ANA and ANA, and leaves out ZECA and Bia.
        QCOMPARE(codigos(PesquisaContas::doCliente(QStringLiteral(" Ana "), QDate(1900, 1, 1), QDate(2099, 12, 30))),
                 QStringList({"000002", "000003", "000005"}));
        // A list title maps to its operation. The lower-case title yields empty, so case matters
        // in this match.
        QCOMPARE(PesquisaContas::operacaoDe(QStringLiteral("CONTAS RECEBIDAS")), TituloConta::Receber);
        QVERIFY(PesquisaContas::operacaoDe(QStringLiteral("contas pagas")).isEmpty());
    }

    // The purge deletes the accounts of one kind due in the period, both ends included, and nothing else.
    void apagaPeriodo_data()
    {
        QTest::addColumn<QString>("operacao");
        QTest::addColumn<QString>("bx");
        QTest::addColumn<QStringList>("ficam");
        QTest::newRow("paid") << "Pagar"
                              << "F" << QStringList({"000001", "000003", "000004", "000005", "000006"});
        QTest::newRow("to pay") << "Pagar"
                                << "A" << QStringList({"000001", "000002", "000004", "000005", "000006"});
        QTest::newRow("received") << "Receber"
                                  << "F" << QStringList({"000001", "000002", "000003", "000005", "000006"});
        QTest::newRow("to receive") << "Receber"
                                    << "A" << QStringList({"000002", "000003", "000004", "000005", "000006"});
    }
    void apagaPeriodo()
    {
        QFETCH(QString, operacao);
        QFETCH(QString, bx);
        QFETCH(QStringList, ficam);
        Ambiente amb(Hoje);
        const QVariantMap baixada{{QStringLiteral("BX"), TituloConta::Baixada},
                                  {QStringLiteral("PG"), QStringLiteral("2024-03-10")}};
        // 000001 is an open Receber account due on the period's first day. 000002 (settled) and
        // 000003 (open) are Pagar accounts due on its last day. 000004 is a settled Receber
        // account mid-month, and 000005 is a settled Pagar account just before the period. 000006
        // has an operation no row names. Each row deletes exactly one of 000001 to 000004.
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-01"), 100);
        conta(QStringLiteral("000002"), TituloConta::Pagar, QStringLiteral("2024-03-31"), 100, QStringLiteral("M"),
              baixada);
        conta(QStringLiteral("000003"), TituloConta::Pagar, QStringLiteral("2024-03-31"), 100);
        conta(QStringLiteral("000004"), TituloConta::Receber, QStringLiteral("2024-03-15"), 100, QStringLiteral("M"),
              baixada);
        conta(QStringLiteral("000005"), TituloConta::Pagar, QStringLiteral("2024-02-29"), 100, QStringLiteral("M"),
              baixada);
        conta(QStringLiteral("000006"), QStringLiteral("Outra"), QStringLiteral("2024-03-15"), 100);
        QVERIFY(PesquisaContas::apagaPeriodo(operacao, bx, QDate(2024, 3, 1), QDate(2024, 3, 31)));
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS ORDER BY CODIGO")), ficam);
        // A period whose start is after its end deletes nothing and reports 0 rather than failing.
        QCOMPARE(PesquisaContas::apagaPeriodo(operacao, bx, QDate(2024, 4, 1), QDate(2024, 3, 1)).value_or(-1), 0);
    }

    void apagaPeriodoFalhaNaoApagaNada()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 100);
        conta(QStringLiteral("000002"), TituloConta::Pagar, QStringLiteral("2024-03-02"), 100);
        // The trigger blocks deleting only 000002. That one refusal must also undo the deletion of
        // 000001, and apagaPeriodo reports failure.
        QVERIFY(Banco::exec(QStringLiteral("CREATE TRIGGER falha BEFORE DELETE ON CONTAS WHEN OLD.CODIGO = '000002' "
                                           "BEGIN SELECT RAISE(ABORT, 'preso'); END")));
        QVERIFY(!PesquisaContas::apagaPeriodo(TituloConta::Pagar, TituloConta::Aberta, QDate(2024, 3, 1),
                                              QDate(2024, 3, 31)));
        QCOMPARE(linhas(QStringLiteral("CONTAS")), 2);
    }

    // The list window's titles name the accounts' two lists: the types are the cash book's, the histories the
    // accounts' own.
    void listas()
    {
        Ambiente amb(Hoje);
        using R = Resultado;
        // Each title selects one of the two lists, and an unknown title yields nothing.
        QCOMPARE(ListasConta::doTitulo(QStringLiteral("CADASTRO DE TIPO"))->tabela(), ListasConta::tipos().tabela());
        QCOMPARE(ListasConta::doTitulo(QStringLiteral("CADASTRO DE HISTÓRICOS"))->tabela(),
                 ListasConta::historicos().tabela());
        QVERIFY(ListasConta::tipos().tabela() != ListasConta::historicos().tabela());
        QVERIFY(!ListasConta::doTitulo(QStringLiteral("Cadastro")));
        // Blanks around an item are trimmed, so "  Boleto " is stored as "Boleto".
        QCOMPARE(ListasConta::tipos().inclui(QStringLiteral("  Boleto ")), R::Feito);
        QCOMPARE(ListasConta::tipos().inclui(QStringLiteral("Água")), R::Feito);
        QCOMPARE(ListasConta::historicos().inclui(QStringLiteral("boleto")), R::Feito);
        // LancamentoCaixa reads the same types list. "Água" comes before "Boleto" although "Á" is
        // above "B" in code-point order.
        QCOMPARE(LancamentoCaixa::listaTipos().itens().value_or(QStringList()), QStringList({"Água", "Boleto"}));
        // Deleting "boleto" removes "Boleto" without regard to case, and leaves the histories' own
        // "boleto" in place.
        QCOMPARE(ListasConta::tipos().apaga(QStringLiteral("boleto")), R::Feito);
        QCOMPARE(ListasConta::tipos().itens().value_or(QStringList()), QStringList({"Água"}));
        QCOMPARE(ListasConta::historicos().itens().value_or(QStringList()), QStringList({"boleto"}));
    }

    // The money of a settlement follows from the amount the clerk typed, whatever was set before or after it:
    // until he types one, the value with the rate's interest is proposed. The amount splits into the principal
    // it pays and that principal's interest for the days late.
    void valoresBaixa_data()
    {
        QTest::addColumn<QStringList>("passos"); // V value, D days late, T rate, P amount typed ("P" alone: emptied)
        QTest::addColumn<qint64>("operado");     // centavos
        QTest::addColumn<qint64>("juros");
        QTest::addColumn<qint64>("resto");
        // Nothing is typed, so the value plus its interest is proposed: 200 × 32 × 0,2 % = 12,80,
        // which makes 212,80. In the next row 150 / 1,064 = 140,98 of principal, so 9,02 is
        // interest and 59,02 is the rest.
        QTest::newRow("proposed") << QStringList({"V200", "D32", "T0,2"}) << qint64(21280) << qint64(1280) << qint64(0);
        // 150 / 1,064 = 140,977
        QTest::newRow("typed before the rate")
            << QStringList({"V200", "P150", "D32", "T0,2"}) << qint64(15000) << qint64(902) << qint64(5902);
        // 205 / 1,036 = 197,876
        QTest::newRow("typed between the rate and the days")
            << QStringList({"V200", "T0,2", "P205", "D18"}) << qint64(20500) << qint64(712) << qint64(212);
        // 205 / 1,18 = 173,729
        QTest::newRow("typed, then days and rate changed") << QStringList({"V200", "D32", "T0,2", "P205", "D18", "T1"})
                                                           << qint64(20500) << qint64(3127) << qint64(2627);
        // Typing exactly the proposal's 212,80 before the days and rate gives the same split as
        // the proposal.
        QTest::newRow("the proposal's own figures typed, then the rate")
            << QStringList({"V200", "P212,80", "D32", "T0,2"}) << qint64(21280) << qint64(1280) << qint64(0);
        // Emptying the amount goes back to the proposal: 200 + 200 × 10 × 1 % = 220,00.
        QTest::newRow("typed, then emptied")
            << QStringList({"V200", "P150", "T1", "D10", "P"}) << qint64(22000) << qint64(2000) << qint64(0);
        // The 250,00 typed survives the value's correction. With no days late it is all principal,
        // 50,00 short of the new 300,00.
        QTest::newRow("value corrected after the amount")
            << QStringList({"V200", "P250", "V300"}) << qint64(25000) << qint64(0) << qint64(5000);
        // Negative days give no interest, so the proposal is the bare value.
        QTest::newRow("not late") << QStringList({"V200", "D-3", "T1"}) << qint64(20000) << qint64(0) << qint64(0);
    }
    void valoresBaixa()
    {
        QFETCH(QStringList, passos);
        QFETCH(qint64, operado);
        QFETCH(qint64, juros);
        QFETCH(qint64, resto);
        ValoresBaixa v;
        // The steps are applied in order. Each is a letter and its argument, and any letter other
        // than V, D or T is a typed amount, with an empty argument meaning the amount was emptied
        // (nullopt).
        for (const QString& p : passos) {
            const QString a = p.mid(1);
            switch (p.at(0).toLatin1()) {
            case 'V':
                v.defineValor(Money::parseOrZero(a));
                break;
            case 'D':
                v.defineAtraso(a.toInt());
                break;
            case 'T':
                v.defineTaxa(Percentual::parse(a).value_or(Percentual()));
                break;
            default:
                v.digitaOperado(a.isEmpty() ? std::nullopt : std::optional<Money>(Money::parseOrZero(a)));
            }
        }
        QCOMPARE(v.operado(), Money::fromCentavos(operado));
        QCOMPARE(v.juros(), Money::fromCentavos(juros));
        QCOMPARE(v.resto(), Money::fromCentavos(resto));
        // Two rules hold for every row: principal plus interest is the amount, and principal plus
        // rest is the value.
        QCOMPARE(v.principal() + v.juros(), v.operado());
        QCOMPARE(v.principal() + v.resto(), v.valor());
    }

    // Late part payments worked out by hand: principal = amount / (1 + rate × days), to the centavo (half up).
    void divisaoAtrasada_data()
    {
        // For example, 30 days at 0,2 % gives a factor of 1,06, so 150,00 / 1,06 = 141,51 of
        // principal, 8,49 of interest and a rest of 200,00 − 141,51 = 58,49. At 400 days and 1 %
        // the factor is 5, so 199,99 / 5 = 40,00 of principal, 159,99 of interest and 160,00 of
        // rest.
        QTest::addColumn<qint64>("valor"); // centavos
        QTest::addColumn<int>("dias");
        QTest::addColumn<QString>("taxa"); // % a day
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<qint64>("principal");
        QTest::addColumn<qint64>("juros");
        QTest::addColumn<qint64>("resto");
        // 150 / 1,06 = 141,5094
        QTest::newRow("30 days at 0,2 %, 150 of 200")
            << qint64(20000) << 30 << "0,2" << qint64(15000) << qint64(14151) << qint64(849) << qint64(5849);
        // 199,99 / 5 = 39,998
        QTest::newRow("400 days at 1 %, 199,99 of 200")
            << qint64(20000) << 400 << "1" << qint64(19999) << qint64(4000) << qint64(15999) << qint64(16000);
        // 1.000,00 is exactly 200,00 × 5, so it pays the value and its 800,00 of interest, leaving
        // no rest.
        QTest::newRow("400 days at 1 %, value and all its interest")
            << qint64(20000) << 400 << "1" << qint64(100000) << qint64(20000) << qint64(80000) << qint64(0);
        // The principal stops at the value, so of 1.200,00 only 200,00 is principal and the other
        // 1.000,00 counts as interest.
        QTest::newRow("400 days at 1 %, above value and interest: the excess is interest")
            << qint64(20000) << 400 << "1" << qint64(120000) << qint64(20000) << qint64(100000) << qint64(0);
        // 100,04 / 1,6 = 62,525: half a centavo goes up
        QTest::newRow("60 days at 1 %, half a centavo")
            << qint64(20000) << 60 << "1" << qint64(10004) << qint64(6253) << qint64(3751) << qint64(13747);
        // 50 / 1,1 = 45,4545
        QTest::newRow("10 days at 1 %, half of 100")
            << qint64(10000) << 10 << "1" << qint64(5000) << qint64(4545) << qint64(455) << qint64(5455);
        // With no days late the factor is 1, so the whole amount is principal.
        QTest::newRow("on the due day") << qint64(20000) << 0 << "1" << qint64(15000) << qint64(15000) << qint64(0)
                                        << qint64(5000);
        // Not late, yet 210,00 paid on 200,00: the principal stops at the value and the 10,00
        // above it is stored as interest.
        QTest::newRow("before the due day, more than the value")
            << qint64(20000) << -5 << "1" << qint64(21000) << qint64(20000) << qint64(1000) << qint64(0);
        // A zero rate also makes the factor 1, so nothing is split off however late the payment.
        QTest::newRow("late without a rate")
            << qint64(20000) << 30 << "0" << qint64(15000) << qint64(15000) << qint64(0) << qint64(5000);
    }
    void divisaoAtrasada()
    {
        QFETCH(qint64, valor);
        QFETCH(int, dias);
        QFETCH(QString, taxa);
        QFETCH(qint64, pago);
        QFETCH(qint64, principal);
        QFETCH(qint64, juros);
        QFETCH(qint64, resto);
        // A rate that fails to parse falls back to a default Percentual.
        const ValoresBaixa::Divisao d = ValoresBaixa::divide(Money::fromCentavos(valor), Money::fromCentavos(pago),
                                                             dias, Percentual::parse(taxa).value_or(Percentual()));
        QCOMPARE(d.principal, Money::fromCentavos(principal));
        QCOMPARE(d.juros, Money::fromCentavos(juros));
        QCOMPARE(d.resto, Money::fromCentavos(resto));
    }

    void recibo_data()
    {
        QTest::addColumn<QString>("loja");
        QTest::addColumn<qint64>("valor");
        QTest::addColumn<qint64>("juros");
        QTest::addColumn<qint64>("pago");
        QTest::addColumn<QStringList>("esperadas"); // lines from "VLR.PARC" to "VLR.PAGO"
        // A full payment prints four lines: value, interest, value to pay and paid.
        QTest::newRow("late, with interest") << "LOJA DA ANA" << qint64(10000) << qint64(1000) << qint64(11000)
                                             << QStringList({"  VLR.PARC....100,00(+)", "  VLR.JUROS...10,00(-)",
                                                             "  VLR.A PAGAR.110,00(=)", "  VLR.PAGO....110,00"});
        // A part payment adds the principal and the balance. Here 500,00 of 1.234,50 with no
        // interest leaves 734,50.
        QTest::newRow("thousands, paid in part")
            << "" << qint64(123450) << qint64(0) << qint64(50000)
            << QStringList({"  VLR.PARC....1.234,50(+)", "  VLR.JUROS...0,00(-)", "  VLR.A PAGAR.1.234,50(=)",
                            "  VLR.PAGO....500,00", "  PRINCIPAL...500,00", "  SALDO.......734,50"});
        // divisaoAtrasada's first row, printed: 150,00 paid covers 141,51 of principal and 8,49 of
        // interest, and the balance is 58,49.
        QTest::newRow("late, paid in part")
            << "" << qint64(20000) << qint64(849) << qint64(15000)
            << QStringList({"  VLR.PARC....200,00(+)", "  VLR.JUROS...8,49(-)", "  VLR.A PAGAR.208,49(=)",
                            "  VLR.PAGO....150,00", "  PRINCIPAL...141,51", "  SALDO.......58,49"});
    }
    void recibo()
    {
        QFETCH(QString, loja);
        QFETCH(qint64, valor);
        QFETCH(qint64, juros);
        QFETCH(qint64, pago);
        QFETCH(QStringList, esperadas);
        ReciboPagamento r;
        r.loja = loja;
        r.controle = QStringLiteral("000012");
        r.cliente = QStringLiteral("MARIA");
        r.documento = QStringLiteral("NF 1");
        r.vencimento = QDate(2024, 3, 5);
        r.pagamento = Hoje;
        r.emissao = Hoje;
        r.valor = Money::fromCentavos(valor);
        r.juros = Money::fromCentavos(juros);
        r.pago = Money::fromCentavos(pago);
        const QStringList l = r.linhas();
        // A part payment adds its principal and the balance left open.
        QCOMPARE(l.size(), (loja.isEmpty() ? 39 : 40) + esperadas.size() - 4);
        if (!loja.isEmpty())
            QVERIFY(l.contains(QStringLiteral("  ") + loja));
        QVERIFY(l.contains(QStringLiteral("  CONTROLE....000012  DATA: 15/03/2024")));
        QVERIFY(l.contains(QStringLiteral("  VENCIMENTO..05/03/2024")));
        // From the first expected line: the next line is one below, the value to pay three below,
        // the paid amount five below, any part-payment lines from six below, and a rule of 53
        // dashes right after them. The lines in between are not checked.
        const qsizetype i = l.indexOf(esperadas.first());
        QVERIFY(i > 0);
        QCOMPARE(l.mid(i, 2), esperadas.mid(0, 2));
        QCOMPARE(l.at(i + 3), esperadas.at(2));
        QCOMPARE(l.at(i + 5), esperadas.at(3));
        QCOMPARE(l.mid(i + 6, esperadas.size() - 4), esperadas.mid(4));
        QCOMPARE(l.at(i + 2 + esperadas.size()), QStringLiteral("  ") + QString(53, QLatin1Char('-')));
    }

    // The receipts listed as not come out are the ones their account's Recibo reaches: of two rows of one number
    // (an older store gave it twice), the newer.
    void recibosPendentes_data()
    {
        QTest::addColumn<QString>("antiga");
        QTest::addColumn<QString>("nova");
        QTest::addColumn<QStringList>("listados");
        // Two receipt rows share code 000001. The first inserted, for JOSE, stands for the older
        // one and the second, for MARIA, for the newer. Only the newer's state decides, and a
        // listed entry shows the code and the newer's client.
        QTest::newRow("older pending, newer printed")
            << ReciboPagamento::Pendente << ReciboPagamento::Impresso << QStringList();
        QTest::newRow("older printed, newer pending")
            << ReciboPagamento::Impresso << ReciboPagamento::Pendente << QStringList({"000001 MARIA"});
        QTest::newRow("both pending") << ReciboPagamento::Pendente << ReciboPagamento::Pendente
                                      << QStringList({"000001 MARIA"});
    }
    void recibosPendentes()
    {
        QFETCH(QString, antiga);
        QFETCH(QString, nova);
        QFETCH(QStringList, listados);
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-05"), 10000,
              QStringLiteral("MARIA"), {{QStringLiteral("BX"), TituloConta::Baixada}});
        for (const auto& [cliente, situacao] :
             {std::pair{QStringLiteral("JOSE"), antiga}, {QStringLiteral("MARIA"), nova}})
            Loja::insere(QStringLiteral("RECIBOCONTA"), {{QStringLiteral("CODIGO"), QStringLiteral("000001")},
                                                         {QStringLiteral("CLIENTE"), cliente},
                                                         {QStringLiteral("SITUACAO"), situacao}});
        // value_or({"?"}) makes a failed query fail the comparison, even in the row that expects
        // an empty list.
        QCOMPARE(ReciboPagamento::pendentes().value_or(QStringList({"?"})), listados);
    }

    // The next number is the highest key made of digits, no wider than the key, plus one.
    void numeracao_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<QString>("proxima"); // empty: none left
        QTest::newRow("empty") << QStringList() << "000001";
        QTest::newRow("one account") << QStringList({"000123"}) << "000124";
        // 12 is the highest number whatever its width, so the next is 000013.
        QTest::newRow("a short key above the others") << QStringList({"000011", "12", "000003"}) << "000013";
        // 5 and 0001 are both below 11, so the next is 000012.
        QTest::newRow("a short key below") << QStringList({"000011", "5", "0001"}) << "000012";
        // ABC and 00007X hold non-digits and 1234567 is wider than six, so only 000005 counts.
        QTest::newRow("keys that are no numbers") << QStringList({"ABC", "000005", "00007X", "1234567"}) << "000006";
        // No six-digit number is left above 999999, so the result is empty.
        QTest::newRow("six digits used up") << QStringList({"999999"}) << "";
    }
    void numeracao()
    {
        QFETCH(QStringList, chaves);
        QFETCH(QString, proxima);
        Ambiente amb(Hoje);
        // The keys are inserted raw through Loja, so none of them goes through numbering.
        for (const QString& k : chaves)
            Loja::insere(QStringLiteral("CONTAS"), {{QStringLiteral("CODIGO"), k}});
        // The generic lookup on CONTAS.CODIGO with width 6 and TituloConta's own lookup must
        // agree.
        QCOMPARE(Banco::proximoCodigo(QStringLiteral("CONTAS"), QStringLiteral("CODIGO"), 6).value_or(QString()),
                 proxima);
        QCOMPARE(TituloConta::proximoCodigo().value_or(QString()), proxima);
    }

    void trabalhoDoCliente()
    {
        Ambiente amb(Hoje);
        conta(QStringLiteral("000001"), TituloConta::Pagar, QStringLiteral("2024-03-01"), 30000);
        conta(QStringLiteral("000002"), TituloConta::Receber, QStringLiteral("2024-03-02"), 50);
        // Null dates bound nothing, so both MARIA accounts are found.
        const auto contas = PesquisaContas::doCliente(QStringLiteral("MARIA"), QDate(), QDate());
        QVERIFY(contas);
        QVERIFY(ContasCliente::gravaTrabalho(*contas, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("MARIA")));
        // Written twice; only two rows are expected, so the second write replaces the first
        // instead of adding to it.
        QVERIFY(ContasCliente::gravaTrabalho(*contas, QDate(2024, 1, 1), QDate(2024, 12, 31), QStringLiteral("MARIA")));
        // Each row starts with the period and the client, with dates as dd/MM/yyyy. A Pagar amount
        // goes to VALOR and a Receber amount to VL, with the other column 0. Each is stored as a
        // hundred times its centavos, so 300,00 appears as 3000000.
        QCOMPARE(linhasDe(QStringLiteral("SELECT DI, DF, TIPO, VENC, VALOR, VL, CONTROLE FROM RELA10 ORDER BY rowid")),
                 QStringList({"01/01/2024|31/12/2024|MARIA|01/03/2024|3000000|0|000001",
                              "01/01/2024|31/12/2024|MARIA|02/03/2024|0|5000|000002"}));
    }

    // The deletion's word on a settled account names its day when the account keeps one; an account settled by an
    // older release with no day paid is named without a blank where the day would be.
    void avisoApagaBaixada_data()
    {
        QTest::addColumn<QDate>("pago");
        QTest::addColumn<QString>("inicio");
        QTest::newRow("com o dia") << QDate(2024, 3, 15)
                                   << QStringLiteral("Esta conta foi baixada em 15/03/2024 por 150,00.");
        QTest::newRow("sem o dia") << QDate() << QStringLiteral("Esta conta foi baixada por 150,00.");
    }
    void avisoApagaBaixada()
    {
        QFETCH(QDate, pago);
        QFETCH(QString, inicio);
        // Built in memory: a settled Receber account of 150,00, with or without a payment day.
        TituloConta conta;
        conta.operacao = TituloConta::Receber;
        conta.valor = Money::fromReais(150);
        conta.bx = TituloConta::Baixada;
        conta.pg = pago;
        const QString aviso = BaixaConta::avisoApagaBaixada(conta);
        // Only the opening of the message is compared. The whole message is printed if the check
        // fails.
        QVERIFY2(aviso.startsWith(inicio), qPrintable(aviso));
    }
};

// Generates main to run every slot of TestContasRegras. The moc include supplies the Q_OBJECT code
// for a class declared in a .cpp file.
QTEST_MAIN(TestContasRegras)
#include "tst_contasregras.moc"
