/*
 * Tests VendaEmCurso, the sale being entered at the till, against a small store that montaLoja
 * writes into a fresh Ambiente built on Hoje. Each test builds its own environment, store and
 * sale, so no state passes between tests or between data rows. A sale is filled through adiciona
 * or vendaDe, then driven through discount, amount paid, instalments, grid edits of instalments
 * and nova. Results are compared as the strings Money::toString gives, with a comma before the
 * centavos. tabelas checks the schema itself; the *_data slots feed rows to the slot of the same
 * name without the suffix.
 */
#include "common/banco.h"
#include "common/esquema.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "sales/vendaemcurso.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The date each Ambiente is built with; expected due dates are counted from it: 30 days later is
// 14/04/2024, and the date limit in celulas, ten years later, is 15/03/2034.
const QDate Hoje(2024, 3, 15);

// The store of every test: sizes named T1..T50 (2 "P", 3 "M"), a shirt at 19,90 cash and 22,90 on
// instalments, a product whose price has four decimals, one without an instalment price and one priced 0.
void montaLoja()
{
    // Each referencia call adds one product; the map overrides price columns. Going by the rows of
    // item_data, E11 is the instalment price (null for 0003, refused at instalment prices) and the
    // raw 133333 of 0002 is the four-decimal price that retirada sees as a unit of 13,33.
    Loja()
        .gradePadrao()
        .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"))
        .referencia(QStringLiteral("0002"), QStringLiteral("MEIA"), {},
                    {{QStringLiteral("E11"), Money::fromRaw(133333).toDb()}})
        .referencia(QStringLiteral("0003"), QStringLiteral("SEM PRECO"), {}, {{QStringLiteral("E11"), QVariant()}})
        .referencia(QStringLiteral("0004"), QStringLiteral("BRINDE"), {},
                    {{QStringLiteral("E11"), Money().toDb()}, {QStringLiteral("E9"), Money().toDb()}});
}

// Text that does not parse becomes a zero amount, so the rows' "0" and any unreadable text both
// mean nothing was typed.
Money dinheiro(const QString& texto)
{
    return Money::parse(texto).value_or(Money());
}

// A sale whose sub-total is the amount given: one item of the shirt at that unit price.
void vendaDe(VendaEmCurso& v, const QString& subtotal)
{
    // "000103" is reference 0001 at size position 03; the typed unit price replaces the list
    // price, and with one piece the sub-total equals the amount given. A failed QCOMPARE here
    // returns from this helper only, and the calling test goes on.
    QCOMPARE(v.adiciona(QStringLiteral("000103"), 1, dinheiro(subtotal)), VendaEmCurso::Lancamento::Lancado);
}

} // namespace

// Needed so addColumn and QFETCH accept the Lancamento enum as a column type.
Q_DECLARE_METATYPE(tavra::VendaEmCurso::Lancamento)

class TstVenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tabelas();
    void item_data();
    void item();
    void quantidade_data();
    void quantidade();
    void retirada();
    void fechamento_data();
    void fechamento();
    void descontoAcompanhaItens();
    void parcelas_data();
    void parcelas();
    void parcelasEmSeries();
    void celulas_data();
    void celulas();
    void novaVenda();
};

// Schema checks, made on the store the Ambiente creates, before any product is written.
void TstVenda::tabelas()
{
    Ambiente amb(Hoje);
    for (const QString& c : {QStringLiteral("V3"), QStringLiteral("V4"), QStringLiteral("VALOR")})
        QCOMPARE(tipoColuna(QStringLiteral("VENDA"), c), Tipo::Dinheiro);
    for (const QString& c : {QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3"), QStringLiteral("W4"),
                             QStringLiteral("W5"), QStringLiteral("W6"), QStringLiteral("K3")})
        QCOMPARE(tipoColuna(QStringLiteral("VENDA1"), c), Tipo::Dinheiro);
    // These columns only need to report some non-empty type; the column name is printed when one
    // does not.
    for (const QString& c : {QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("VENDEDOR"),
                             QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3"), QStringLiteral("K1"),
                             QStringLiteral("K2"), QStringLiteral("K4"), QStringLiteral("K5")})
        QVERIFY2(!tipoColuna(QStringLiteral("VENDA1"), c).isEmpty(), qPrintable(c));

    // The header is found by sale number and by day without reading the whole table.
    for (const QString& coluna : {QStringLiteral("CODIGO"), QStringLiteral("DATA")}) {
        // The placeholder only fills the query; SQLite's plan does not depend on its value. Column
        // 3 of each plan row is the detail text, which names an INDEX when one is searched and
        // reads SCAN when the whole table is read.
        QSqlQuery q = Banco::sql(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM VENDA1 WHERE %1 = ?").arg(coluna),
                                 {QStringLiteral("x")});
        QString plano;
        while (q.next())
            plano += q.value(3).toString();
        QVERIFY2(plano.contains(QStringLiteral("INDEX")), qPrintable(coluna + QStringLiteral(": ") + plano));
    }

    // A new store has no payment form: the list is the store's own choice.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM A1")).toInt(), 0);
    // The insert proves the payment-form table takes a row with just its A1 column.
    QVERIFY(Banco::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), QStringLiteral("DINHEIRO")}}));
}

