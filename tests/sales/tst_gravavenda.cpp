/*
 * Checks how a counter sale is recorded, numbered, reversed, loaded back, searched and summed,
 * each case on a fresh store that Ambiente sets up with the day fixed to Hoje. A case describes
 * its sale as a Pedido, monta turns that into a VendaEmCurso, and grava records it through
 * GravaVenda::grava, stopping the whole run if recording fails. The outcome is read back by SQL
 * from the item rows (VENDA), the header (VENDA1), the accounts (CONTAS), the cash book (CAIXA)
 * and the last number (VENDANUM). Relogio::define moves the clock so that sales fall on chosen
 * days; gravaNosDias puts it back to Hoje when it is done.
 */
#include "accounts/baixaconta.h"
#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/relogio.h"
#include "common/sqlite.h"
#include "sales/itensvenda.h"
#include "sales/vendagravada.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The day every Ambiente starts on and the day gravaNosDias returns the clock to. Account issue
// dates and cash dates are expected to equal it unless a case moves the clock.
const QDate Hoje(2024, 3, 15);
const QString Camisa = QStringLiteral("000103"); // CAMISA POLO, size "M"

// What a sale is made of, for the tables of cases: its items (code and unit price, one piece each unless
// the code is followed by "x" and a count), amount paid and instalments.
struct Pedido
{
    QStringList itens; // "000103=150,00" or "000103x2=10,00"
    // Text parsed by dinheiro. "0,00" with no instalments makes a cash sale whose whole price is
    // taken as paid, as the first row of lancamentos expects.
    QString pago = QStringLiteral("0,00");
    // Zero means monta generates no instalments at all. A positive count splits what is left after
    // the amount paid, with the first instalment due on 15/04/2024.
    int parcelas = 0;
    // The apostrophe is there so that any statement built by pasting text together would break;
    // the searches below expect it to match exactly.
    QString cliente = QStringLiteral("MARIA D'ÁVILA");
    QString vendedor = QStringLiteral("ANA");
    // The payment form is stored on the header, on every account and on the cash entry. An empty
    // form is one of the cases recusadas expects to be refused.
    QString forma = QStringLiteral("CARNÊ");
    QString desconto; // "10%" or "5,00"; empty for none
};

// Gives the store the default size grid and the reference "0001". The item codes used below
// ("000103", "000112"…) begin with that reference and are read back as ">000103-CAMISA POLO" with
// sizes such as "M" and "T12".
void montaLoja()
{
    Loja().gradePadrao().referencia(QStringLiteral("0001"), QStringLiteral("CAMISA POLO"));
}

// Text that does not parse becomes an empty Money instead of failing, so a mistyped amount in a
// row of cases shows up as a wrong comparison.
Money dinheiro(const QString& texto)
{
    return Money::parse(texto).value_or(Money());
}

// The order of steps follows what the sale needs. Salesperson, payment form and customer come
// first, then the items, then the discount; the amount paid and the instalments come last because
// they are figured from the total. For example, 300,00 with 60,00 paid and two instalments gives
// two of 120,00.
VendaEmCurso monta(const Pedido& p)
{
    VendaEmCurso v;
    v.defineVendedor(p.vendedor);
    v.defineFormaPagamento(p.forma);
    v.defineCliente(p.cliente);
    for (const QString& item : p.itens) {
        // "000103x2=10,00" splits into the code part "000103x2" and the price "10,00". Splitting
        // the code part on 'x' then gives the code "000103" and the count 2; with no 'x' the count
        // stays 1.
        const QStringList partes = item.split(QLatin1Char('='));
        const QStringList codigo = partes.at(0).split(QLatin1Char('x'));
        const qint64 quantos = codigo.size() > 1 ? codigo.at(1).toLongLong() : 1;
        // Any item that is not posted stops the run at once, so a refusal can only show up at the
        // point where GravaVenda::grava is called.
        if (v.adiciona(codigo.at(0), quantos, dinheiro(partes.at(1))) != VendaEmCurso::Lancamento::Lancado)
            qFatal("item %s not added", qPrintable(item));
    }
    // "10%" becomes a percentage of "10" once the sign is chopped off. Anything else that is not
    // empty is read as an amount of money, and an empty field leaves the sale without a discount.
    if (p.desconto.endsWith(QLatin1Char('%')))
        v.defineDesconto(Percentual::parse(p.desconto.chopped(1)).value_or(Percentual()));
    else if (!p.desconto.isEmpty())
        v.defineDesconto(dinheiro(p.desconto));
    v.defineValorPago(dinheiro(p.pago));
    // A true result from geraParcelas is treated as a refusal and stops the run. The "DOC1"
    // document is what carrega later expects on each instalment line.
    if (p.parcelas > 0 && v.geraParcelas(p.parcelas, QDate(2024, 4, 15), Money(), QStringLiteral("DOC1")))
        qFatal("instalments refused");
    return v;
}

QString grava(const Pedido& p)
{
    // An empty optional means the sale was refused or the write failed. Recording is all or
    // nothing, as falhaNoMeio checks.
    const std::optional<QString> n = GravaVenda::grava(monta(p));
    if (!n)
        qFatal("sale not recorded");
    return *n;
}

// Sales recorded on given days, each by a customer and a salesperson; their numbers in order.
struct VendaDoDia
{
    QDate dia;
    QString cliente, vendedor;
    QStringList itens;
};
// Each sale is built from a default Pedido, so the form is CARNÊ, nothing is paid and there are no
// instalments; only the day, customer, salesperson and items vary. The numbers come back in
// recording order, and in an empty store that is 00000001 upward.
QStringList gravaNosDias(const QList<VendaDoDia>& vendas)
{
    QStringList numeros;
    for (const VendaDoDia& v : vendas) {
        // The clock is set before each sale because the sale takes its DATA from the clock. The
        // clock goes back to Hoje afterwards so that the code that follows is not left on the last
        // sale's day.
        Relogio::define(v.dia);
        Pedido p;
        p.cliente = v.cliente;
        p.vendedor = v.vendedor;
        p.itens = v.itens;
        numeros << grava(p);
    }
    Relogio::define(Hoje);
    return numeros;
}

// Null as read back from the rows stored, told apart from empty text.
const QString Nulo = QStringLiteral("-");

// The raw integer of an amount as it is stored, written as text so that it can be compared with
// columns read back as text. For example, dinheiroDb("150,00") is the form the cash book's amount
// column is expected to hold.
QString dinheiroDb(const QString& texto)
{
    return QString::number(dinheiro(texto).raw());
}

// The count and sum of a period's sales read from every item row: one sale per day, number and total, each
// total as the list reads it. What the search's sums must always equal.
GravaVenda::SomaVendas somaDosItens(const QDate& de, const QDate& ate)
{
    // Rows are picked with a half-open range: DATA >= de and DATA < ate + 1 day. Because the dates
    // are compared as text, '2024-03-05 10:30' still falls on 5 March. A row with a NULL date
    // falls in no period.
    GravaVenda::SomaVendas s;
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT VALOR FROM VENDA WHERE DATA >= ? AND DATA < ? GROUP BY DATA, CODIGO, VALOR"),
                   {de.toString(Qt::ISODate), ate.addDays(1).toString(Qt::ISODate)});
    while (q.next()) {
        ++s.vendas;
        // Each distinct total is added once, however many item rows carry it.
        s.total += Money::fromDb(q.value(0));
    }
    return s;
}

// What is done to the store's sales before the sums are compared, besides the statements of the row.
enum class Mudanca {
    // Only the statements of the row are applied.
    Nenhuma,
    // Sales #1 and #4 are reversed through GravaVenda::estorna.
    Estornada,
    // The middle item of sale #1's three is removed through ItensVenda::remove.
    ItemDevolvido,
    // Sale #2's only item is removed, which leaves that sale without any item rows.
    UltimoItemDevolvido,
    // Sale #3's first item is rewritten through ItensVenda::reescreve as one piece at 51,00.
    ItemTrocado,
    // A second connection to the same file inserts item rows and deletes those of sale #3.
    OutraConexao,
    // The day summary table and its triggers are dropped by the row's statements, then the store
    // is opened twice.
    LojaAntiga,
    // Like OutraConexao, but the delete trigger is dropped first and the store is reopened
    // afterwards.
    GatilhoApagado,
};

} // namespace

// Lets QTest::addColumn<Mudanca> and QFETCH carry the enum inside the QVariant of a data row.
Q_DECLARE_METATYPE(Mudanca)

namespace {} // namespace

// Qt Test calls every private slot as a test function. A slot ending in _data fills the table of
// rows for the slot of the same name, which then runs once per row.
class TstGravaVenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lancamentos_data();
    void lancamentos();
    void itensECabecalho();
    void recusadas_data();
    void recusadas();
    void falhaNoMeio_data();
    void falhaNoMeio();
    void numero_data();
    void numero();
    void estorno();
    void estornoDepoisDeBaixa();
    void avisoDoEstorno_data();
    void avisoDoEstorno();
    void estornoReleOQueNomeou();
    void carrega_data();
    void carrega();
    void pesquisa_data();
    void pesquisa();
    void historico();
    void somaPesquisa_data();
    void somaPesquisa();
    void paginas_data();
    void paginas();
    void planos_data();
    void planos();
    void formataNumero_data();
    void formataNumero();
};

