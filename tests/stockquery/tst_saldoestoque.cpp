/*
 * Tests the stock balance rule: for a reference, each size holds what came in through ENTRA minus
 * what was sold through VENDA and taken out through SAI. The sold part is read through the
 * function registered by defineQuantidadesVendidas. Each test opens a fresh database with Ambiente
 * and writes movements with the fixture helpers. It then checks the per-size, ranged, total and
 * all-references readers against each other and against fixed figures. Further cases cover the
 * text form of a balance, normalizing a typed reference, the stock view and detail rows, a
 * reopened database, and unreadable movement tables.
 */
#include "common/banco.h"
#include "fixture.h"
#include "sales/itensvenda.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"

#include <QTest>

using namespace tavra;
using namespace tavra::teste;

// Lets the QTest data columns carry a list of movements.
Q_DECLARE_METATYPE(QList<tavra::teste::Movimento>)

class TstSaldoEstoque : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // As the program does at start-up: the sale tells the balance how its sold quantities are read.
    void initTestCase() { defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas); }
    void regra_data();
    void regra();
    void totaisAgrupadosIguaisAoTotal();
    void bancoReaberto();
    void texto_data();
    void texto();
    void referenciaNormalizada_data();
    void referenciaNormalizada();
    void verEstoque_data();
    void verEstoque();
    void detalhes();
    void semVendasEntregues();
    void movimentosIlegiveis_data();
    void movimentosIlegiveis();
};

namespace {

// Reference used by the e, v and s helpers, which build one entry, sale or exit row; the map goes
// from size position to quantity, and qtda stays null unless given.
const QString Ref = QStringLiteral("0001");
using Q = QMap<int, QVariant>;

Movimento e(const Q& t, const QVariant& qtda = {})
{
    return {QStringLiteral("ENTRA"), Ref, t, qtda};
}
Movimento v(const Q& t, const QVariant& qtda = {})
{
    return {QStringLiteral("VENDA"), Ref, t, qtda};
}
Movimento s(const Q& t, const QVariant& qtda = {})
{
    return {QStringLiteral("SAI"), Ref, t, qtda};
}

} // namespace

void TstSaldoEstoque::regra_data()
{
    QTest::addColumn<QList<Movimento>>("movimentos");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<double>("saldo");
    QTest::addColumn<double>("total");

    // Another reference's rows are always there: they must never count.
    const Movimento outra{QStringLiteral("ENTRA"), QStringLiteral("0002"), {{3, 7}}, {}};

    QTest::newRow("sem linhas") << QList<Movimento>{outra} << Ref << 3 << 0.0 << 0.0;
    QTest::newRow("só entradas, no tamanho") << QList<Movimento>{outra, e({{3, 10}})} << Ref << 3 << 10.0 << 10.0;
    QTest::newRow("só entradas, outro tamanho") << QList<Movimento>{outra, e({{3, 10}})} << Ref << 4 << 0.0 << 10.0;
    // In size 2, 5 in − 2 sold − 4 out = −1; the balance is not held at zero.
    QTest::newRow("negativo") << QList<Movimento>{outra, e({{2, 5}}), v({{2, 2}}), s({{2, 4}})} << Ref << 2 << -1.0
                              << -1.0;
    QTest::newRow("vendas sem saídas") << QList<Movimento>{e({{1, 5}}), v({{1, 1}}), v({{1, 1}})} << Ref << 1 << 3.0
                                       << 3.0;
    QTest::newRow("saídas sem vendas") << QList<Movimento>{e({{1, 5}}), s({{1, 2}})} << Ref << 1 << 3.0 << 3.0;
    QTest::newRow("pedido conta como saída") << QList<Movimento>{e({{50, 6}}), s({{50, 4}})} << Ref << 50 << 2.0 << 2.0;
    // The total follows the row's own QTDA of 12, not the sum 4 + 6 of its sizes, while size 2
    // still reads 6.
    QTest::newRow("QTDA diferente dos tamanhos")
        << QList<Movimento>{e({{1, 4}, {2, 6}}, 12)} << Ref << 2 << 6.0 << 12.0;
    // A null size quantity adds nothing to size 5, and a QTDA of 0 adds nothing to the total.
    QTest::newRow("tamanho nulo") << QList<Movimento>{e({{5, 3}}), e({{5, QVariant()}}, 0)} << Ref << 5 << 3.0 << 3.0;
    QTest::newRow("frações") << QList<Movimento>{e({{1, 2.5}}), v({{1, 0.25}})} << Ref << 1 << 2.25 << 2.25;
    const QString aspa = QStringLiteral("12'3");
    QTest::newRow("aspa na referência") << QList<Movimento>{{QStringLiteral("ENTRA"), aspa, {{1, 9}}, {}}, e({{1, 1}})}
                                        << aspa << 1 << 9.0 << 9.0;
    // The quote is matched as part of the reference, so this text finds no rows and both figures
    // stay 0.
    QTest::newRow("aspa tentando abrir o filtro")
        << QList<Movimento>{e({{1, 1}})} << QStringLiteral("0001' OR '1'='1") << 1 << 0.0 << 0.0;
    // Movements alone make a balance: 0 in − 2 sold = −2, with no register entry.
    QTest::newRow("referência sem cadastro tem saldo")
        << QList<Movimento>{{QStringLiteral("VENDA"), QStringLiteral("9999"), {{7, 2}}, {}}} << QStringLiteral("9999")
        << 7 << -2.0 << -2.0;
}