// Rows for adding one line to an empty sale; a refused line must leave the sale empty and the
// sub-total at 0,00.
void TstVenda::item_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<qint64>("quantidade");
    QTest::addColumn<QString>("precoDigitado"); // empty: the price of the list
    QTest::addColumn<bool>("aVista");
    QTest::addColumn<VendaEmCurso::Lancamento>("resultado");
    QTest::addColumn<QString>("texto");   // the line as listed
    QTest::addColumn<QString>("tamanho"); // the size name
    QTest::addColumn<QString>("total");   // the line total and the sub-total

    using L = VendaEmCurso::Lancamento;
    // An empty string stands where a refused row has no listed line or size to compare.
    const QString n;
    // With aVista false the instalment price applies: 22,90, not 19,90.
    QTest::newRow("one piece, instalment price")
        << "000103" << qint64(1) << n << false << L::Lancado << ">000103-CAMISA POLO"
        << "M"
        << "22,90";
    QTest::newRow("cash price") << "000103" << qint64(1) << n << true << L::Lancado << ">000103-CAMISA POLO"
                                << "M"
                                << "19,90";
    // Three pieces at 22,90 make 68,70; position 02 is the size "P".
    QTest::newRow("three pieces") << "000102" << qint64(3) << n << false << L::Lancado << ">000102-CAMISA POLO"
                                  << "P"
                                  << "68,70";
    // The code is trimmed first, so eight characters with blanks still pass as six; position 50 is
    // the last size, T50.
    QTest::newRow("blanks around the code")
        << " 000150 " << qint64(1) << n << false << L::Lancado << ">000150-CAMISA POLO"
        << "T50"
        << "22,90";
    // The typed price 15,5 replaces the list price: 2 × 15,50 = 31,00.
    QTest::newRow("typed unit price") << "000101" << qint64(2) << "15,5" << false << L::Lancado << ">000101-CAMISA POLO"
                                      << "T1"
                                      << "31,00";
    // The unit is taken as shown, 13,33, so three pieces make 39,99; multiplying 13,3333 by 3
    // would round to 40,00.
    QTest::newRow("price of four decimals sold as shown")
        << "000201" << qint64(3) << n << false << L::Lancado << ">000201-MEIA"
        << "T1"
        << "39,99";
    QTest::newRow("unknown reference") << "999901" << qint64(1) << n << false << L::CodigoDesconhecido << n << n
                                       << "0,00";
    QTest::newRow("empty code") << "" << qint64(1) << n << false << L::CodigoDesconhecido << n << n << "0,00";
    // The quotes are part of the code text: six characters are not what is read, and the result
    // must be an unknown reference.
    QTest::newRow("quote in the code") << "0' OR '1'='1" << qint64(1) << n << false << L::CodigoDesconhecido << n << n
                                       << "0,00";
    // Size positions run from 01 to 50, matching the sizes of the standard grid; 00 and 51 fall
    // outside.
    QTest::newRow("size 00") << "000100" << qint64(1) << n << false << L::TamanhoInvalido << n << n << "0,00";
    QTest::newRow("size 51") << "000151" << qint64(1) << n << false << L::TamanhoInvalido << n << n << "0,00";
    QTest::newRow("size not digits") << "0001A1" << qint64(1) << n << false << L::TamanhoInvalido << n << n << "0,00";
    // A code of the wrong length is reported as a size problem, not as an unknown reference.
    QTest::newRow("code too short") << "00010" << qint64(1) << n << false << L::TamanhoInvalido << n << n << "0,00";
    QTest::newRow("code too long") << "0001033" << qint64(1) << n << false << L::TamanhoInvalido << n << n << "0,00";
    // A null instalment price is refused rather than read as zero.
    QTest::newRow("no instalment price") << "000301" << qint64(1) << n << false << L::PrecoInvalido << n << n << "0,00";
    // At cash prices the zero price of BRINDE is refused as well.
    QTest::newRow("priced zero") << "000401" << qint64(1) << n << true << L::PrecoInvalido << n << n << "0,00";
    // A typed price of zero is refused like a listed one, which is why fechamento never adds an
    // item for a zero sub-total.
    QTest::newRow("typed price zero") << "000101" << qint64(1) << "0,00" << false << L::PrecoInvalido << n << n
                                      << "0,00";
    // Quantities run from 1 to 99999, the same limits leQuantidade keeps.
    QTest::newRow("quantity too large") << "000101" << qint64(100000) << n << false << L::QuantidadeInvalida << n << n
                                        << "0,00";
    QTest::newRow("quantity zero") << "000101" << qint64(0) << n << false << L::QuantidadeInvalida << n << n << "0,00";
}