// Each row is one sale of the default Pedido on Hoje with the given items, amount paid and
// instalment count. The expected accounts are compared in code order, and caixa is the amount the
// single cash book row must hold.
void TstGravaVenda::lancamentos_data()
{
    QTest::addColumn<QStringList>("itens");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<int>("parcelas");
    // Each account in number order: history | state | value | due date | paid on | value paid | tag.
    QTest::addColumn<QStringList>("contas");
    QTest::addColumn<QString>("caixa");

    // The history line every instalment account carries; it names the sale's number, which is
    // 00000001 in an empty store.
    const QString n = QStringLiteral("Venda Balcão Nr: 00000001");
    // With nothing typed as paid and no instalments, the whole 150,00 counts as received: one
    // settled account, paid on the day for the full value, and 150,00 in the cash book.
    QTest::newRow("cash sale, nothing typed as paid")
        << QStringList{QStringLiteral("000103=150,00")} << "0,00" << 0
        << QStringList{QStringLiteral("Venda Balcão|F|150,00|2024-03-15|2024-03-15|150,00|Venda")} << "150,00";
    // 100,00 paid on an 80,00 sale: the account and the cash book both hold 80,00, so the 20,00
    // handed back as change is booked nowhere.
    QTest::newRow("cash sale with change")
        << QStringList{QStringLiteral("000103=80,00")} << "100,00" << 0
        << QStringList{QStringLiteral("Venda Balcão|F|80,00|2024-03-15|2024-03-15|80,00|Venda")} << "80,00";
    // 300,00 with 60,00 down: the down payment is its own settled "Entrada" account, and the
    // remaining 240,00 is split into two open accounts of 120,00, due on 15/04 and 15/05.
    QTest::newRow("instalments with a down payment")
        << QStringList{QStringLiteral("000103=300,00")} << "60,00" << 2
        << QStringList{QStringLiteral("Entrada - Venda Balcão|F|60,00|2024-03-15|2024-03-15|60,00|Venda"),
                       n + QStringLiteral("|A|120,00|2024-04-15|-|-|Venda parcelada"),
                       n + QStringLiteral("|A|120,00|2024-05-15|-|-|Venda parcelada")}
        << "60,00";
    // Two items make 300,00, in three instalments of 100,00. Each due date is 30 days after the
    // one before it: 15/04 + 30 = 15/05, and 15/05 + 30 = 14/06 because May has 31 days. Even with
    // nothing received there is still a cash book row, of 0,00.
    QTest::newRow("instalments, nothing paid")
        << QStringList{QStringLiteral("000103=200,00"), QStringLiteral("000102=100,00")} << "0,00" << 3
        << QStringList{n + QStringLiteral("|A|100,00|2024-04-15|-|-|Venda parcelada"),
                       n + QStringLiteral("|A|100,00|2024-05-15|-|-|Venda parcelada"),
                       n + QStringLiteral("|A|100,00|2024-06-14|-|-|Venda parcelada")}
        << "0,00";
}

void TstGravaVenda::lancamentos()
{
    QFETCH(QStringList, itens);
    QFETCH(QString, pago);
    QFETCH(int, parcelas);
    QFETCH(QStringList, contas);
    QFETCH(QString, caixa);

    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = itens;
    p.pago = pago;
    p.parcelas = parcelas;
    // The first sale of an empty store takes number 00000001.
    QCOMPARE(grava(p), QStringLiteral("00000001"));

    // A commit reported as done survives a power cut.
    QCOMPARE(Banco::valor(QStringLiteral("PRAGMA synchronous")).toInt(), 2);

    // Every account here belongs to the one sale, so reading them all in code order gives the down
    // payment first and then the instalments in due order.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CONTAS ORDER BY CODIGO"));
    QStringList lidas;
    int n = 0;
    while (q.next()) {
        const TituloConta c = TituloConta::daLinha(q.record());
        // Account codes are six digits, zero padded and consecutive from 000001 in an empty store.
        QCOMPARE(c.codigo, QStringLiteral("%1").arg(++n, 6, 10, QLatin1Char('0')));
        QCOMPARE(c.operacao, TituloConta::Receber);
        QCOMPARE(c.emissao, Hoje);
        QCOMPARE(c.documento, QStringLiteral("00000001"));
        QCOMPARE(c.tipo, QStringLiteral("CARNÊ"));
        QCOMPARE(c.vendedor, QStringLiteral("ANA"));
        QCOMPARE(c.pessoa, QStringLiteral("MARIA D'ÁVILA"));
        // Telephone and group hold the same tag ("Venda" or "Venda parcelada"), so the tag is
        // compared once, through telefone.
        QCOMPARE(c.telefone, c.grupo);
        QCOMPARE(c.venda, QStringLiteral("00000001"));
        // A '-' stands for an account that has no payment date or no value paid, which is how the
        // open instalments appear in the table of cases.
        lidas << QStringList{c.historico,
                             c.bx,
                             c.valor.toString(),
                             c.vencimento.toString(Qt::ISODate),
                             c.pg.isValid() ? c.pg.toString(Qt::ISODate) : QStringLiteral("-"),
                             c.vp ? c.vp->toString() : QStringLiteral("-"),
                             c.telefone}
                     .join(QLatin1Char('|'));
    }
    QCOMPARE(lidas, contas);

    // Exactly one cash row is expected for any sale, with a seven-digit code of its own and the
    // sale's number in two columns. Its amount is what was received at the counter, not the sale's
    // total.
    QCOMPARE(linhasDe(QStringLiteral("SELECT codigo, A1, A2, A3, A4, A5, A6, PLANO, VENDA FROM CAIXA"), {}, Nulo),
             QStringList{QStringLiteral("0000001|2024-03-15|Crédito|00000001|CARNÊ|%1|MARIA D'ÁVILA|ANA|00000001")
                             .arg(dinheiroDb(caixa))});
    // One header row for a sale without instalments, one per instalment otherwise.
    QCOMPARE(linhas(QStringLiteral("VENDA1")), qMax(1, parcelas));
    // One item row per item code, whatever its count of pieces.
    QCOMPARE(linhas(QStringLiteral("VENDA")), itens.size());
}

void TstGravaVenda::itensECabecalho()
{
    Ambiente amb(Hoje);
    montaLoja();
    // An item row for sale 41 that already sits in the store, so the next sale must take 42.
    QVERIFY(teste::gravaNaLoja(QStringLiteral("INSERT INTO VENDA (CODIGO) VALUES ('00000041')")));
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103x2=10,00"), QStringLiteral("000112=5,50")};
    // With the customer left empty, both the items and the header store "Consumidor final" in its
    // place.
    p.cliente.clear();
    p.forma = QStringLiteral("DINHEIRO");
    // The items come to 25,50 (2 × 10,00 + 5,50). A 10% discount takes off 2,55, leaving 22,95,
    // and 50,00 paid leaves 27,05 of change; these are the figures the header row is expected to
    // hold.
    p.desconto = QStringLiteral("10%");
    p.pago = QStringLiteral("50,00");
    QCOMPARE(grava(p), QStringLiteral("00000042"));

    // Each item's pieces sit in the column of its size; every row repeats the sale's total.
    QCOMPARE(
        linhasDe(QStringLiteral("SELECT NOME, DATA, VENDEDOR, PAGAMENTO, VALOR, PARCELA, QTDA, REFERENCIA, V1, V2, V3, "
                                "V4, X3, X12, X1 + X2 + X4 + X11 + X13 + X50 FROM VENDA WHERE CODIGO = '00000042' "
                                "ORDER BY rowid"),
                 {}, Nulo),
        (QStringList{QStringLiteral("Consumidor final|2024-03-15|ANA|DINHEIRO|%1||2|0001|>000103-CAMISA "
                                    "POLO|M|%2|%3|2|0|0")
                         .arg(dinheiroDb("22,95"), dinheiroDb("10,00"), dinheiroDb("20,00")),
                     QStringLiteral("Consumidor final|2024-03-15|ANA|DINHEIRO|%1||1|0001|>000112-CAMISA "
                                    "POLO|T12|%2|%2|0|1|0")
                         .arg(dinheiroDb("22,95"), dinheiroDb("5,50"))}));
    // The header keeps the discount as typed: the percentage itself (10) with '%' as its form, not
    // the 2,55 it took off. Then come the total, the amount paid, the change and 0 left to pay.
    QCOMPARE(linhasDe(QStringLiteral("SELECT W1, W2, W2FORMA, W3, W4, W5, W6, DATA, VENDEDOR, C1, K1, K2, K3, K4, K5 "
                                     "FROM VENDA1"),
                      {}, Nulo),
             QStringList{QStringLiteral("%1|%2|%|%3|%4|%5|0|2024-03-15|ANA|Consumidor final||-|-|DINHEIRO|")
                             .arg(dinheiroDb("25,50"), dinheiroDb("10"), dinheiroDb("22,95"), dinheiroDb("50,00"),
                                  dinheiroDb("27,05"))});
}

void TstGravaVenda::recusadas_data()
{
    QTest::addColumn<QString>("caso");
    // An empty Pedido, so there are no items, although salesperson, form and customer keep their
    // defaults.
    QTest::newRow("no item") << "itens";
    QTest::newRow("no salesperson") << "vendedor";
    QTest::newRow("no payment form") << "forma";
    // Instalments are generated with nothing paid, and only then is 10,00 set as paid, so the
    // instalments no longer cover what is left of the total.
    QTest::newRow("instalments no longer add up") << "parcelas";
}

