/*
 * Exercises the cash book against a fresh store in each test: totals over a day, a period or the
 * whole book, paged reading, posting an opening or closing, a refused posting, deleting by number,
 * correcting one field and the day sheet. Each test builds an Ambiente, fills the CAIXA table
 * through lancamento or Loja::insere, calls LivroCaixa, then reads CAIXA or Rela2 back through
 * Banco and compares. Amounts in the tables below are in centavos, so 20000 is 200,00. The
 * clock-dependent test fixes Relogio first, so stored dates and times are known.
 */
#include "cash/lancamentocaixa.h"
#include "cash/livrocaixa.h"
#include "common/banco.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "lancamentos.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// Fixed dates keep the expected rows, totals and sheet dates independent of the real day.
const QDate Hoje(2024, 3, 15);
const QDate Ontem(2024, 3, 14);

QString credito()
{
    // The exact credit mark, taken from LancamentoCaixa so the tests compare with what the code
    // itself writes.
    return LancamentoCaixa::Credito;
}
QString debito()
{
    return LancamentoCaixa::Debito;
}

// A small book: yesterday 200,00 in and 30,00 out; today 100,00 in, 150,00 out, and entries whose mark is
// no exact direction (lower case, no accent, a plural, another word).
void livro()
{
    lancamento(QStringLiteral("0000001"), Ontem, credito(), 20000);
    lancamento(QStringLiteral("0000002"), Ontem, debito(), 3000);
    lancamento(QStringLiteral("0000003"), Hoje, credito(), 10000);
    lancamento(QStringLiteral("0000004"), Hoje, debito(), 15000);
    lancamento(QStringLiteral("0000005"), Hoje, QStringLiteral("crédito"), 700);
    lancamento(QStringLiteral("0000006"), Hoje, QStringLiteral("credito"), 900);
    lancamento(QStringLiteral("0000007"), Hoje, QStringLiteral("Créditos"), 1100);
    lancamento(QStringLiteral("0000008"), Hoje, QStringLiteral("Abertura"), 5000);
    lancamento(QStringLiteral("0000009"), Hoje, QStringLiteral("DÉBITO"), 300);
}

// The expected figures are in centavos; fromCentavos(123456) is stored in A5 as 12345600, so the
// raw value is divided by 100 to match them.
qint64 centavos(Money m)
{
    return m.raw() / 100;
}

// Entry numbers in list order, so two lists compare by both order and content.
QStringList numeros(const QList<LivroCaixa::Linha>& linhas)
{
    QStringList r;
    for (const auto& l : linhas)
        r << l.lancamento.codigo;
    return r;
}

// The column name goes into the query text and the number is a bound value; an invalid QVariant
// means no row under that number.
QVariant coluna(const QString& codigo, const QString& nome)
{
    return Banco::valor(QStringLiteral("SELECT %1 FROM CAIXA WHERE codigo = ?").arg(nome), {codigo});
}

} // namespace