// Adds the row's line to an empty sale and checks the result, the totals and, when taken, the
// stored item.
void TstVenda::item()
{
    QFETCH(QString, codigo);
    QFETCH(qint64, quantidade);
    QFETCH(QString, precoDigitado);
    QFETCH(bool, aVista);
    QFETCH(VendaEmCurso::Lancamento, resultado);
    QFETCH(QString, texto);
    QFETCH(QString, tamanho);
    QFETCH(QString, total);

    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    // The price table must be chosen before adding, since the line takes its unit price when
    // added.
    v.defineTabelaPreco(aVista ? VendaEmCurso::TabelaPreco::AVista : VendaEmCurso::TabelaPreco::APrazo);
    // An empty typed price becomes nullopt, meaning the list price; a typed one that does not
    // parse also gives nullopt.
    const std::optional<Money> preco = precoDigitado.isEmpty() ? std::nullopt : Money::parse(precoDigitado);
    QCOMPARE(v.adiciona(codigo, quantidade, preco), resultado);
    // Without a discount, sub-total and total are the same amount.
    QCOMPARE(v.subtotal().toString(), total);
    QCOMPARE(v.total().toString(), total);
    if (resultado != VendaEmCurso::Lancamento::Lancado) {
        QVERIFY(v.itens().isEmpty());
        return;
    }
    QCOMPARE(v.itens().size(), 1);
    const VendaEmCurso::Item& i = v.itens().first();
    QCOMPARE(i.texto(), texto);
    QCOMPARE(i.tamanho, tamanho);
    QCOMPARE(i.quantidade, quantidade);
    QCOMPARE(i.total().toString(), total);
    // What recording relies on: characters 2 to 5 the reference, 6 and 7 the size position.
    QCOMPARE(i.texto().mid(1, 4), i.referencia());
    QCOMPARE(i.texto().mid(5, 2).toInt(), i.posicao());
}

// Rows for reading a typed quantity; -1 marks text that must be refused.
void TstVenda::quantidade_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("esperada"); // -1: not a quantity

    QTest::newRow("one") << "1" << qint64(1);
    QTest::newRow("leading zeros") << "007" << qint64(7);
    // 99999 is the top of the range; "100000" below is the first value refused.
    QTest::newRow("largest") << "99999" << qint64(99999);
    QTest::newRow("zero") << "0" << qint64(-1);
    QTest::newRow("zeros") << "000" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("fraction") << "1,5" << qint64(-1);
    QTest::newRow("negative") << "-1" << qint64(-1);
    QTest::newRow("letters") << "abc" << qint64(-1);
    QTest::newRow("too large") << "100000" << qint64(-1);
    // Too many digits for any integer must be refused, not wrapped into some other quantity.
    QTest::newRow("beyond any integer") << "99999999999999999999" << qint64(-1);
}

void TstVenda::quantidade()
{
    QFETCH(QString, texto);
    QFETCH(qint64, esperada);
    const std::optional<qint64> q = VendaEmCurso::leQuantidade(texto);
    // value_or(-1) folds a refusal into -1 so refusals and quantities share one column.
    QCOMPARE(q.value_or(-1), esperada);
}

// Taking lines back out of a sale by index, starting at 0.
void TstVenda::retirada()
{
    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    // No price table is chosen, and the totals show the instalment price is the default: 2 × 22,90
    // + 13,33 + 22,90 = 82,03.
    QCOMPARE(v.adiciona(QStringLiteral("000102"), 2), VendaEmCurso::Lancamento::Lancado);
    QCOMPARE(v.adiciona(QStringLiteral("000201"), 1), VendaEmCurso::Lancamento::Lancado);
    QCOMPARE(v.adiciona(QStringLiteral("000102"), 1),
             VendaEmCurso::Lancamento::Lancado); // the same product again: a row of its own
    QCOMPARE(v.itens().size(), 3);
    QCOMPARE(v.subtotal().toString(), QStringLiteral("82,03"));

    bool descontoRetirado = true;
    // The out flag is set by retira; with no discount in the sale it reports false, so it starts
    // true here to show it is written.
    const std::optional<VendaEmCurso::Item> meia = v.retira(1, &descontoRetirado);
    QVERIFY(meia);
    QVERIFY(!descontoRetirado);
    QCOMPARE(meia->descricao, QStringLiteral("MEIA"));
    QCOMPARE(meia->quantidade, qint64(1));
    QCOMPARE(meia->unitario.toString(), QStringLiteral("13,33"));
    QCOMPARE(meia->tamanho, QStringLiteral("T1"));
    // 82,03 less the 13,33 of MEIA is 68,70.
    QCOMPARE(v.subtotal().toString(), QStringLiteral("68,70"));
    // The rows after the one taken move down: index 1 is now the third line added, of one piece.
    QCOMPARE(v.itens().at(1).quantidade, qint64(1));

    // Two lines remain, so index 2 and a negative index return nothing and change nothing.
    QVERIFY(!v.retira(2));
    QVERIFY(!v.retira(-1));
    QVERIFY(v.retira(0));
    QVERIFY(v.retira(0));
    QVERIFY(v.itens().isEmpty());
    QCOMPARE(v.subtotal().toString(), QStringLiteral("0,00"));
    QCOMPARE(v.total().toString(), QStringLiteral("0,00"));
}