void TstGravaVenda::recusadas()
{
    QFETCH(QString, caso);
    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=100,00")};
    if (caso == QLatin1String("parcelas"))
        p.parcelas = 2;
    if (caso == QLatin1String("itens"))
        p = Pedido{};
    if (caso == QLatin1String("vendedor"))
        p.vendedor.clear();
    if (caso == QLatin1String("forma"))
        p.forma.clear();
    // monta still succeeds in every case; the refusal is expected from GravaVenda::grava alone.
    VendaEmCurso v = monta(p);
    if (caso == QLatin1String("parcelas"))
        v.defineValorPago(dinheiro(QStringLiteral("10,00")));
    // A refused sale returns an empty optional and writes nothing anywhere, not even a used number
    // in VENDANUM.
    QVERIFY(!GravaVenda::grava(v));
    for (const char* t : {"VENDA", "VENDA1", "CONTAS", "CAIXA", "VENDANUM"})
        QCOMPARE(linhas(QLatin1String(t)), 0);
}

void TstGravaVenda::falhaNoMeio_data()
{
    // Each row names the table into which every insert is made to fail.
    QTest::addColumn<QString>("tabela");
    // The items and the header are written first: whatever fails after them, nothing stays.
    QTest::newRow("accounts") << "CONTAS";
    QTest::newRow("cash book") << "CAIXA";
    QTest::newRow("last number") << "VENDANUM";
}