class TstLivroCaixa : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The window counts only the two exact marks; the search counts the marks that begin with them,
    // letter case ignored.
    void totais_data()
    {
        QTest::addColumn<QDate>("de");
        QTest::addColumn<QDate>("ate");
        QTest::addColumn<bool>("busca");
        QTest::addColumn<qint64>("debitos");
        QTest::addColumn<qint64>("creditos");
        // The window on today counts only 0000003 (100,00 in) and 0000004 (150,00 out); the
        // inexact marks are left out.
        QTest::newRow("hoje na janela") << Hoje << Hoje << false << qint64(15000) << qint64(10000);
        QTest::newRow("ontem na janela") << Ontem << Ontem << false << qint64(3000) << qint64(20000);
        // Invalid dates select the whole book: 200,00 + 100,00 credited and 30,00 + 150,00
        // debited.
        QTest::newRow("o livro todo na janela") << QDate() << QDate() << false << qint64(18000) << qint64(30000);
        // The search adds lower-case "crédito" 7,00 and "Créditos" 11,00 to 100,00, giving 118,00,
        // and "DÉBITO" 3,00 to 150,00; "credito" without the accent and "Abertura" stay out.
        QTest::newRow("hoje na busca") << Hoje << Hoje << true << qint64(15300) << qint64(11800);
        // Both ends are included: 200,00 + 118,00 = 318,00 in and 30,00 + 153,00 = 183,00 out.
        QTest::newRow("período inclui as pontas") << Ontem << Hoje << true << qint64(18300) << qint64(31800);
        QTest::newRow("período sem lançamentos")
            << QDate(2024, 1, 1) << QDate(2024, 3, 13) << true << qint64(0) << qint64(0);
    }
    void totais()
    {
        QFETCH(QDate, de);
        QFETCH(QDate, ate);
        QFETCH(bool, busca);
        QFETCH(qint64, debitos);
        QFETCH(qint64, creditos);
        Ambiente amb;
        livro();
        // The search goes through somasPeriodo; the window goes through totais, on the whole book
        // when the start date is invalid.
        const auto t = busca ? LivroCaixa::somasPeriodo(de, ate)
                             : LivroCaixa::totais(de.isValid() ? LivroCaixa::Selecao::periodo(de, ate)
                                                               : LivroCaixa::Selecao::todas());
        QVERIFY(t);
        QCOMPARE(centavos(t->debitos), debitos);
        QCOMPARE(centavos(t->creditos), creditos);
        // The balance must be credits minus debits, also when it comes out negative, as on today's
        // window.
        QCOMPARE(centavos(t->saldo()), creditos - debitos);
    }

    // A day is listed in the order of its numbers, a period by date; a list read a page at a time gives
    // every entry once, also where many share a day and where the day is missing.
    void leituraPorPaginas()
    {
        Ambiente amb;
        {
            // All 453 inserts run in one transaction, which must confirm.
            Transacao t;
            // Numbers run from 0000999 down to 0000550, opposite to the insertion order, and i % 3
            // puts 150 entries each on today, yesterday and the day before.
            for (int i = 1; i <= 450; ++i)
                lancamento(QStringLiteral("%1").arg(1000 - i, 7, 10, QLatin1Char('0')), Hoje.addDays(-(i % 3)),
                           credito(), i);
            // Three rows holding only a number, 0000001 to 0000003, give the case of entries
            // without a date.
            for (int i = 0; i < 3; ++i)
                Loja::insere(QStringLiteral("CAIXA"),
                             {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i + 1, 7, 10, QLatin1Char('0'))}});
            QVERIFY(t.confirma());
        }
        for (const auto& selecao : {LivroCaixa::Selecao::todas(), LivroCaixa::Selecao::dia(Hoje),
                                    LivroCaixa::Selecao::periodo(Ontem, Hoje)}) {
            // A page size of 0 reads the whole selection in one call, the reference for the paged
            // read.
            const auto inteira = LivroCaixa::le(selecao, std::nullopt, 0);
            QVERIFY(inteira);
            QList<LivroCaixa::Linha> porPaginas;
            std::optional<LivroCaixa::Linha> ultima;
            for (;;) {
                // Each page of 7 continues after the last row of the page before, and an empty
                // page ends the loop; matching the whole read shows no row skipped or repeated
                // where a page edge falls among rows of the same day.
                const auto pagina = LivroCaixa::le(selecao, ultima, 7);
                QVERIFY(pagina);
                if (pagina->isEmpty())
                    break;
                porPaginas += *pagina;
                ultima = pagina->last();
            }
            QCOMPARE(numeros(porPaginas), numeros(*inteira));
        }
        const auto todas = LivroCaixa::le(LivroCaixa::Selecao::todas(), std::nullopt, 0);
        // 450 dated entries plus the 3 without a date.
        QCOMPARE(todas->size(), 453);
        const auto hoje = LivroCaixa::le(LivroCaixa::Selecao::dia(Hoje), std::nullopt, 0);
        // Today holds the entries where i is a multiple of 3, 150 of them.
        QCOMPARE(hoje->size(), 150);
        // Today's list must already come in ascending number order, the order a sorted copy has.
        QStringList ordenados = numeros(*hoje);
        std::sort(ordenados.begin(), ordenados.end());
        QCOMPARE(numeros(*hoje), ordenados);
        // The whole book must never step back in date (A1) from one row to the next.
        for (int i = 1; i < todas->size(); ++i)
            QVERIFY(!(todas->at(i).lancamento.a1 < todas->at(i - 1).lancamento.a1));
    }

    // A posting takes the next number inside its own transaction; the opening and the closing carry their
    // own texts, today's date and the time as the document.
    void lanca_data()
    {
        QTest::addColumn<QString>("maior");
        QTest::addColumn<QString>("esperado");
        // An empty book gives the first number 0000001; after the highest 0000041 the next is
        // 0000042.
        QTest::newRow("livro vazio") << QString() << "0000001";
        QTest::newRow("depois do 41") << "0000041"
                                      << "0000042";
    }
    void lanca()
    {
        QFETCH(QString, maior);
        QFETCH(QString, esperado);
        Ambiente amb;
        Relogio::define(QDateTime(Hoje, QTime(8, 15, 0)));
        if (!maior.isEmpty())
            lancamento(maior, Ontem, credito(), 100);
        // An opening of 1.234,56 is posted as a credit carrying the opening text.
        LancamentoCaixa l = LivroCaixa::abertura(Money::fromCentavos(123456));
        QVERIFY(LivroCaixa::lanca(l));
        QCOMPARE(l.codigo, esperado);
        QCOMPARE(coluna(esperado, QStringLiteral("A1")).toString(), QStringLiteral("2024-03-15"));
        QCOMPARE(coluna(esperado, QStringLiteral("A2")).toString(), credito());
        QCOMPARE(coluna(esperado, QStringLiteral("A3")).toString(), QStringLiteral("08:15:00"));
        // A5 holds 12345600 for 123456 centavos.
        QCOMPARE(coluna(esperado, QStringLiteral("A5")).toLongLong(), 12345600);
        QCOMPARE(coluna(esperado, QStringLiteral("A6")).toString(), QStringLiteral("Abertura de cx - saldo inicial."));
        // A negative closing of -50,00 is stored as a debit, and A5 keeps the sign: -500000.
        LancamentoCaixa f = LivroCaixa::fechamento(Money::fromCentavos(-5000));
        QVERIFY(LivroCaixa::lanca(f));
        QCOMPARE(coluna(f.codigo, QStringLiteral("A2")).toString(), debito());
        QCOMPARE(coluna(f.codigo, QStringLiteral("A5")).toLongLong(), -500000);
        QCOMPARE(coluna(f.codigo, QStringLiteral("A6")).toString(), QStringLiteral("Fechamento de cx - retirada."));
    }

    // A posting the database refuses stores nothing and keeps the entry's number as it was.
    void lancamentoRecusado()
    {
        Ambiente amb;
        // The trigger aborts every insert into CAIXA, so lanca has to report failure.
        QVERIFY(Banco::exec(
            QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON CAIXA BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
        LancamentoCaixa l = LivroCaixa::abertura(Money::fromReais(10));
        QVERIFY(!LivroCaixa::lanca(l));
        // After the refusal the entry still has no number, and the count below shows no row was
        // stored.
        QVERIFY(l.codigo.isEmpty());
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 0);
    }

    // Deleting: the entry under the number goes; a number no longer stored deletes nothing; an entry the
    // screen chose is deleted only while it is still that entry.
    void apaga()
    {
        Ambiente amb;
        livro();
        // A page of one row gives today's first entry in number order, 0000003.
        const auto lido = LivroCaixa::le(LivroCaixa::Selecao::dia(Hoje), std::nullopt, 1);
        const LancamentoCaixa escolhido = lido->first().lancamento;
        QCOMPARE(escolhido.codigo, QStringLiteral("0000003"));
        QCOMPARE(LivroCaixa::apaga(QStringLiteral("0000003"), escolhido), Resultado::Feito);
        QVERIFY(!coluna(QStringLiteral("0000003"), QStringLiteral("codigo")).isValid());
        // The second delete of the same number finds nothing.
        QCOMPARE(LivroCaixa::apaga(QStringLiteral("0000003"), escolhido), Resultado::NaoEncontrado);
        // Another terminal posts under the freed number: that entry is not the one chosen.
        lancamento(QStringLiteral("0000003"), Hoje, debito(), 999);
        // The same number now holds a different entry than the one chosen, so the delete is
        // refused and the row stays.
        QCOMPARE(LivroCaixa::apaga(QStringLiteral("0000003"), escolhido), Resultado::AlteradoEmOutraTela);
        QVERIFY(coluna(QStringLiteral("0000003"), QStringLiteral("codigo")).isValid());
        // A number typed by hand deletes what is stored under it.
        QCOMPARE(LivroCaixa::apaga(QStringLiteral("0000003"), std::nullopt), Resultado::Feito);
        // The nine entries of livro less 0000003 leave 8.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt(), 8);
    }

    void corrige_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QVariant>("guardado");
        QTest::addColumn<QString>("mensagem");
        // The stored date before any correction; a refused date leaves A1 at this value.
        const QVariant velho = QStringLiteral("2024-03-15");
        QTest::newRow("data") << int(LivroCaixa::ColData) << "01/02/2024" << true << "A1"
                              << QVariant(QStringLiteral("2024-02-01")) << QString();
        // Eight digits read as day, month and year without separators.
        QTest::newRow("data em dígitos") << int(LivroCaixa::ColData) << "01022024" << true << "A1"
                                         << QVariant(QStringLiteral("2024-02-01")) << QString();
        QTest::newRow("dia que não existe")
            << int(LivroCaixa::ColData) << "31/02/2024" << false << "A1" << velho << Textos::DataInvalida;
        QTest::newRow("data vazia") << int(LivroCaixa::ColData) << "" << false << "A1" << velho << Textos::DataInvalida;
        QTest::newRow("operação sem acento")
            << int(LivroCaixa::ColOperacao) << "debito" << true << "A2" << QVariant(debito()) << QString();
        // Surrounding spaces and letter case are ignored, and the exact mark is stored.
        QTest::newRow("operação em maiúsculas")
            << int(LivroCaixa::ColOperacao) << " CRÉDITO " << true << "A2" << QVariant(credito()) << QString();
        // A refused operation leaves A2 at the credit mark the entry was posted with.
        QTest::newRow("outra operação") << int(LivroCaixa::ColOperacao) << "Abertura" << false << "A2"
                                        << QVariant(credito())
                                        << QStringLiteral("Operação inválida. Digite Crédito ou Débito.");
        // A thousands separator is accepted: 1.234,56 is stored as 12345600.
        QTest::newRow("valor com milhar")
            << int(LivroCaixa::ColValor) << "1.234,56" << true << "A5" << QVariant(qint64(12345600)) << QString();
        QTest::newRow("valor que não é valor") << int(LivroCaixa::ColValor) << "12,3,4" << false << "A5"
                                               << QVariant(qint64(1000000)) << Textos::ValorInvalido;
        // Anything above 999.999.999,99 is refused with a message naming that limit.
        QTest::newRow("valor grande demais")
            << int(LivroCaixa::ColValor) << "10.000.000.000,00" << false << "A5" << QVariant(qint64(1000000))
            << QStringLiteral("Valor muito alto para este campo: o maior aceito é 999.999.999,99.");
        QTest::newRow("valor abaixo de zero") << int(LivroCaixa::ColValor) << "-50" << false << "A5"
                                              << QVariant(qint64(1000000)) << Textos::ValorInvalido;
        // The number is the key, so a correction of it is always refused and codigo stays 0000003.
        QTest::newRow("número é a chave")
            << int(LivroCaixa::ColNumero) << "0000099" << false << "codigo" << QVariant(QStringLiteral("0000003"))
            << QStringLiteral("O número do lançamento não pode ser alterado.");
        // The description is stored trimmed.
        QTest::newRow("histórico") << int(LivroCaixa::ColDescritivo) << " TROCO " << true << "A6"
                                   << QVariant(QStringLiteral("TROCO")) << QString();
        QTest::newRow("grupo") << int(LivroCaixa::ColGrupo) << "LOJA 2" << true << "PLANO"
                               << QVariant(QStringLiteral("LOJA 2")) << QString();
    }
    void corrige()
    {
        QFETCH(int, coluna);
        QFETCH(QString, digitado);
        QFETCH(bool, aceito);
        QFETCH(QString, campo);
        QFETCH(QVariant, guardado);
        QFETCH(QString, mensagem);
        Ambiente amb;
        lancamento(QStringLiteral("0000003"), Hoje, credito(), 10000);
        const auto linhas = LivroCaixa::le(LivroCaixa::Selecao::todas(), std::nullopt, 0);
        // The correction applies to the row as the list read it; the message is empty when
        // accepted.
        const LivroCaixa::Correcao c = LivroCaixa::corrige(linhas->first(), coluna, digitado);
        QCOMPARE(c.resultado == Resultado::Feito, aceito);
        QCOMPARE(c.mensagem, mensagem);
        // Only one row is stored, so selecting the named column reads that entry; values are
        // compared as text.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT %1 FROM CAIXA").arg(campo)).toString(), guardado.toString());
        if (aceito) {
            QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CAIXA"));
            QVERIFY(q.next());
            // When accepted, the entry returned by corrige shows in that column the same text as
            // the stored row read back through daLinha.
            QCOMPARE(LivroCaixa::texto(c.lancamento, coluna),
                     LivroCaixa::texto(LancamentoCaixa::daLinha(q.record()), coluna));
        }
    }

    // A correction of an entry changed or deleted since the list read it stores nothing.
    void corrigeAlteradoEmOutraTela_data()
    {
        QTest::addColumn<QString>("porTras");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<int>("resultado");
        QTest::newRow("valor mudado") << "UPDATE CAIXA SET A5 = 1" << Textos::AlteradoEmOutraTela
                                      << int(Resultado::AlteradoEmOutraTela);
        QTest::newRow("apagado") << "DELETE FROM CAIXA" << Textos::ExcluidoEmOutraTela
                                 << int(Resultado::ExcluidoEmOutraTela);
    }
    void corrigeAlteradoEmOutraTela()
    {
        QFETCH(QString, porTras);
        Ambiente amb;
        lancamento(QStringLiteral("0000003"), Hoje, credito(), 10000);
        const auto linhas = LivroCaixa::le(LivroCaixa::Selecao::todas(), std::nullopt, 0);
        // The store changes behind the list's back before the correction is tried.
        QVERIFY(teste::gravaNaLoja(porTras));
        const LivroCaixa::Correcao c = LivroCaixa::corrige(linhas->first(), LivroCaixa::ColDescritivo, "TROCO");
        QFETCH(int, resultado);
        QCOMPARE(int(c.resultado), resultado);
        QFETCH(QString, recusa);
        QCOMPARE(c.mensagem, recusa);
        // No row carries the new description, whichever way the entry was changed.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE A6 = 'TROCO'")).toInt(), 0);
    }

    // The day sheet: the day's entries in the order of their numbers, debit or credit in its own column,
    // the type after "Forma: ", the document after the description, and the balance of that day on every
    // row; a second sheet replaces the first.
    void folha()
    {
        Ambiente amb;
        livro();
        // An extra entry for yesterday with a document time, to show the time after the
        // description on the sheet.
        lancamento(QStringLiteral("0000010"), Ontem, credito(), 50, QStringLiteral("Abertura de cx - saldo inicial."),
                   QStringLiteral("08:15:00"));
        // Today's sheet is prepared first, then yesterday's, so only yesterday's rows may remain.
        QVERIFY(LivroCaixa::preparaFolha(Hoje, QStringLiteral("LOJA"), QTime(9, 0)));
        const auto t = LivroCaixa::preparaFolha(Ontem, QStringLiteral("LOJA"), QTime(10, 30));
        QVERIFY(t);
        // Yesterday's balance: 200,00 + 0,50 - 30,00 = 170,50.
        QCOMPARE(centavos(t->saldo()), 17050);
        QSqlQuery q = Banco::sql(QStringLiteral(
            "SELECT CODIGO, A1, hora, A2, A4, A6, limi, SALDO, NOME, DE, CR, L FROM Rela2 ORDER BY rowid"));
        QList<QStringList> linhas;
        while (q.next()) {
            QStringList l;
            for (int c = 0; c < 12; ++c)
                l << Banco::texto(q.value(c));
            linhas << l;
        }
        // Each row carries yesterday's date, the sheet time 10:30, the day balance 170,50 in both
        // limi and SALDO, the name passed in, the debit in DE or the credit in CR, and D or C in
        // L.
        const QList<QStringList> esperado = {
            {"0000001", "2024-03-14", "10:30:00", credito(), "Forma: ", "VENDA ", "170,50", "170,50", "LOJA", "",
             "200,00", "C"},
            {"0000002", "2024-03-14", "10:30:00", debito(), "Forma: ", "VENDA ", "170,50", "170,50", "LOJA", "30,00",
             "", "D"},
            {"0000010", "2024-03-14", "10:30:00", credito(), "Forma: ", "Abertura de cx - saldo inicial. 08:15:00",
             "170,50", "170,50", "LOJA", "", "0,50", "C"},
        };
        QCOMPARE(linhas, esperado);
    }
};

// QTEST_MAIN creates the application and runs every private slot in order, each data row in turn.
QTEST_MAIN(TstLivroCaixa)
#include "tst_livrocaixa.moc"