// Rows for discount, amount paid, change and balance on a one-item sale; mensagem holds the
// refusal text when the discount is refused.
void TstVenda::fechamento_data()
{
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<bool>("percentual");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("mensagem"); // of the discount; empty when taken
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("troco");
    QTest::addColumn<QString>("saldo");

    const QString ok;
    QTest::newRow("10 %") << "100,00" << true << "10"
                          << "0" << ok << "90,00"
                          << "0,00"
                          << "90,00";
    // 10 % of 33,33 is 3,333; the total comes out at 30,00.
    QTest::newRow("10 % of 33,33 rounds the total") << "33,33" << true << "10"
                                                    << "0" << ok << "30,00"
                                                    << "0,00"
                                                    << "30,00";
    QTest::newRow("5,50 in reais") << "100,00" << false << "5,50"
                                   << "0" << ok << "94,50"
                                   << "0,00"
                                   << "94,50";
    QTest::newRow("no discount") << "100,00" << true << "0"
                                 << "0" << ok << "100,00"
                                 << "0,00"
                                 << "100,00";
    // Paid 100,00 on a total of 80,00: change 20,00 and no balance.
    QTest::newRow("paid more: change") << "100,00" << false << "20"
                                       << "100,00" << ok << "80,00"
                                       << "20,00"
                                       << "0,00";
    // Paid 30,00 on 80,00 leaves 50,00 owed; fechamento expects confere to refuse this sale.
    QTest::newRow("paid less: balance") << "100,00" << false << "20"
                                        << "30,00" << ok << "80,00"
                                        << "0,00"
                                        << "50,00";
    QTest::newRow("paid exactly") << "100,00" << false << "20"
                                  << "80,00" << ok << "80,00"
                                  << "0,00"
                                  << "0,00";
    QTest::newRow("whole sale as discount, %") << "100,00" << true << "100"
                                               << "0" << ok << "0,00"
                                               << "0,00"
                                               << "0,00";
    QTest::newRow("whole sale as discount, R$") << "100,00" << false << "100,00"
                                                << "0" << ok << "0,00"
                                                << "0,00"
                                                << "0,00";
    // A refused discount leaves the total at the sub-total, so the balance is 100,00 − 30,00 =
    // 70,00.
    QTest::newRow("refused: above the sale in reais") << "100,00" << false << "100,01"
                                                      << "30,00" << VendaEmCurso::DescontoMaiorQueVenda << "100,00"
                                                      << "0,00"
                                                      << "70,00";
    QTest::newRow("refused: above 100 %") << "100,00" << true << "100,01"
                                          << "0" << VendaEmCurso::DescontoMaiorQueVenda << "100,00"
                                          << "0,00"
                                          << "100,00";
    // On an empty sale any discount above zero exceeds the sale.
    QTest::newRow("refused: on an empty sale") << "0" << false << "1,00"
                                               << "0" << VendaEmCurso::DescontoMaiorQueVenda << "0,00"
                                               << "0,00"
                                               << "0,00";
    // A negative discount has its own message, distinct from one that is too large.
    QTest::newRow("refused: negative") << "100,00" << false << "-1,00"
                                       << "0" << VendaEmCurso::DescontoInvalido << "100,00"
                                       << "0,00"
                                       << "100,00";
}