void TstGravaVenda::falhaNoMeio()
{
    QFETCH(QString, tabela);
    Ambiente amb(Hoje);
    montaLoja();
    // The trigger aborts every insert into the chosen table, the way a full disk would, after the
    // writes before it have already been done.
    QVERIFY(Banco::exec(
        QStringLiteral("CREATE TRIGGER falha BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
            .arg(tabela)));
    Pedido p;
    // Two items, a down payment and two instalments, so that recording has to write to every one
    // of the five tables.
    p.itens = QStringList{QStringLiteral("000103=100,00"), QStringLiteral("000104=50,00")};
    p.pago = QStringLiteral("30,00");
    p.parcelas = 2;
    QVERIFY(!GravaVenda::grava(monta(p)));
    // None of the five tables keeps a row, so the writes before the failure were undone together
    // with it.
    for (const char* t : {"VENDA", "VENDA1", "CONTAS", "CAIXA", "VENDANUM"})
        QCOMPARE(linhas(QLatin1String(t)), 0);

    // Once the disk is fine again the same sale is recorded, under the number it would have had.
    QVERIFY(Banco::exec(QStringLiteral("DROP TRIGGER falha")));
    // The failed attempt used up no number: the first sale that does get recorded is still
    // 00000001.
    QCOMPARE(grava(p), QStringLiteral("00000001"));
}

// The next number is one above the highest eight-digit number found in the item rows, the header,
// an account's VENDA, a cash entry's VENDA or VENDANUM.ULTIMO. An account's document (D4) does not
// count. With ABC, 123456789 (nine digits) and 00000007 stored, only 7 counts, so the next number
// is 00000008.
void TstGravaVenda::numero_data()
{
    QTest::addColumn<QStringList>("marcas"); // "TABLE.COLUMN=value" rows stored before
    QTest::addColumn<QString>("esperado");

    QTest::newRow("empty store") << QStringList{} << "00000001";
    QTest::newRow("after sale 41") << QStringList{QStringLiteral("VENDA.CODIGO=00000041")} << "00000042";
    QTest::newRow("a header above the items")
        << QStringList{QStringLiteral("VENDA.CODIGO=00000041"), QStringLiteral("VENDA1.CODIGO=00000050")} << "00000051";
    QTest::newRow("last sale reversed: its trace account")
        << QStringList{QStringLiteral("VENDA.CODIGO=00000041"), QStringLiteral("CONTAS.VENDA=00000060")} << "00000061";
    QTest::newRow("last sale reversed: its cash entry")
        << QStringList{QStringLiteral("CAIXA.VENDA=00000070")} << "00000071";
    QTest::newRow("every trace deleted by hand")
        << QStringList{QStringLiteral("VENDANUM.ULTIMO=00000080")} << "00000081";
    QTest::newRow("a manual account's document is no sale")
        << QStringList{QStringLiteral("CONTAS.D4=00000090")} << "00000001";
    QTest::newRow("keys that are no sale number")
        << QStringList{QStringLiteral("VENDA.CODIGO=ABC"), QStringLiteral("VENDA.CODIGO=123456789"),
                       QStringLiteral("VENDA.CODIGO=00000007")}
        << "00000008";
}

void TstGravaVenda::numero()
{
    QFETCH(QStringList, marcas);
    QFETCH(QString, esperado);
    Ambiente amb(Hoje);
    montaLoja();
    for (const QString& m : marcas) {
        const QStringList tc = m.split(QLatin1Char('='));
        const QStringList partes = tc.at(0).split(QLatin1Char('.'));
        // Writes one row that has only the named column filled in, so each mark stands alone in
        // its table.
        Loja::insere(partes.at(0), {{partes.at(1), tc.at(1)}});
    }
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=10,00")};
    QCOMPARE(grava(p), esperado);
    // The sale after that takes the following number, zero padded to eight digits by
    // formataNumero.
    QCOMPARE(grava(p), GravaVenda::formataNumero(QString::number(esperado.toInt() + 1)));
}

// A sale in instalments, one of them received in part at the accounts window (the settlement, its cash
// entry and the rest left to pay), then reversed: every account the sale posted goes, the rest included,
// and the cash book stays as it was, the money received for the sale and for the instalment included.
void TstGravaVenda::estornoDepoisDeBaixa()
{
    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=300,00")};
    p.pago = QStringLiteral("60,00");
    p.parcelas = 2;
    const QString numero = grava(p);

    // The sale's open instalments in due-date order. Only these two count: the down payment
    // account is already settled.
    const QStringList abertas = linhasDe(
        QStringLiteral("SELECT CODIGO FROM CONTAS WHERE VENDA = ? AND BX = 'A' ORDER BY D3, CODIGO"), {numero}, Nulo);
    QCOMPARE(abertas.size(), 2);
    // Loads the first instalment as the accounts window would, together with the signature that
    // the settlement has to present.
    const auto carregada = BaixaConta::carrega(abertas.first());
    QVERIFY(carregada && carregada->encontrada());
    Relogio::define(QDate(2024, 3, 18));
    BaixaConta::Baixa b;
    b.tela = carregada->conta;
    b.pg = QDate(2024, 3, 18);
    // 50,00 received against an instalment of 120,00, so the settlement also re-posts the rest as
    // a new account (relancada) and posts its own cash entry.
    b.vp = dinheiro(QStringLiteral("50,00"));
    b.dvp = QStringLiteral("DINHEIRO");
    b.lancaCaixa = true;
    b.hoje = b.pg;
    const BaixaConta::ResultadoBaixa baixa = BaixaConta::baixa(b, carregada->assinatura);
    QCOMPARE(baixa.resultado, Resultado::Feito);
    QVERIFY(!baixa.relancada.isEmpty() && !baixa.caixa.isEmpty());
    QCOMPARE(linhasDe(QStringLiteral("SELECT A2, A5 FROM CAIXA WHERE codigo = ?"), {baixa.caixa}, Nulo),
             QStringList{QStringLiteral("Crédito|") + dinheiroDb(QStringLiteral("50,00"))});
    // A snapshot of every cash row, column types included, to be compared after the reversal; only
    // values and types equal in both will pass.
    const QStringList caixa = colunasComTipo(QStringLiteral("SELECT * FROM CAIXA ORDER BY codigo"));
    // Two cash rows: the 60,00 taken at the counter and the 50,00 from the settlement.
    QCOMPARE(linhas(QStringLiteral("CAIXA")), 2);

    // Before the question, the clerk is told what was received and stays: the instalment, its amount and day, and
    // its cash entry. The sale's own payment at the counter is no settlement of an account.
    QCOMPARE(
        BaixaConta::avisoEstornoVenda(numero, {GravaVenda::MarcaVenda, GravaVenda::MarcaEstorno}).value_or(QString()),
        QStringLiteral("Contas desta venda já baixadas: conta %1: 50,00 em 18/03/2024, crédito %2 no caixa.\nO "
                       "estorno apaga as contas da venda; o que foi recebido fica no caixa e nos recibos: estorne "
                       "o caixa à parte, se for o caso.\n")
            .arg(abertas.first(), baixa.caixa));
    // A number with no sale gives an empty notice, not an empty optional; the "?" default is there
    // to tell the two apart.
    QCOMPARE(BaixaConta::avisoEstornoVenda(QStringLiteral("00000099"), {}).value_or(QStringLiteral("?")), QString());
    // Every account code in use before the reversal, including the re-posted rest that the
    // reversal is about to delete.
    const QStringList usados = linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS ORDER BY CODIGO"));

    Relogio::define(QDate(2024, 3, 20));
    // The reversal goes ahead although an instalment was partly settled; no answered notice is
    // passed to it here.
    QVERIFY(GravaVenda::estorna(numero));
    // After the reversal a single account still names the sale: the trace, settled with a value of
    // zero.
    QCOMPARE(
        linhasDe(QStringLiteral("SELECT D10, BX, D5 FROM CONTAS WHERE VENDA = ? OR D4 = ?"), {numero, numero}, Nulo),
        QStringList{QStringLiteral("Estorno Venda|F|0")});
    QCOMPARE(linhas(QStringLiteral("CONTAS")), 1);
    QCOMPARE(colunasComTipo(QStringLiteral("SELECT * FROM CAIXA ORDER BY codigo")), caixa);
    // The reversal's account takes a number no account of the store ever had, the deleted rest's included.
    const QString rastro = linhasDe(QStringLiteral("SELECT CODIGO FROM CONTAS")).value(0);
    // The codes are zero padded to one width, so comparing them as strings orders them the same
    // way as numbers.
    QVERIFY2(rastro > usados.last(), qPrintable(rastro + QLatin1Char(' ') + usados.join(QLatin1Char(','))));
    // The settlement's receipt row stays, still naming its cash entry.
    QCOMPARE(linhasDe(QStringLiteral("SELECT CAIXA FROM RECIBOCONTA WHERE CODIGO = ?"), {abertas.first()}),
             QStringList{baixa.caixa});
}

// Before the question, the reversal names everything received for the sale that stays in the cash book: what was
// paid at the counter (the whole price or a down payment) and each instalment settled, by this release or an
// older one that kept no receipt.
void TstGravaVenda::avisoDoEstorno_data()
{
    // Each row records one sale of 300,00 with the given amount paid and instalment count, and
    // optionally settles the first instalment by plain SQL. The notice is the exact text that
    // GravaVenda::avisoEstorno is expected to return.
    QTest::addColumn<QString>("pago");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<bool>("baixaAntiga"); // the first instalment settled by plain SQL, with no receipt row
    QTest::addColumn<QString>("aviso");    // %1: the first instalment's number
    const QString fim = QStringLiteral("O estorno apaga as contas da venda; o que foi recebido fica no caixa e nos "
                                       "recibos: estorne o caixa à parte, se for o caso.\n");
    // A cash sale: the whole 300,00 is named together with its cash entry 0000001, and the closing
    // line talks of the sale rather than of its accounts.
    QTest::newRow("paid at the counter")
        << "300,00" << 0 << false
        << "Pago no balcão: 300,00 em 15/03/2024, crédito 0000001 no caixa.\nO estorno apaga a venda; o que foi pago "
           "fica no caixa: estorne o caixa à parte, se for o caso.\n";
    // Instalments and nothing received: the notice is empty, so there is nothing to warn about.
    QTest::newRow("instalments, nothing received") << "0,00" << 2 << false << "";
    QTest::newRow("down payment") << "60,00" << 2 << false
                                  << "Pago no balcão: 60,00 em 15/03/2024, crédito 0000001 no caixa.\nO estorno "
                                     "apaga a venda; o que foi pago fica no caixa: estorne o caixa à parte, se for o "
                                     "caso.\n";
    // An instalment settled with no receipt row shows its full 150,00 and says that its cash entry
    // was not recorded.
    QTest::newRow("instalment settled by an older release")
        << "0,00" << 2 << true
        << "Contas desta venda já baixadas: conta %1: 150,00 em 10/04/2024, lançamento no caixa não anotado.\n" + fim;
    // With 60,00 down the remaining 240,00 makes instalments of 120,00. Both parts are named, the
    // counter payment first.
    QTest::newRow("down payment and an older settlement")
        << "60,00" << 2 << true
        << "Pago no balcão: 60,00 em 15/03/2024, crédito 0000001 no caixa.\nContas desta venda já baixadas: conta %1: "
           "120,00 em 10/04/2024, lançamento no caixa não anotado.\n" +
               fim;
}

void TstGravaVenda::avisoDoEstorno()
{
    QFETCH(QString, pago);
    QFETCH(int, parcelas);
    QFETCH(bool, baixaAntiga);
    QFETCH(QString, aviso);
    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=300,00")};
    p.pago = pago;
    p.parcelas = parcelas;
    const QString numero = grava(p);
    // The lowest open account code of the sale is its first instalment, since codes are given in
    // due order.
    const QString primeira =
        linhasDe(QStringLiteral("SELECT MIN(CODIGO) FROM CONTAS WHERE VENDA = ? AND BX = 'A'"), {numero}).value(0);
    // VP = D5 marks the instalment as paid in full at its own value; no cash row and no receipt
    // are written.
    if (baixaAntiga)
        QVERIFY(teste::gravaNaLoja(
            QStringLiteral("UPDATE CONTAS SET BX = 'F', PG = '2024-04-10', VP = D5 WHERE CODIGO = ?"), {primeira}));
    // The "?" default tells an empty optional apart from an empty notice, which is the text the
    // "nothing received" row expects.
    QCOMPARE(GravaVenda::avisoEstorno(numero).value_or(QStringLiteral("?")),
             aviso.contains(QLatin1String("%1")) ? aviso.arg(primeira) : aviso);
    // The notice answered is the one the reversal finds: the sale goes, and what was named stays.
    const QStringList caixa = colunasComTipo(QStringLiteral("SELECT * FROM CAIXA ORDER BY codigo"));
    std::optional<QString> mudou;
    // The notice just read is passed as the one the clerk answered. The reversal compares it with
    // what it finds inside its own transaction and leaves mudou empty when the two are the same.
    QVERIFY(GravaVenda::estorna(numero, nullptr, GravaVenda::avisoEstorno(numero), &mudou));
    QVERIFY(!mudou);
    QCOMPARE(colunasComTipo(QStringLiteral("SELECT * FROM CAIXA ORDER BY codigo")), caixa);
    // Reversed, there is no sale left to tell about.
    QCOMPARE(GravaVenda::avisoEstorno(numero).value_or(QStringLiteral("?")), QString());
}

// The reversal decides inside its own transaction: an instalment settled by another copy of the program while
// the question was up is named, and nothing is deleted until the clerk answered the notice as it is now.
void TstGravaVenda::estornoReleOQueNomeou()
{
    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=300,00")};
    p.parcelas = 2;
    const QString numero = grava(p);
    const std::optional<QString> perguntado = GravaVenda::avisoEstorno(numero);
    QCOMPARE(perguntado.value_or(QStringLiteral("?")), QString());

    // Another copy settles the first instalment, with its cash entry, while this one's question is up.
    const QString primeira =
        linhasDe(QStringLiteral("SELECT MIN(CODIGO) FROM CONTAS WHERE VENDA = ? AND BX = 'A'"), {numero}).value(0);
    {
        // A second connection to the same store, writing as another copy of the program would
        // while the question is still on screen.
        OutraInstancia outra;
        QVERIFY(outra.ok());
        QVERIFY(outra.exec(QStringLiteral("INSERT INTO CAIXA (codigo, A1, A2, A5) VALUES ('0000002', '2024-03-15', "
                                          "'Crédito', 900000)")));
        // A raw 900000 is stored as the value paid; the new notice shows it as 90,00.
        QVERIFY(
            outra.exec(QStringLiteral("UPDATE CONTAS SET BX = 'F', PG = '2024-03-15', VP = 900000 WHERE CODIGO = '%1'")
                           .arg(primeira)));
        QVERIFY(outra.exec(QStringLiteral("INSERT INTO RECIBOCONTA (CODIGO, PAGAMENTO, PAGO, CAIXA) VALUES ('%1', "
                                          "'2024-03-15', 900000, '0000002')")
                               .arg(primeira)));
    }
    const QStringList contas = colunasComTipo(QStringLiteral("SELECT * FROM CONTAS ORDER BY CODIGO"));
    bool naoEncontrada = true;
    std::optional<QString> mudou;
    // The reversal is refused because the notice has changed since it was answered. naoEncontrada
    // is set to false, since the sale does exist, and mudou carries the notice as it reads now.
    QVERIFY(!GravaVenda::estorna(numero, &naoEncontrada, perguntado, &mudou));
    QVERIFY(!naoEncontrada);
    const QString agora = QStringLiteral("Contas desta venda já baixadas: conta %1: 90,00 em 15/03/2024, crédito "
                                         "0000002 no caixa.\nO estorno apaga as contas da venda; o que foi recebido "
                                         "fica no caixa e nos recibos: estorne o caixa à parte, se for o caso.\n")
                              .arg(primeira);
    QCOMPARE(mudou.value_or(QStringLiteral("?")), agora);
    // Nothing was deleted: the accounts match the snapshot taken before the attempt, column types
    // included.
    QCOMPARE(colunasComTipo(QStringLiteral("SELECT * FROM CONTAS ORDER BY CODIGO")), contas);
    QVERIFY(linhas(QStringLiteral("VENDA1"), QStringLiteral("CODIGO = ?"), {numero}) > 0);

    // Answered again, as it is now: reversed.
    QVERIFY(GravaVenda::estorna(numero, &naoEncontrada, mudou, &mudou));
    QCOMPARE(linhas(QStringLiteral("VENDA1"), QStringLiteral("CODIGO = ?"), {numero}), 0);
    QCOMPARE(linhas(QStringLiteral("CAIXA")), 2);
}

void TstGravaVenda::estorno()
{
    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    p.itens = QStringList{QStringLiteral("000103=300,00")};
    p.pago = QStringLiteral("60,00");
    p.parcelas = 2;
    // Two identical sales, so that one can be checked as left alone while the other, 00000002, is
    // reversed.
    const QString outra = grava(p);
    const QString numero = grava(p);
    QCOMPARE(numero, QStringLiteral("00000002"));

    // An account typed by hand that happens to carry the sale's number as its document.
    TituloConta manual;
    // A payable account with the sale's number as its document but no VENDA, which is how it is
    // told apart from the sale's own accounts.
    manual.operacao = TituloConta::Pagar;
    manual.emissao = Hoje;
    manual.vencimento = Hoje;
    manual.documento = numero;
    manual.valor = dinheiro(QStringLiteral("45,00"));
    manual.historico = QStringLiteral("ALUGUEL");
    {
        Transacao t;
        // Inserted inside its own transaction, which has to be confirmed for the row to stay.
        QVERIFY(TituloConta::insere(manual) && t.confirma());
    }
    // One instalment already received.
    QVERIFY(teste::gravaNaLoja(
        QStringLiteral("UPDATE CONTAS SET BX = 'F' WHERE VENDA = ? AND BX = 'A' AND D3 = '2024-04-15'"), {numero}));

    Relogio::define(QDate(2024, 3, 20));
    // The reversal goes ahead although one instalment is already settled; its items and header
    // both go.
    QVERIFY(GravaVenda::estorna(numero));
    QCOMPARE(Banco::valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM VENDA WHERE CODIGO = ?) + "
                                         "(SELECT COUNT(*) FROM VENDA1 WHERE CODIGO = ?)"),
                          {numero, numero})
                 .toInt(),
             0);
    // What the sale posted is gone, the trace stays, and so do the manual account, the cash entry and the
    // other sale.
    QCOMPARE(linhasDe(QStringLiteral("SELECT D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, GRUPO, BX, PG, VP FROM CONTAS "
                                     "WHERE VENDA = ?"),
                      {numero}, Nulo),
             QStringList{QStringLiteral("Receber|2024-03-20|2024-03-20|00000002|0|Estono - ANA|CARNÊ|ANA|MARIA "
                                        "D'ÁVILA|Estorno Venda|Estorno Venda|F|2024-03-20|0")});
    // The hand-typed account survives because the reversal goes by VENDA, never by document.
    QCOMPARE(
        linhasDe(QStringLiteral("SELECT D6 FROM CONTAS WHERE D4 = ? AND COALESCE(VENDA, '') = ''"), {numero}, Nulo),
        QStringList{QStringLiteral("ALUGUEL")});
    // The 60,00 taken at the counter stays in the cash book.
    QCOMPARE(linhasDe(QStringLiteral("SELECT A5 FROM CAIXA WHERE VENDA = ?"), {numero}, Nulo),
             QStringList{dinheiroDb(QStringLiteral("60,00"))});
    // The other sale keeps all three of its accounts: the down payment and two instalments.
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE VENDA = ?"), {outra}).toInt(), 3);
    QVERIFY(GravaVenda::carrega(outra)->numero == outra);

    // A reversed number is never given again, and a sale that is not there is not reversed.
    QCOMPARE(grava(p), QStringLiteral("00000003"));
    const int contas = linhas(QStringLiteral("CONTAS"));
    // Reversed already (from another till) or never recorded: nothing changes, and the caller is told there
    // is no such sale.
    for (const QString& n : {numero, QStringLiteral("99999999")}) {
        bool naoEncontrada = false;
        QVERIFY(!GravaVenda::estorna(n, &naoEncontrada));
        QVERIFY(naoEncontrada);
    }
    QCOMPARE(linhas(QStringLiteral("CONTAS")), contas);

    // A sale whose items all went back through exchanges is still reversed, its header telling whose it was.
    p.parcelas = 0;
    p.pago = QStringLiteral("0,00");
    p.forma = QStringLiteral("DINHEIRO");
    const QString trocada = grava(p);
    // Deleting every item row by SQL leaves only the header, and that header alone is enough to
    // reverse the sale and to fill in the trace's salesperson, form and customer.
    QVERIFY(teste::gravaNaLoja(QStringLiteral("DELETE FROM VENDA WHERE CODIGO = ?"), {trocada}));
    QVERIFY(GravaVenda::estorna(trocada));
    QCOMPARE(linhasDe(QStringLiteral("SELECT D6, D7, D9, D5 FROM CONTAS WHERE VENDA = ?"), {trocada}, Nulo),
             QStringList{QStringLiteral("Estono - ANA|DINHEIRO|MARIA D'ÁVILA|0")});
    QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM VENDA1 WHERE CODIGO = ?"), {trocada}).toInt(), 0);
}