void TstSaldoEstoque::regra()
{
    QFETCH(QList<Movimento>, movimentos);
    QFETCH(QString, referencia);
    QFETCH(int, posicao);
    QFETCH(double, saldo);
    QFETCH(double, total);

    Ambiente amb;
    for (const Movimento& m : movimentos)
        grava(m);
    QCOMPARE(SaldoEstoque(referencia, posicao), saldo);
    // The whole-reference array is indexed from 0, so size position p sits at p − 1.
    QCOMPARE(SaldoEstoque(referencia)[posicao - 1], saldo);
    // The stretch of that one size gives the same figure, and 0 for every other size.
    const Achado<SaldoPorTamanho> trecho = LeSaldoEstoque(referencia, posicao, posicao);
    QVERIFY(trecho);
    for (int p = 1; p <= NumeroTamanhos; ++p)
        QCOMPARE((*trecho)[size_t(p - 1)], p == posicao ? saldo : 0.0);
    QCOMPARE(SaldoEstoqueTotal(referencia), total);
    // A reference without rows is absent from the grouped map, hence the 0.0 default for the empty
    // and quote cases.
    const auto todos = SaldoEstoqueTotalPorReferencia();
    QVERIFY(todos);
    QCOMPARE(todos->value(referencia, 0.0), total);
}

void TstSaldoEstoque::totaisAgrupadosIguaisAoTotal()
{
    Ambiente amb;
    const QStringList refs{QStringLiteral("0001"), QStringLiteral("0002"),  QStringLiteral("0003"),
                           QStringLiteral("12'3"), QStringLiteral("0001 "), QStringLiteral("ção")};
    // k numbers both the reference and its size: reference k gets 10k in and k sold, and 0.5 out
    // when k is odd.
    int k = 0;
    for (const QString& r : refs) {
        ++k;
        entrada(r, {{k, 10 * k}});
        venda(r, {{k, k}});
        if (k % 2)
            saida(r, {{k, 0.5}});
    }
    const auto todos = SaldoEstoqueTotalPorReferencia();
    QVERIFY(todos);
    for (const QString& r : refs)
        QCOMPARE(todos->value(r), SaldoEstoqueTotal(r));
    // "0001 " is a reference of its own: the trailing blank is not dropped.
    QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0001")), 8.5);
    // "0001 " is k 5: 50 in, 5 sold, 0.5 out; "0001" is k 1: 10 − 1 − 0.5 = 8.5.
    QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0001 ")), 50.0 - 5 - 0.5);
}