// Builds the sale, sets the amount paid, then the discount, so change and balance must follow a
// discount set after the payment.
void TstVenda::fechamento()
{
    QFETCH(QString, subtotal);
    QFETCH(bool, percentual);
    QFETCH(QString, desconto);
    QFETCH(QString, pago);
    QFETCH(QString, mensagem);
    QFETCH(QString, total);
    QFETCH(QString, troco);
    QFETCH(QString, saldo);

    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    // A zero sub-total adds no item, since adiciona refuses a typed price of zero.
    if (!dinheiro(subtotal).isZero())
        vendaDe(v, subtotal);
    QVERIFY(v.defineValorPago(dinheiro(pago)));
    const std::optional<QString> recusa =
        percentual ? v.defineDesconto(*Percentual::parse(desconto)) : v.defineDesconto(dinheiro(desconto));
    QCOMPARE(recusa.value_or(QString()), mensagem);
    // A refused discount leaves none behind from an earlier value.
    if (recusa)
        QVERIFY(v.valorDesconto().isZero());
    QCOMPARE(v.subtotal().toString(), dinheiro(subtotal).toString());
    QCOMPARE(v.total().toString(), total);
    QCOMPARE(v.troco().toString(), troco);
    QCOMPARE(v.saldo().toString(), saldo);
    // Without instalments a sale is paid in full (nothing typed as paid means so): part of it handed over and
    // the rest owed in no instalment is never recorded, or what is owed would be lost.
    const bool pagoEmParte = pago != QLatin1String("0") && saldo != QLatin1String("0,00");
    const std::optional<VendaEmCurso::Recusa> confere = v.confere();
    QCOMPARE(confere.has_value(), pagoEmParte);
    if (pagoEmParte) {
        QCOMPARE(confere->campo, VendaEmCurso::Recusa::Campo::ValorPago);
        QCOMPARE(confere->mensagem, QStringLiteral("Falta receber %1. Divida o saldo em parcelas com \"< Lança\" "
                                                   "ou receba o valor total.")
                                        .arg(saldo));
    }
}

// The discount follows later changes of the items, in both forms.
void TstVenda::descontoAcompanhaItens()
{
    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    vendaDe(v, QStringLiteral("100,00"));
    QVERIFY(!v.defineDesconto(*Percentual::parse(QStringLiteral("10"))));
    vendaDe(v, QStringLiteral("50,00"));
    // 10 % of the new sub-total 150,00 leaves 135,00.
    QCOMPARE(v.total().toString(), QStringLiteral("135,00")); // the rate applies to the new sub-total

    // Switching to reais drops the rate, which meant something else.
    v.defineFormaDesconto(VendaEmCurso::FormaDesconto::Reais);
    QCOMPARE(v.total().toString(), QStringLiteral("150,00"));

    // The reais discount is a fixed amount: 150,00 − 80,00 = 70,00.
    QVERIFY(!v.defineDesconto(dinheiro(QStringLiteral("80,00"))));
    QCOMPARE(v.total().toString(), QStringLiteral("70,00"));
    bool retirado = false;
    QVERIFY(v.retira(1, &retirado));
    QVERIFY(!retirado);
    // Taking back the 50,00 line leaves 100,00; the 80,00 discount still fits, so the total is
    // 20,00.
    QCOMPARE(v.total().toString(), QStringLiteral("20,00"));
    // Taking back the item the discount needed: the discount no longer fits and is dropped.
    QVERIFY(v.retira(0, &retirado));
    QVERIFY(retirado);
    QCOMPARE(v.valorDesconto().toString(), QStringLiteral("0,00"));
    QCOMPARE(v.total().toString(), QStringLiteral("0,00"));
    // An empty sale with no discount passes confere.
    QVERIFY(!v.confere());
}