void TstGravaVenda::carrega_data()
{
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QString>("forma");
    QTest::addColumn<QList<QStringList>>("linhas");

    // A cash sale has no instalments, so its list of instalment lines is empty.
    QTest::newRow("cash sale: no instalment line") << 0 << "DINHEIRO" << QList<QStringList>{};
    // Each line is number, due date, value, the document given when the instalments were
    // generated, and the payment form. Due dates run 30 days apart, so the third falls on 14/06.
    QTest::newRow("three instalments: the payment form, never a document")
        << 3 << "CARNÊ"
        << QList<QStringList>{{"1", "15/04/2024", "100,00", "DOC1", "CARNÊ"},
                              {"2", "15/05/2024", "100,00", "DOC1", "CARNÊ"},
                              {"3", "14/06/2024", "100,00", "DOC1", "CARNÊ"}};
}

void TstGravaVenda::carrega()
{
    QFETCH(int, parcelas);
    QFETCH(QString, forma);
    QFETCH(QList<QStringList>, linhas);

    Ambiente amb(Hoje);
    montaLoja();
    Pedido p;
    // Two pieces at 100,00 plus one at 110,00 make 310,00, and the 10,00 discount leaves 300,00.
    // The cash case pays 400,00, which gives 100,00 of change; the instalment case pays nothing
    // and leaves 300,00 to pay.
    p.itens = QStringList{QStringLiteral("000103x2=100,00"), QStringLiteral("000112=110,00")};
    p.desconto = QStringLiteral("10,00");
    p.forma = forma;
    p.parcelas = parcelas;
    p.pago = parcelas ? QStringLiteral("0,00") : QStringLiteral("400,00");
    const QString numero = grava(p);

    // Loaded by the number typed as "1", which formataNumero pads to 00000001.
    const std::optional<VendaGravada> v = GravaVenda::carrega(GravaVenda::formataNumero(QStringLiteral("1")));
    QVERIFY(v);
    QCOMPARE(v->numero, numero);
    QCOMPARE(v->data, Hoje);
    QCOMPARE(v->itens.size(), 2);
    QCOMPARE(v->itens.at(0).quantidade, 2.0);
    QCOMPARE(v->itens.at(0).produto, QStringLiteral(">000103-CAMISA POLO"));
    QCOMPARE(v->itens.at(0).tamanho, QStringLiteral("M"));
    QCOMPARE(v->itens.at(0).unitario.toString(), QStringLiteral("100,00"));
    QCOMPARE(v->itens.at(0).total.toString(), QStringLiteral("200,00"));
    QCOMPARE(v->itens.at(1).total.toString(), QStringLiteral("110,00"));
    // An amount discount is shown with "R$" as its form, where a percentage would store '%'.
    QCOMPARE(QStringList({v->subtotal.toString(), v->desconto.toString(), v->formaDesconto, v->total.toString(),
                          v->valorPago.toString(), v->troco.toString(), v->saldo.toString()}),
             parcelas ? QStringList({"310,00", "10,00", "R$", "300,00", "0,00", "0,00", "300,00"})
                      : QStringList({"310,00", "10,00", "R$", "300,00", "400,00", "100,00", "0,00"}));
    QCOMPARE(v->cliente, QStringLiteral("MARIA D'ÁVILA"));
    QCOMPARE(v->vendedor, QStringLiteral("ANA"));
    QCOMPARE(v->formaPagamento, forma);
    QCOMPARE(v->parcelas, linhas);

    // Text that would break a statement built by pasting strings finds no sale. Nothing found
    // gives a record with an empty number and no items rather than an empty optional.
    const std::optional<VendaGravada> nenhuma = GravaVenda::carrega(QStringLiteral("' OR ''='"));
    QVERIFY(nenhuma);
    QVERIFY(nenhuma->numero.isEmpty());
    QVERIFY(nenhuma->itens.isEmpty());
}

void TstGravaVenda::pesquisa_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("vendedor");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QStringList>("achadas"); // number | day | customer | salesperson | value | payment form

    // Sale a has three items that add up to 330,00 and is expected as a single line with that
    // total.
    const QString a = QStringLiteral("00000001|2024-03-01|JOÃO D'ÁVILA|ANA|330,00|CARNÊ");
    const QString b = QStringLiteral("00000002|2024-03-15|MARIA|Ana|10,00|CARNÊ");
    const QString c = QStringLiteral("00000003|2024-03-31|JOÃO D'ÁVILA|BETO|10,00|CARNÊ");
    const QDate d1(2024, 3, 1), d15(2024, 3, 15), d31(2024, 3, 31);
    QTest::newRow("whole month, both end days") << d1 << d31 << ""
                                                << "" << QStringList{a, b, c};
    // A period from one day to the same day includes that day.
    QTest::newRow("one day") << d15 << d15 << ""
                             << "" << QStringList{b};
    // The salesperson has to match letter for letter: "ANA" finds only sale a and "Ana" only sale
    // b.
    QTest::newRow("salesperson written exactly") << d1 << d31 << "ANA"
                                                 << "" << QStringList{a};
    QTest::newRow("salesperson in other letters") << d1 << d31 << "Ana"
                                                  << "" << QStringList{b};
    QTest::newRow("customer with an apostrophe") << d1 << d31 << ""
                                                 << "JOÃO D'ÁVILA" << QStringList{a, c};
    QTest::newRow("customer and period") << d15 << d31 << ""
                                         << "JOÃO D'ÁVILA" << QStringList{c};
    // Unlike historico, the customer filter here keeps the letter case, so small letters find
    // nothing.
    QTest::newRow("customer in small letters") << d1 << d31 << ""
                                               << "joão d'ávila" << QStringList{};
    // A quote in the filter finds no sale at all, not every sale.
    QTest::newRow("quote that would break a statement") << d1 << d31 << "' OR '1'='1"
                                                        << "" << QStringList{};
    QTest::newRow("period with no sale") << QDate(2024, 4, 1) << QDate(2024, 4, 30) << ""
                                         << "" << QStringList{};
}