void TstSaldoEstoque::bancoReaberto()
{
    // The per-size statement is kept between calls; it must always read the database open now.
    Ambiente loja;
    entrada(Ref, {{1, 5}});
    QCOMPARE(SaldoEstoque(Ref, 1), 5.0);
    {
        // The inner Ambiente opens another, empty database, so the kept statement must read 0
        // there and then the 2 written there.
        Ambiente outra;
        QCOMPARE(SaldoEstoque(Ref, 1), 0.0);
        entrada(Ref, {{1, 2}});
        QCOMPARE(SaldoEstoque(Ref, 1), 2.0);
    }
    // With the inner environment gone, the first store is opened again by its folder, and its 5
    // must come back.
    QVERIFY(Banco::abre(loja.pasta()));
    QCOMPARE(SaldoEstoque(Ref, 1), 5.0);
    // Closed and opened again under the same connection.
    Banco::db().close();
    QVERIFY(Banco::db().open());
    venda(Ref, {{1, 1}});
    QCOMPARE(SaldoEstoque(Ref, 1), 4.0);
}

void TstSaldoEstoque::texto_data()
{
    QTest::addColumn<double>("saldo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro") << 12.0 << QStringLiteral("12");
    QTest::newRow("zero") << 0.0 << QStringLiteral("0");
    QTest::newRow("negativo") << -1.0 << QStringLiteral("-1");
    QTest::newRow("fração") << 2.5 << QStringLiteral("2,5");
    QTest::newRow("milhar sem separador") << 12345.0 << QStringLiteral("12345");
    // The sum leaves a tiny positive floating-point residue, which must still print as 0.
    QTest::newRow("resíduo de ponto flutuante") << (0.1 + 0.2 - 0.3) << QStringLiteral("0");
}

void TstSaldoEstoque::texto()
{
    QFETCH(double, saldo);
    QFETCH(QString, texto);
    QCOMPARE(textoSaldo(saldo), texto);
}

void TstSaldoEstoque::referenciaNormalizada_data()
{
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("normalizada");
    // Numeric references shorter than four characters are padded with zeros to four, and extra
    // leading zeros are dropped; five digits, letters and the empty text pass unchanged.
    QTest::newRow("curta") << "12"
                           << "0012";
    QTest::newRow("quatro") << "0012"
                            << "0012";
    QTest::newRow("longa") << "12345"
                           << "12345";
    QTest::newRow("zeros a mais") << "00012"
                                  << "0012";
    QTest::newRow("vazia") << ""
                           << "";
    QTest::newRow("texto") << "AB12"
                           << "AB12";
}

void TstSaldoEstoque::referenciaNormalizada()
{
    QFETCH(QString, digitada);
    QFETCH(QString, normalizada);
    QCOMPARE(normalizaReferencia(digitada), normalizada);
}

void TstSaldoEstoque::verEstoque_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("linhas");
    // 0001 comes in sizes 1 and 3 (balances 4 and 0) and has stock in size 12, where it is not offered.
    QTest::newRow("tamanho do código não restringe") << "000112" << QStringList{"T1=4", "M=0"};
    QTest::newRow("só a referência") << "0001" << QStringList{"T1=4", "M=0"};
    QTest::newRow("negativo") << "0002" << QStringList{"P=-3"};
    QTest::newRow("sem cadastro") << "9999" << QStringList{};
    QTest::newRow("código curto") << "001" << QStringList{};
}

void TstSaldoEstoque::verEstoque()
{
    QFETCH(QString, codigo);
    QFETCH(QStringList, linhas);
    Ambiente amb;
    grade();
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {}, {1, 3});
    referencia(QStringLiteral("0002"), QStringLiteral("CALÇA"), {}, {2});
    // "sim" in lower case is not an offered size.
    QVERIFY(Banco::exec(QStringLiteral("UPDATE GRUPO SET A5 = 'sim' WHERE GR = '0002'")));
    entrada(QStringLiteral("0001"), {{1, 4}, {12, 5}});
    // 0002 sells 3 in size 2 and 1 in size 5; only size 2, shown as P, is listed.
    venda(QStringLiteral("0002"), {{2, 3}, {5, 1}});
    QStringList obtidas;
    // Rows follow the offered sizes of the code's reference part, each with its balance even when
    // zero; an unregistered or too short code gives no rows.
    const auto lidas = linhasVerEstoque(codigo, nomesTamanhos().value());
    QVERIFY(!lidas.falhou());
    for (const LinhaEstoque& l : *lidas)
        obtidas << l.tamanho + QLatin1Char('=') + textoSaldo(l.saldo);
    QCOMPARE(obtidas, linhas);
}