// Rows for splitting the balance into instalments; each expected instalment is written as "due
// date = value".
void TstVenda::parcelas_data()
{
    QTest::addColumn<QString>("subtotal");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<QDate>("primeiro");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("esperadas"); // "due date = value"

    // Customer and form names carry a quote and accents, which must pass through as they are.
    const QString c = QStringLiteral("D'ÁVILA");
    const QString f = QStringLiteral("CARNÊ");
    const QString ok;
    // A null first date means the first instalment falls today; the others come every 30 days.
    QTest::newRow("300 in 3 from today") << "300,00"
                                         << "0" << c << f << 3 << QDate() << "0" << ok
                                         << QStringList{"15/03/2024 = 100,00", "14/04/2024 = 100,00",
                                                        "14/05/2024 = 100,00"};
    // 100,00 in 3 gives 33,33 twice, and the last takes 100,00 − 66,66 = 33,34.
    QTest::newRow("100 in 3: the last takes the centavo")
        << "100,00"
        << "0" << c << f << 3 << Hoje << "0" << ok
        << QStringList{"15/03/2024 = 33,33", "14/04/2024 = 33,33", "14/05/2024 = 33,34"};
    // An empty value parses to zero, meaning split evenly: five of 16,66 make 83,30, and the last
    // takes 16,70.
    QTest::newRow("100 in 6") << "100,00"
                              << "0" << c << f << 6 << Hoje << "" << ok
                              << QStringList{"15/03/2024 = 16,66", "14/04/2024 = 16,66", "14/05/2024 = 16,66",
                                             "13/06/2024 = 16,66", "13/07/2024 = 16,66", "12/08/2024 = 16,70"};
    // Dates step by 30 days, not by month: 31/01 plus 30 in leap 2024 is 01/03, then 31/03.
    QTest::newRow("30 days, not months") << "90,00"
                                         << "0" << c << f << 3 << QDate(2024, 1, 31) << "0" << ok
                                         << QStringList{"31/01/2024 = 30,00", "01/03/2024 = 30,00",
                                                        "31/03/2024 = 30,00"};
    // Only the balance is split: 100,00 − 40,00 paid = 60,00, two of 30,00.
    QTest::newRow("after a down payment")
        << "100,00"
        << "40,00" << c << f << 2 << Hoje << "0" << ok << QStringList{"15/03/2024 = 30,00", "14/04/2024 = 30,00"};
    // A given value fills all but the last; the last takes 300,00 − 100,00 = 200,00.
    QTest::newRow("value given: the last takes the rest")
        << "300,00"
        << "0" << c << f << 3 << Hoje << "50,00" << ok
        << QStringList{"15/03/2024 = 50,00", "14/04/2024 = 50,00", "14/05/2024 = 200,00"};
    // A single instalment is the whole balance whatever value is given.
    QTest::newRow("one instalment is the whole balance")
        << "300,00"
        << "0" << c << f << 1 << Hoje << "50,00" << ok << QStringList{"15/03/2024 = 300,00"};
    // A count of zero is not an error; it only adds no instalment.
    QTest::newRow("count zero divides nothing") << "100,00"
                                                << "0" << c << f << 0 << Hoje << "0" << ok << QStringList{};
    // Three of 150,00 would make 450,00, more than the 300,00 balance.
    QTest::newRow("value above the balance")
        << "300,00"
        << "0" << c << f << 3 << Hoje << "150,00" << VendaEmCurso::ParcelasMaioresQueSaldo << QStringList{};
    // 0,02 cannot give three instalments of at least a centavo each.
    QTest::newRow("fewer centavos than instalments")
        << "0,02"
        << "0" << c << f << 3 << Hoje << "0" << VendaEmCurso::ParcelasMaioresQueSaldo << QStringList{};
    QTest::newRow("count out of range") << "100,00"
                                        << "0" << c << f << 361 << Hoje << "0" << VendaEmCurso::NumeroParcelasInvalido
                                        << QStringList{};
    // Nothing is left to split when the amount paid covers the sale.
    QTest::newRow("paid in full") << "100,00"
                                  << "100,00" << c << f << 2 << Hoje << "0" << VendaEmCurso::SaldoEmBranco
                                  << QStringList{};
    QTest::newRow("no customer") << "100,00"
                                 << "0"
                                 << "" << f << 2 << Hoje << "0" << VendaEmCurso::SelecioneCliente << QStringList{};
    QTest::newRow("no payment form") << "100,00"
                                     << "0" << c << "" << 2 << Hoje << "0" << VendaEmCurso::SelecioneFormaPagamento
                                     << QStringList{};
}

// Generates instalments for the row and compares them, their numbering and the fields copied to
// each.
void TstVenda::parcelas()
{
    QFETCH(QString, subtotal);
    QFETCH(QString, pago);
    QFETCH(QString, cliente);
    QFETCH(QString, forma);
    QFETCH(int, quantas);
    QFETCH(QDate, primeiro);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, esperadas);

    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    vendaDe(v, subtotal);
    QVERIFY(v.defineValorPago(dinheiro(pago)));
    v.defineCliente(cliente);
    v.defineFormaPagamento(forma);
    const std::optional<VendaEmCurso::Recusa> recusa =
        v.geraParcelas(quantas, primeiro, Money::parseOrZero(valor), QStringLiteral("CAIXA"));
    QCOMPARE(recusa ? recusa->mensagem : QString(), mensagem);

    QStringList obtidas;
    for (const VendaEmCurso::Parcela& p : v.parcelas())
        obtidas << p.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" = ") + p.valor.toString();
    QCOMPARE(obtidas, esperadas);
    // Instalments are numbered from 1 in order and each carries the document and payment form.
    for (int i = 0; i < v.parcelas().size(); ++i) {
        QCOMPARE(v.parcelas().at(i).numero, i + 1);
        QCOMPARE(v.parcelas().at(i).documento, QStringLiteral("CAIXA"));
        QCOMPARE(v.parcelas().at(i).formaPagamento, forma);
    }
    // Once split, the instalments add up to the balance and the sale passes confere.
    if (!esperadas.isEmpty()) {
        QCOMPARE(v.somaParcelas(), v.saldo());
        QVERIFY(!v.confere());
    }
}