void TstGravaVenda::pesquisa()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QString, vendedor);
    QFETCH(QString, cliente);
    QFETCH(QStringList, achadas);

    Ambiente amb(Hoje);
    montaLoja();
    gravaNosDias({
        {QDate(2024, 3, 1),
         QStringLiteral("JOÃO D'ÁVILA"),
         QStringLiteral("ANA"),
         {QStringLiteral("000103=100,00"), QStringLiteral("000104=110,00"), QStringLiteral("000105=120,00")}},
        {QDate(2024, 3, 15), QStringLiteral("MARIA"), QStringLiteral("Ana"), {QStringLiteral("000103=10,00")}},
        {QDate(2024, 3, 31), QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("BETO"), {QStringLiteral("000103=10,00")}},
    });

    // The result is one line per sale, not per item row, in number order.
    const std::optional<QList<VendaPesquisada>> r = GravaVenda::pesquisa(de, ate, vendedor, cliente);
    QVERIFY(r);
    QStringList lidas;
    for (const VendaPesquisada& v : *r)
        lidas << QStringList{v.numero,   v.data.toString(Qt::ISODate), v.cliente,
                             v.vendedor, v.valor.toString(),           v.pagamento}
                     .join(QLatin1Char('|'));
    QCOMPARE(lidas, achadas);
}

void TstGravaVenda::historico()
{
    Ambiente amb(Hoje);
    montaLoja();
    // Three sales, two of them to the same customer, each with two items that come to 15,00.
    const struct
    {
        QDate dia;
        QString cliente;
        QString forma;
    } vendas[] = {
        {QDate(2024, 3, 1), QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("DINHEIRO")},
        {QDate(2024, 3, 2), QStringLiteral("MARIA"), QStringLiteral("DINHEIRO")},
        {QDate(2024, 3, 10), QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("CARTÃO")},
    };
    for (const auto& v : vendas) {
        Relogio::define(v.dia);
        Pedido p;
        p.cliente = v.cliente;
        p.forma = v.forma;
        p.itens = QStringList{QStringLiteral("000103=10,00"), QStringLiteral("000104=5,00")};
        grava(p);
    }
    // One line per item, the newest sale first, and each line carries the whole sale's total
    // rather than its own item's price.
    const QStringList esperado{QStringLiteral("00000003|2024-03-10|>000103-CAMISA POLO|15,00|CARTÃO"),
                               QStringLiteral("00000003|2024-03-10|>000104-CAMISA POLO|15,00|CARTÃO"),
                               QStringLiteral("00000001|2024-03-01|>000103-CAMISA POLO|15,00|DINHEIRO"),
                               QStringLiteral("00000001|2024-03-01|>000104-CAMISA POLO|15,00|DINHEIRO")};
    // The customer is the same whatever the letter case it is asked for in.
    for (const QString& nome : {QStringLiteral("JOÃO D'ÁVILA"), QStringLiteral("joão d'ávila ")}) {
        const std::optional<QList<CompraCliente>> r = GravaVenda::historico(nome);
        QVERIFY(r);
        QStringList lidas;
        for (const CompraCliente& c : *r)
            lidas << QStringList{c.numero, c.data.toString(Qt::ISODate), c.produto, c.valorVenda.toString(),
                                 c.pagamento}
                         .join(QLatin1Char('|'));
        QCOMPARE(lidas, esperado);
    }
    // A part of the name finds nothing, so matching is on the whole name.
    QVERIFY(GravaVenda::historico(QStringLiteral("JOÃO"))->isEmpty());
}

void TstGravaVenda::somaPesquisa_data()
{
    QTest::addColumn<Mudanca>("mudanca");
    // Statements written on the items as another program would, run before the change; #1..#5 are the
    // numbers of the five sales recorded.
    QTest::addColumn<QStringList>("passos");
    // Each row recalculates the sums of many periods, both from the search and from the item rows
    // through somaDosItens, after the row's statements and its change.
    QTest::newRow("sales recorded") << Mudanca::Nenhuma << QStringList{};
    QTest::newRow("a sale reversed") << Mudanca::Estornada << QStringList{};
    QTest::newRow("one item of three taken back") << Mudanca::ItemDevolvido << QStringList{};
    QTest::newRow("the only item taken back") << Mudanca::UltimoItemDevolvido << QStringList{};
    QTest::newRow("an item exchanged") << Mudanca::ItemTrocado << QStringList{};
    // Totals that another program stored as text with a comma or a currency sign are still
    // expected to be summed as the list reads them.
    QTest::newRow("a total stored as text")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET VALOR = '330,00' WHERE CODIGO = '#1'"),
                       QStringLiteral("UPDATE VENDA SET VALOR = 'R$ 10,00' WHERE CODIGO = '#4'")};
    QTest::newRow("a total stored with a fraction")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET VALOR = 100000.4 WHERE CODIGO = '#2'"),
                       QStringLiteral("UPDATE VENDA SET VALOR = 999899.6 WHERE CODIGO = '#5'")};
    QTest::newRow("a total with no value")
        << Mudanca::Nenhuma << QStringList{QStringLiteral("UPDATE VENDA SET VALOR = NULL WHERE CODIGO = '#3'")};
    // A total turned back from text into a number has to move the day's sum back with it.
    QTest::newRow("a text total made a number again")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET VALOR = '330,00' WHERE CODIGO = '#1'"),
                       QStringLiteral("UPDATE VENDA SET VALOR = 3300000 WHERE CODIGO = '#1'")};
    QTest::newRow("a sale moved to another day")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET DATA = '2024-03-06' WHERE CODIGO = '#1'"),
                       QStringLiteral("UPDATE VENDA SET DATA = '2024-04-01' WHERE CODIGO = '#5'")};
    // Two sales of one day under one number and total are one sale to the list.
    QTest::newRow("a sale given another number")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET CODIGO = '#3' WHERE CODIGO = '#4'"),
                       QStringLiteral("UPDATE VENDA SET VALOR = (SELECT VALOR FROM VENDA WHERE CODIGO = '#1' LIMIT 1) "
                                      "WHERE CODIGO = '#2'"),
                       QStringLiteral("UPDATE VENDA SET CODIGO = '#1' WHERE CODIGO = '#2'")};
    // Dates carrying a time of day still belong to their day. The two identical rows of 00000009
    // count as one sale.
    QTest::newRow("items dated with a time of day")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET DATA = '2024-03-05 10:30' WHERE CODIGO = '#2'"),
                       QStringLiteral("INSERT INTO VENDA (CODIGO, DATA, VALOR) VALUES ('00000009', '2024-03-31 23:59', "
                                      "5), ('00000009', '2024-03-31 23:59', 5), ('00000010', '2024-03-31T08:00', 7)")};
    // A row with no date belongs to no period until a date is given to it.
    QTest::newRow("items with no day")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("UPDATE VENDA SET DATA = NULL WHERE CODIGO = '#5'"),
                       QStringLiteral("INSERT INTO VENDA (CODIGO, DATA, VALOR) VALUES ('00000009', NULL, 5)"),
                       QStringLiteral("UPDATE VENDA SET DATA = '2024-03-20' WHERE CODIGO = '00000009'")};
    // Rows deleted and inserted again in a different order have to leave the sums as they were.
    QTest::newRow("items stored again in another order")
        << Mudanca::Nenhuma
        << QStringList{QStringLiteral("CREATE TEMP TABLE copia AS SELECT * FROM VENDA"),
                       QStringLiteral("DELETE FROM VENDA"),
                       QStringLiteral("INSERT INTO VENDA SELECT * FROM temp.copia ORDER BY VALOR DESC, CODIGO DESC")};
    QTest::newRow("a second connection writing") << Mudanca::OutraConexao << QStringList{};
    // The day summary is dropped together with its triggers, then a total is stored as text,
    // before the store is opened again.
    QTest::newRow("a store from before the day summary")
        << Mudanca::LojaAntiga
        << QStringList{QStringLiteral("DROP TABLE VENDADIA"), QStringLiteral("DROP TRIGGER tg_VENDADIA_insert"),
                       QStringLiteral("DROP TRIGGER tg_VENDADIA_delete"),
                       QStringLiteral("DROP TRIGGER tg_VENDADIA_update"),
                       QStringLiteral("UPDATE VENDA SET VALOR = '330,00' WHERE CODIGO = '#1'")};
    QTest::newRow("a trigger dropped by hand") << Mudanca::GatilhoApagado << QStringList{};
}