void TstSaldoEstoque::detalhes()
{
    Ambiente amb;
    grade();
    referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {}, {2, 3});
    // Size 1 is not offered any more but still holds stock; size 3 is offered and empty; size 4 is negative.
    entrada(QStringLiteral("0001"), {{1, 2}, {2, 5}, {3, 1}});
    venda(QStringLiteral("0001"), {{3, 1}});
    saida(QStringLiteral("0001"), {{4, 0.5}});
    // Balances are size 1 = 2, size 2 = 5, size 3 = 1 − 1 = 0 and size 4 = −0.5. Size 3 is dropped
    // for being zero although offered, and size 1 is kept although not offered. The total is 2 + 5
    // − 0.5 = 6.5.
    const DetalheEstoque d = detalhaEstoque(QStringLiteral("0001"), nomesTamanhos().value());
    QVERIFY(d.encontrado);
    QCOMPARE(d.descricao, QStringLiteral("CAMISA"));
    QStringList obtidas;
    for (const LinhaEstoque& l : d.linhas)
        obtidas << QStringLiteral("%1:%2=%3").arg(l.posicao).arg(l.tamanho, textoSaldo(l.saldo));
    QCOMPARE(obtidas, (QStringList{"1:T1=2", "2:P=5", "4:G=-0,5"}));
    QCOMPARE(d.total, 6.5);
    QVERIFY(!detalhaEstoque(QStringLiteral("0009"), nomesTamanhos().value()).encontrado);
}

// Until the sale hands its read over (a program built without sales), the balance is what came in and went out.
void TstSaldoEstoque::semVendasEntregues()
{
    Ambiente amb;
    entrada(Ref, {{1, 5}});
    venda(Ref, {{1, 2}});
    saida(Ref, {{1, 1}});
    QCOMPARE(SaldoEstoque(Ref, 1), 2.0);
    // Without a reader the sales drop out: 5 − 1 = 4, alike for the size, the total and the
    // grouped map.
    defineQuantidadesVendidas(nullptr);
    QCOMPARE(SaldoEstoque(Ref, 1), 4.0);
    QCOMPARE(SaldoEstoqueTotal(Ref), 4.0);
    QCOMPARE(SaldoEstoqueTotalPorReferencia()->value(Ref), 4.0);
    // The reader is put back because initTestCase installs it only once for every test in the
    // class.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    QCOMPARE(SaldoEstoque(Ref, 1), 2.0);
    QCOMPARE(SaldoEstoqueTotalPorReferencia()->value(Ref), 2.0);
}

// A movement table that cannot be read (a damaged or locked file) gives no balance at all: never zeros, never
// the balance of the other tables alone. The screens built on it say so instead of showing a stock.
void TstSaldoEstoque::movimentosIlegiveis_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::newRow("entries") << QStringLiteral("ENTRA");
    QTest::newRow("sale items") << QStringLiteral("VENDA");
    QTest::newRow("exits") << QStringLiteral("SAI");
}

void TstSaldoEstoque::movimentosIlegiveis()
{
    QFETCH(QString, tabela);
    Ambiente amb;
    Loja().gradePadrao().referencia(Ref, QStringLiteral("CAMISA"), {1, 2});
    entrada(Ref, {{1, 5}});
    venda(Ref, {{1, 2}});
    QVERIFY(LeSaldoEstoque(Ref));
    // Each data row hides a different one of the three movement tables from every reader.
    QVERIFY(Banco::exec(QStringLiteral("ALTER TABLE %1 RENAME TO FORA").arg(tabela)));
    QVERIFY(LeSaldoEstoque(Ref).falhou());
    // Sizes 26 to 50 carry no movement here, yet the ranged read must still fail rather than give
    // zeros.
    QVERIFY(LeSaldoEstoque(Ref, 26, 50).falhou());
    QVERIFY(SaldoEstoqueTotalPorReferencia().falhou());
    // The detail reports the failure with no rows, not partial balances.
    const DetalheEstoque d = detalhaEstoque(Ref, nomesTamanhos().value());
    QVERIFY(d.falhou);
    QVERIFY(d.linhas.isEmpty());
    QVERIFY(linhasVerEstoque(Ref + QStringLiteral("01"), nomesTamanhos().value()).falhou());
}

QTEST_MAIN(TstSaldoEstoque)
#include "tst_saldoestoque.moc"