// Splitting the balance in steps: generate, take one back, split its amount again.
void TstVenda::parcelasEmSeries()
{
    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    vendaDe(v, QStringLiteral("100,00"));
    v.defineCliente(QStringLiteral("SANT'ANA"));
    v.defineFormaPagamento(QStringLiteral("CHEQUE"));
    // valorParcela previews an even split without creating instalments: 100,00 / 3 = 33,33; a
    // count of zero gives nothing.
    QCOMPARE(v.valorParcela(3)->toString(), QStringLiteral("33,33"));
    QVERIFY(!v.valorParcela(0));
    // With no instalment yet, the next due date is today.
    QCOMPARE(v.proximoVencimento(), Hoje);

    QVERIFY(!v.geraParcelas(2, v.proximoVencimento(), Money(), QString()));
    // Everything is split: another click adds nothing.
    const std::optional<VendaEmCurso::Recusa> de = v.geraParcelas(2, v.proximoVencimento(), Money(), QString());
    QVERIFY(de);
    QCOMPARE(de->mensagem, VendaEmCurso::SaldoJaParcelado);
    // The refused second call leaves the two instalments of 50,00 as they were.
    QCOMPARE(v.parcelas().size(), 2);

    // The clerk takes the second out and splits its 50,00 again, from 30 days after the first.
    QVERIFY(v.retiraParcela(1));
    // Only one instalment is left, so index 1 no longer exists.
    QVERIFY(!v.retiraParcela(1));
    QCOMPARE(v.aParcelar().toString(), QStringLiteral("50,00"));
    // The next due date is 30 days after the last instalment kept.
    QCOMPARE(v.proximoVencimento(), Hoje.addDays(30));
    QVERIFY(!v.geraParcelas(3, v.proximoVencimento(), Money(), QString()));
    QStringList obtidas;
    for (const VendaEmCurso::Parcela& p : v.parcelas())
        obtidas << QStringLiteral("%1 %2 %3").arg(p.numero).arg(p.vencimento.toString(Qt::ISODate), p.valor.toString());
    // The 50,00 left is split as 16,66, 16,66 and 16,68, numbered on from the instalment kept.
    QCOMPARE(obtidas,
             (QStringList{"1 2024-03-15 50,00", "2 2024-04-14 16,66", "3 2024-05-14 16,66", "4 2024-06-13 16,68"}));
    QVERIFY(!v.confere());

    // A later amount paid leaves the instalments above the balance: the sale cannot be recorded so.
    QVERIFY(v.defineValorPago(dinheiro(QStringLiteral("10,00"))));
    const std::optional<VendaEmCurso::Recusa> confere = v.confere();
    QVERIFY(confere);
    QCOMPARE(confere->mensagem, VendaEmCurso::ParcelasDiferemDoSaldo);
}

// Rows for the second row of an instalment grid edited by hand: number, due date, value, document
// and form.
void TstVenda::celulas_data()
{
    QTest::addColumn<QStringList>("linha");
    QTest::addColumn<int>("coluna"); // the cell refused; -1 when the row is taken
    QTest::addColumn<QString>("mensagem");

    const QString data = Textos::DataInvalida;
    const QString valor = Textos::ValorInvalido;
    QTest::newRow("as generated") << QStringList{"1", "15/03/2024", "33,33", "CAIXA", "CHEQUE"} << -1 << QString();
    // The dot groups thousands and 29/02/2024 is a real leap day; the number cell is not refused
    // for repeating another row's number.
    QTest::newRow("value with thousands") << QStringList{"2", "29/02/2024", "1.234,56", "", ""} << -1 << QString();
    QTest::newRow("31 February") << QStringList{"1", "31/02/2024", "10,00", "", ""} << 1 << data;
    QTest::newRow("month 13") << QStringList{"1", "15/13/2024", "10,00", "", ""} << 1 << data;
    QTest::newRow("date half typed") << QStringList{"1", "15/03", "10,00", "", ""} << 1 << data;
    QTest::newRow("date empty") << QStringList{"1", "", "10,00", "", ""} << 1 << data;
    // A due day edited in the grid is judged as the first due day typed above it: a year mistyped (2204 for
    // 2024) is no instalment; a day before the sale was a choice the clerk confirmed for the plan.
    QTest::newRow("year mistyped") << QStringList{"1", "15/04/2204", "10,00", "", ""} << 1
                                   << QStringLiteral("Data inválida. Digite de 01/01/1900 a 15/03/2034.");
    // The upper bound is kept inclusive: ten years from Hoje is still taken.
    QTest::newRow("ten years ahead") << QStringList{"1", "15/03/2034", "10,00", "", ""} << -1 << QString();
    QTest::newRow("before 1900") << QStringList{"1", "31/12/1899", "10,00", "", ""} << 1
                                 << QStringLiteral("Data inválida. Digite de 01/01/1900 a 15/03/2034.");
    QTest::newRow("before the sale") << QStringList{"1", "15/02/2024", "10,00", "", ""} << -1 << QString();
    QTest::newRow("value zero") << QStringList{"1", "15/03/2024", "0,00", "", ""} << 2 << valor;
    // A value that rounds to less than a centavo is refused like zero.
    QTest::newRow("value below a centavo") << QStringList{"1", "15/03/2024", "0,004", "", ""} << 2 << valor;
    QTest::newRow("value negative") << QStringList{"1", "15/03/2024", "-5,00", "", ""} << 2 << valor;
    QTest::newRow("value not a number") << QStringList{"1", "15/03/2024", ",", "", ""} << 2 << valor;
    // A number cell that is not a number is refused with the instalment-count message, at column
    // 0.
    QTest::newRow("number not a number") << QStringList{"x", "15/03/2024", "10,00", "", ""} << 0
                                         << VendaEmCurso::NumeroParcelasInvalido;
}