// The count and sum of a period's sales are kept by day in the database; whatever is done to the items, by
// whom and in whatever order, they stay those of the items themselves.
void TstGravaVenda::somaPesquisa()
{
    QFETCH(Mudanca, mudanca);
    QFETCH(QStringList, passos);
    Ambiente amb(Hoje);
    montaLoja();
    const QDate d5(2024, 3, 5), d6(2024, 3, 6), d20(2024, 3, 20);
    const QString a = QStringLiteral("MARIA D'ÁVILA"), b = QStringLiteral("ANA");
    // Two sales on the 5th, two on the 6th and one on the 20th. The third sale comes to 54,33 (2 ×
    // 25,50 + 3,33).
    const QStringList numeros = gravaNosDias({
        {d5, a, b, {QStringLiteral("000103=100,00"), QStringLiteral("000104=110,00"), QStringLiteral("000105=120,00")}},
        {d5, a, b, {QStringLiteral("000103=10,00")}},
        {d6, a, b, {QStringLiteral("000103x2=25,50"), QStringLiteral("000104=3,33")}},
        {d6, a, b, {QStringLiteral("000105=10,00")}},
        {d20, a, b, {QStringLiteral("000103=99,99")}},
    });

    // With only five sales, a marker "#1" cannot match the start of a "#10".
    for (QString passo : passos) {
        for (int i = 0; i < numeros.size(); ++i)
            passo.replace(QStringLiteral("#%1").arg(i + 1), numeros.at(i));
        QVERIFY2(teste::gravaNaLoja(passo), qPrintable(passo));
    }
    switch (mudanca) {
    case Mudanca::Nenhuma:
        break;
    case Mudanca::Estornada:
        QVERIFY(GravaVenda::estorna(numeros.at(0)));
        QVERIFY(GravaVenda::estorna(numeros.at(3)));
        break;
    case Mudanca::ItemDevolvido: {
        const auto itens = ItensVenda::itens(numeros.at(0));
        QVERIFY(itens && itens->size() == 3);
        // The middle item of sale #1, so the sale keeps two of its three items.
        QCOMPARE(ItensVenda::remove(itens->at(1)), Resultado::Feito);
        break;
    }
    case Mudanca::UltimoItemDevolvido: {
        const auto itens = ItensVenda::itens(numeros.at(1));
        QVERIFY(itens && itens->size() == 1);
        QCOMPARE(ItensVenda::remove(itens->at(0)), Resultado::Feito);
        break;
    }
    case Mudanca::ItemTrocado: {
        const auto itens = ItensVenda::itens(numeros.at(2));
        QVERIFY(itens && !itens->isEmpty());
        ItemTrocado novo;
        novo.quantidade = 1;
        novo.produto = QStringLiteral(">000105-CAMISA POLO");
        novo.tamanho = QStringLiteral("G");
        novo.unitario = dinheiro(QStringLiteral("51,00"));
        novo.referencia = QStringLiteral("0001");
        novo.posicao = 3;
        // The first item of sale #3 becomes one piece of size G at 51,00.
        QCOMPARE(ItensVenda::reescreve(itens->at(0), novo), Resultado::Feito);
        break;
    }
    case Mudanca::OutraConexao:
    case Mudanca::GatilhoApagado: {
        // Another till on the same database, or the sqlite3 tool, writing items directly.
        QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
        outra.setDatabaseName(Banco::arquivoBanco());
        QVERIFY(outra.open());
        {
            QSqlQuery q(outra);
            if (mudanca == Mudanca::GatilhoApagado)
                QVERIFY2(q.exec(QStringLiteral("DROP TRIGGER tg_VENDADIA_delete")), qPrintable(q.lastError().text()));
            // The two identical 00000009 rows are one sale of the 6th, and 00000010 carries its
            // total as text.
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO VENDA (CODIGO, DATA, VALOR) VALUES ('00000009', '2024-03-06', "
                                           "70000), ('00000009', '2024-03-06', 70000), ('00000010', '2024-03-21', "
                                           "'7,00')")),
                     qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("DELETE FROM VENDA WHERE CODIGO = '%1'").arg(numeros.at(2))));
        }
        outra.close();
        // The handle is dropped before removeDatabase, because Qt's removeDatabase warns and
        // leaves the connection behind while a QSqlDatabase still refers to it.
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        if (mudanca == Mudanca::GatilhoApagado) {
            // The next start finds the trigger missing and sums the days again from the items.
            Banco::fecha();
            QVERIFY(Banco::abre(amb.pasta()));
        }
        break;
    }
    case Mudanca::LojaAntiga: {
        // Summing ten years of items by day takes a moment: the shop owner is told to wait, once.
        int avisos = 0;
        // Counts the wait notices across two openings: the first one rebuilds the day summary and
        // gives the notice, and the second, finding the summary in place, gives none.
        Banco::defineAvisoDemora([&avisos] { ++avisos; });
        Banco::fecha();
        const bool abriu = Banco::abre(amb.pasta());
        Banco::fecha();
        const bool reabriu = Banco::abre(amb.pasta());
        // The callback is cleared before the checks, so a failed check cannot leave it pointing at
        // the local counter.
        Banco::defineAvisoDemora({});
        QVERIFY(abriu && reabriu);
        QCOMPARE(avisos, 1);
        break;
    }
    }
    if (QTest::currentTestFailed())
        return;

    // Every period the clerk may ask for: each day around the sales, the month, years, a period of none.
    QList<std::pair<QDate, QDate>> periodos{{QDate(2000, 1, 1), QDate(2030, 12, 31)},
                                            {QDate(2024, 3, 1), QDate(2024, 3, 31)},
                                            {QDate(2024, 3, 6), QDate(2024, 4, 30)},
                                            {QDate(2023, 1, 1), QDate(2023, 12, 31)}};
    // Every single day from 1 March to 2 April, so that each sale's day and the empty days around
    // it are all checked.
    for (QDate d(2024, 3, 1); d <= QDate(2024, 4, 2); d = d.addDays(1))
        periodos.append({d, d});
    for (const auto& [de, ate] : periodos) {
        // Only the period filters; salesperson and customer are left empty.
        const std::optional<GravaVenda::SomaVendas> soma = GravaVenda::somaPesquisa({de, ate, {}, {}});
        QVERIFY(soma);
        const GravaVenda::SomaVendas esperada = somaDosItens(de, ate);
        const QString periodo = de.toString(Qt::ISODate) + QLatin1Char('/') + ate.toString(Qt::ISODate);
        QVERIFY2(soma->vendas == esperada.vendas,
                 qPrintable(
                     QStringLiteral("%1: %2 sales, expected %3").arg(periodo).arg(soma->vendas).arg(esperada.vendas)));
        QVERIFY2(
            soma->total == esperada.total,
            qPrintable(
                QStringLiteral("%1: %2, expected %3").arg(periodo, soma->total.toString(), esperada.total.toString())));
    }
}

void TstGravaVenda::paginas_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QString>("vendedor");
    QTest::addColumn<QString>("cliente");
    const QDate d1(2024, 3, 1), d31(2024, 3, 31);
    QTest::newRow("the month") << d1 << d31 << QString() << QString();
    QTest::newRow("ten years") << QDate(2015, 1, 1) << QDate(2024, 12, 31) << QString() << QString();
    QTest::newRow("one day with times of day") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QString() << QString();
    QTest::newRow("from the middle of the month") << QDate(2024, 3, 6) << d31 << QString() << QString();
    QTest::newRow("one salesperson") << d1 << d31 << QStringLiteral("BETO") << QString();
    QTest::newRow("one customer") << d1 << d31 << QString() << QStringLiteral("MARIA");
}

// The search read a page at a time lists, page after page, exactly the sales of the whole list, whatever the
// size of the page.
void TstGravaVenda::paginas()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QString, vendedor);
    QFETCH(QString, cliente);
    Ambiente amb(Hoje);
    montaLoja();
    // Sales on 29 February and 1 April sit just outside the month, and two sales on the 5th share
    // the day.
    gravaNosDias({
        {QDate(2024, 2, 29), QStringLiteral("MARIA"), QStringLiteral("ANA"), {QStringLiteral("000103=1,00")}},
        {QDate(2024, 3, 1), QStringLiteral("MARIA"), QStringLiteral("ANA"), {QStringLiteral("000103=2,00")}},
        {QDate(2024, 3, 5),
         QStringLiteral("JOSÉ"),
         QStringLiteral("BETO"),
         {QStringLiteral("000103=3,00"), QStringLiteral("000104=4,00")}},
        {QDate(2024, 3, 5), QStringLiteral("MARIA"), QStringLiteral("BETO"), {QStringLiteral("000105=5,00")}},
        {QDate(2024, 3, 6), QStringLiteral("MARIA"), QStringLiteral("ANA"), {QStringLiteral("000103=6,00")}},
        {QDate(2024, 3, 31), QStringLiteral("JOSÉ"), QStringLiteral("BETO"), {QStringLiteral("000103=7,00")}},
        {QDate(2024, 4, 1), QStringLiteral("MARIA"), QStringLiteral("BETO"), {QStringLiteral("000103=8,00")}},
    });
    // Items written by another program, with the time of day in the date.
    QVERIFY(teste::gravaNaLoja(QStringLiteral("INSERT INTO VENDA (CODIGO, DATA, NOME, VENDEDOR, VALOR) VALUES "
                                              "('00000090', '2024-03-05 09:00', 'MARIA', 'BETO', 90000), "
                                              "('00000091', '2024-03-05 18:30', 'JOSÉ', 'ANA', 91000), "
                                              "('00000091', '2024-03-05 18:30', 'JOSÉ', 'ANA', 91000)")));

    auto linha = [](const VendaPesquisada& v) {
        return QStringList{v.numero, v.data.toString(Qt::ISODate), v.cliente, v.vendedor, v.valor.toString()}.join(
            QLatin1Char('|'));
    };
    // The whole list, read at once, is what every way of paging has to reproduce.
    const std::optional<QList<VendaPesquisada>> todas = GravaVenda::pesquisa(de, ate, vendedor, cliente);
    QVERIFY(todas && !todas->isEmpty());
    QStringList esperadas;
    for (const VendaPesquisada& v : *todas)
        esperadas << linha(v);
    // Page sizes from one to four, so that pages end at every place in the list, including in the
    // middle of the rows of one day.
    for (int limite = 1; limite <= 4; ++limite) {
        QStringList lidas;
        std::optional<GravaVenda::ChaveVenda> depoisDe;
        // Reading stops at the first empty page; the cap of 20 pages keeps a loop that never ends
        // from hanging the run.
        for (int pagina = 0; pagina < 20; ++pagina) {
            const std::optional<QList<VendaPesquisada>> r =
                GravaVenda::pesquisaPagina({de, ate, vendedor, cliente}, depoisDe, limite);
            QVERIFY(r);
            if (r->isEmpty())
                break;
            for (const VendaPesquisada& v : *r)
                lidas << linha(v);
        }
        QCOMPARE(lidas, esperadas);

        // From the end, each page the one before the page read last (as Ctrl+End and the scroll up read them).
        using Ancora = ModeloPaginado::Ancora;
        const GravaVenda::FiltroVendas filtro{de, ate, vendedor, cliente};
        QStringList deTras;
        std::optional<GravaVenda::ChaveVenda> antesDe;
        for (int pagina = 0; pagina < 20; ++pagina) {
            // The first call asks for the last page; each call after that asks for the page before
            // the first row read so far, and that page is put in front.
            const auto r =
                GravaVenda::pesquisaTrecho(filtro, antesDe ? Ancora::Antes : Ancora::Fim, antesDe, 0, limite);
            QVERIFY(r);
            if (r->isEmpty())
                break;
            QStringList estas;
            for (const GravaVenda::VendaLida& v : *r)
                estas << linha(v.venda);
            deTras = estas + deTras;
            antesDe = r->first().chave;
        }
        QCOMPARE(deTras, esperadas);
        // Each page read at its place in the list (a jump of the scroll bar).
        QStringList noLugar;
        // The offset goes one page past the end, so a page of rows that should not be there would
        // show up in the comparison.
        for (int pular = 0; pular < esperadas.size() + limite; pular += limite) {
            const auto r = GravaVenda::pesquisaTrecho(filtro, Ancora::Posicao, std::nullopt, pular, limite);
            QVERIFY(r);
            for (const GravaVenda::VendaLida& v : *r)
                noLugar << linha(v.venda);
        }
        QCOMPARE(noLugar, esperadas);
    }
}

// The sales of a period, the lines of the sales search and the figures per payment form and salesperson, are
// read from the index of day and number that holds every column they show, never from the wide item rows,
// whatever the statistics SQLite keeps of the store say.
void TstGravaVenda::planos_data()
{
    using Ancora = ModeloPaginado::Ancora;
    QTest::addColumn<QString>("estatisticas");
    QTest::addColumn<std::function<void()>>("acao");
    // The year 2023, which holds every row inserted by planos.
    const GravaVenda::FiltroVendas ano{QDate(2023, 1, 1), QDate(2023, 12, 31), {}, {}};
    const QList<std::pair<const char*, std::function<void()>>> casos{
        {"sales of a year", [] { QVERIFY(GravaVenda::pesquisa(QDate(2023, 1, 1), QDate(2023, 12, 31))); }},
        {"first page of the search", [ano] { QVERIFY(GravaVenda::pesquisaTrecho(ano, Ancora::Depois, {}, 0, 200)); }},
        {"last page of the search", [ano] { QVERIFY(GravaVenda::pesquisaTrecho(ano, Ancora::Fim, {}, 0, 200)); }},
        {"page at a place of the search",
         [ano] { QVERIFY(GravaVenda::pesquisaTrecho(ano, Ancora::Posicao, {}, 100, 200)); }},
    };
    // Those a bounded sample took from a ten-year store.
    const QString dezAnos = QStringLiteral(
        "ix_VENDA_VENDEDOR_DATA=1237872 1001 46;ix_VENDA_NOME_DATA=1224000 251 4;ix_VENDA_NOME_DOBRA=1471680 251;"
        "ix_VENDA_DATA=1069810 251;ix_VENDA_REFERENCIA=979440 167;ix_VENDA_CODIGO=1108728 3;"
        "ix_VENDA_NOME_DOBRA_DATA=1293600 251 4;ix_VENDA_REFERENCIA_QTDA=913121 167 91;"
        "ix_VENDA_DATA_CODIGO_VALOR_NOME_VENDEDOR_PAGAMENTO=1213632 251 3 3 3 3 3");
    for (const QString& estatisticas : {QString(), dezAnos})
        for (const auto& [nome, acao] : casos)
            QTest::addRow("%s%s", estatisticas.isEmpty() ? "" : "ten-year sample: ", nome) << estatisticas << acao;
}

void TstGravaVenda::planos()
{
    QFETCH(QString, estatisticas);
    QFETCH(std::function<void()>, acao);
    Ambiente amb(Hoje);
    {
        Transacao t;
        // 600 rows: two per number (i / 2 + 1, which makes 300 sales), four per day starting 1
        // January 2023, 40 customers, and BETO on every third row. VALOR is 1000 + i / 2, so both
        // rows of one number carry the same total; for example i = 4 and 5 both make 00000003 on
        // 2023-01-02.
        for (int i = 0; i < 600; ++i)
            Loja::insere(QStringLiteral("VENDA"),
                         {{QStringLiteral("CODIGO"), QStringLiteral("%1").arg(i / 2 + 1, 8, 10, QLatin1Char('0'))},
                          {QStringLiteral("DATA"), QDate(2023, 1, 1).addDays(i / 4).toString(Qt::ISODate)},
                          {QStringLiteral("NOME"), QStringLiteral("CLIENTE %1").arg(i % 40)},
                          {QStringLiteral("VENDEDOR"), i % 3 ? QStringLiteral("ANA") : QStringLiteral("BETO")},
                          {QStringLiteral("PAGAMENTO"), QStringLiteral("DINHEIRO")},
                          {QStringLiteral("REFERENCIA"), QStringLiteral("0001")},
                          {QStringLiteral("VALOR"), 1000 + i / 2}});
        QVERIFY(t.confirma());
    }
    // ANALYZE fills SQLite's statistics from the rows just inserted; the sample row then
    // overwrites those of VENDA.
    QVERIFY(Banco::exec(QStringLiteral("ANALYZE")));
    if (!estatisticas.isEmpty())
        QVERIFY(teste::defineEstatisticas(QStringLiteral("VENDA"), estatisticas));
    // Captures the SQL the action runs and keeps only the SELECT statements that mention VENDA,
    // which are the ones whose plans are checked.
    const QStringList sqls = teste::consultasDe(acao, [](const QString& sql) {
        return sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && sql.contains(QLatin1String("VENDA"));
    });
    QSqlDatabase db = Banco::db();
    QVERIFY(!sqls.isEmpty());
    for (const QString& sql : sqls) {
        const QString plano = sqlite::planoDe(db, sql).join(QLatin1String(" | "));
        // The trailing blank after the index name keeps an index whose name merely starts with the
        // same text from passing.
        QVERIFY2(plano.contains(QLatin1String("COVERING INDEX ix_VENDA_DATA_CODIGO_VALOR_NOME_VENDEDOR_PAGAMENTO ")),
                 qPrintable(sql + QLatin1String(" -> ") + plano));
    }
}

void TstGravaVenda::formataNumero_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("numero");
    // Digits are zero padded to eight: "42" becomes 00000042.
    QTest::newRow("short number") << "42"
                                  << "00000042";
    QTest::newRow("blanks around") << " 42 "
                                   << "00000042";
    QTest::newRow("already eight digits") << "00000042"
                                          << "00000042";
    // Extra leading zeros are dropped down to eight digits.
    QTest::newRow("more zeros than needed") << "000000042"
                                            << "00000042";
    // Text that is not a number is returned unchanged, and empty text stays empty.
    QTest::newRow("not a number") << "4A2"
                                  << "4A2";
    QTest::newRow("empty") << ""
                           << "";
}

void TstGravaVenda::formataNumero()
{
    QFETCH(QString, digitado);
    QFETCH(QString, numero);
    QCOMPARE(GravaVenda::formataNumero(digitado), numero);
}

// Creates the application object Qt Test needs and runs every slot of TstGravaVenda; the moc file
// has to be included because the class is declared in this file with Q_OBJECT.
QTEST_MAIN(TstGravaVenda)
#include "tst_gravavenda.moc"