// Starts from two instalments of 50,00, due Hoje and 30 days later, then submits the whole grid
// with the row under test second.
void TstVenda::celulas()
{
    QFETCH(QStringList, linha);
    QFETCH(int, coluna);
    QFETCH(QString, mensagem);

    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    vendaDe(v, QStringLiteral("100,00"));
    v.defineCliente(QStringLiteral("ANA"));
    v.defineFormaPagamento(QStringLiteral("CHEQUE"));
    QVERIFY(!v.geraParcelas(2, Hoje, Money(), QString()));

    const QStringList boa{"1", "15/03/2024", "50,00", "", "CHEQUE"};
    // The grid replaces all instalments at once, so the good first row has to be sent again with
    // the second.
    const std::optional<VendaEmCurso::CelulaInvalida> r = v.defineParcelas({boa, linha});
    if (coluna < 0) {
        QVERIFY(!r);
        QCOMPARE(v.parcelas().size(), 2);
        // A taken row must be stored as leData and dinheiro read its cells.
        QCOMPARE(v.parcelas().at(1).vencimento, VendaEmCurso::leData(linha.at(1)).value());
        QCOMPARE(v.parcelas().at(1).valor, dinheiro(linha.at(2)));
        return;
    }
    QVERIFY(r);
    QCOMPARE(r->linha, 1);
    QCOMPARE(r->coluna, coluna);
    QCOMPARE(r->mensagem, mensagem);
    // A refused edit keeps the instalments as they were.
    QCOMPARE(v.parcelas().size(), 2);
    // A refused cell discards the whole edit, the good first row included: the second instalment
    // keeps its generated date.
    QCOMPARE(v.parcelas().at(1).vencimento, Hoje.addDays(30));
    QCOMPARE(v.somaParcelas().toString(), QStringLiteral("100,00"));
}

// nova clears the customer's sale and keeps the till's settings.
void TstVenda::novaVenda()
{
    Ambiente amb(Hoje);
    montaLoja();
    VendaEmCurso v;
    v.defineTabelaPreco(VendaEmCurso::TabelaPreco::AVista);
    v.defineVendedor(QStringLiteral("MARIA"));
    QCOMPARE(v.adiciona(QStringLiteral("000103"), 1), VendaEmCurso::Lancamento::Lancado);
    QVERIFY(!v.defineDesconto(dinheiro(QStringLiteral("1,00"))));
    // The customer name is stored trimmed.
    v.defineCliente(QStringLiteral("  ANA  "));
    QCOMPARE(v.nomeCliente(), QStringLiteral("ANA"));
    v.defineFormaPagamento(QStringLiteral("CHEQUE"));
    QVERIFY(!v.geraParcelas(2, Hoje, Money(), QString()));

    v.nova();
    QVERIFY(v.itens().isEmpty());
    QVERIFY(v.parcelas().isEmpty());
    QCOMPARE(v.total().toString(), QStringLiteral("0,00"));
    QCOMPARE(v.nomeCliente(), VendaEmCurso::ConsumidorFinal);
    QVERIFY(v.formaPagamento().isEmpty());
    // Kept for the next customer.
    QCOMPARE(v.vendedor(), QStringLiteral("MARIA"));
    QCOMPARE(v.tabelaPreco(), VendaEmCurso::TabelaPreco::AVista);
    // The discount form is Reais after nova.
    QCOMPARE(v.formaDesconto(), VendaEmCurso::FormaDesconto::Reais);
    QCOMPARE(v.adiciona(QStringLiteral("000103"), 1), VendaEmCurso::Lancamento::Lancado);
    // 19,90 is the cash price, so the cash table set before nova still applies.
    QCOMPARE(v.total().toString(), QStringLiteral("19,90"));
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TstVenda)
#include "tst_venda.moc"
