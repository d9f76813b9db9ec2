// The customer order as a document kept in the exit lines: what a save stores, what a load gives back,
// the number guard shared with the stock exits, the totals with the discount, and two screens or two
// copies of the program working on one order.

#include "common/banco.h"
#include "orders/fichapedido.h"
#include "orders/pedidocliente.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QTest>

using namespace tavra;
using Pecas = QMap<int, double>;

namespace {

// Checks PedidoCliente against the SAI table through small helpers. linha turns a map of 1-based
// size numbers to pieces into a Movimento::Linha, pedidoDeExemplo builds a two-line order worth
// 4.831,50 in products, and nomes gives the size names passed to every grava. Each test opens a
// teste::Ambiente and may seed rows with teste::Loja. It then saves with grava, reads back with
// carrega, teste::linhasDe or Banco::valor, and checks the ok, codigo, renumerado and recusada
// results of grava and apaga. Order of calls matters: an order read with carrega is refused on
// grava or apaga once its stored rows change under it, but its own successful grava lets it save
// again.
Movimento::Linha linha(const QString& referencia, const QMap<int, double>& pecas, const QString& valor,
                       const QString& etiqueta = QStringLiteral("SIM"))
{
    Movimento::Linha l;
    l.referencia = referencia;
    for (auto it = pecas.cbegin(); it != pecas.cend(); ++it)
        l.tamanhos[it.key() - 1] = it.value();
    // The parse result is dereferenced unchecked, so callers pass only well-formed amounts written
    // with dot thousands and comma decimals, such as 1.200,00.
    l.valor = *Money::parse(valor);
    l.etiqueta = etiqueta;
    return l;
}

PedidoCliente pedidoDeExemplo()
{
    PedidoCliente p;
    p.codigo = QStringLiteral("00000001");
    p.cliente = QStringLiteral("MARIA SILVA");
    p.data = QStringLiteral("2024-03-15");
    p.numeroPedido = QStringLiteral("P-77");
    p.representante = QStringLiteral("ZECA");
    // Campo 1 is the value stored in column B1, as the first test reads it back.
    p.defineCampo(1, QStringLiteral("ANA"));
    p.defineCampo(PedidoCliente::CampoFormaPagamento, QStringLiteral("30 DIAS"));
    p.defineCampo(PedidoCliente::CampoObservacoes, QStringLiteral("entregar pela manhã\nportão azul"));
    p.defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("ABERTO"));
    p.lanca(linha(QStringLiteral("0012"), {{2, 2}, {5, 1}}, QStringLiteral("10,50"), QStringLiteral("SIM")));
    p.lanca(linha(QStringLiteral("0013"), {{3, 4}}, QStringLiteral("1.200,00"), QStringLiteral("NÃO")));
    return p;
}

QStringList nomes()
{
    QStringList n;
    // Only sizes 2 and 3 get names, P and M. Every other entry stays empty, and printing then
    // shows it as T plus the size number.
    for (int i = 1; i <= NumeroTamanhos; ++i)
        n << (i == 2 ? QStringLiteral("P") : i == 3 ? QStringLiteral("M") : QString());
    return n;
}

int linhasGuardadas(const QString& codigo)
{
    // Counts every SAI row under that code, whether it belongs to an order or a plain exit, with
    // the code bound as a parameter.
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SAI WHERE CODIGO = ?"), {codigo}).toInt();
}

} // namespace

// Each slot builds its own teste::Ambiente before touching the database; each data-driven slot
// takes its rows from the _data slot of the same name.
class TstPedidoCliente : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void guardaUmaLinhaPorItemComOCabecalhoEmTodas()
    {
        teste::Ambiente amb;
        PedidoCliente p = pedidoDeExemplo();
        p.defineDesconto(*Money::parse("10,00"));
        // With a free number the save keeps the number given and reports it back in codigo.
        const auto g = p.grava(nomes());
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, QStringLiteral("00000001"));

        const QStringList linhas =
            teste::linhasDe(QStringLiteral("SELECT NOME, DATA, TIPO, TOTAL, NR, TL, DES, EE5, B1, B21, B23, B24, "
                                           "A2, A3, A4, REFERENCIA, X2, X3, X5, X1, QTDA, VALOR, ET "
                                           "FROM SAI WHERE CODIGO = '00000001' ORDER BY rowid"));
        // Products: 3 x 10,50 + 4 x 1.200,00 = 4.831,50; less the discount, 4.821,50.
        const QString cabecalho =
            QStringLiteral("MARIA SILVA|2024-03-15|P-77|48215000|7|48315000|100000|ZECA|ANA|30 DIAS|"
                           "entregar pela manhã\nportão azul|ABERTO|P|M||");
        // Money columns hold the amount times 10000, so 10,50 is 105000 and the 10,00 discount is
        // 100000. NR holds the 7 pieces, TL the products total, TOTAL the net total, and A2 to A4
        // the size names. X1 to X5 are sizes 1 to 5 and QTDA is the line's pieces, so 0012 gives
        // X2=2, X5=1 and QTDA=3.
        QCOMPARE(linhas, (QStringList{cabecalho + QStringLiteral("0012|2|0|1|0|3|105000|SIM"),
                                      cabecalho + QStringLiteral("0013|0|4|0|0|4|12000000|NÃO")}));
    }

    void recarregaOQueFoiGuardado()
    {
        teste::Ambiente amb;
        PedidoCliente p = pedidoDeExemplo();
        p.defineDesconto(*Money::parse("31,50"));
        QVERIFY(p.grava(nomes()).ok);

        // carrega's result is tested like an optional; carregado() gives the number the rows were
        // read from.
        const auto lido = PedidoCliente::carrega(QStringLiteral("00000001"));
        QVERIFY(lido);
        QCOMPARE(lido->carregado(), QStringLiteral("00000001"));
        QCOMPARE(lido->cliente, p.cliente);
        QCOMPARE(lido->numeroPedido, p.numeroPedido);
        QCOMPARE(lido->representante, p.representante);
        QCOMPARE(lido->data, p.data);
        for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
            QCOMPARE(lido->campo(n), p.campo(n));
        QCOMPARE(lido->desconto(), *Money::parse("31,50"));
        // 4.831,50 in products less the 31,50 discount.
        QCOMPARE(lido->total(), *Money::parse("4.800,00"));
        QCOMPARE(lido->linhas().size(), 2);
        QCOMPARE(lido->linhas().at(1).etiqueta, QStringLiteral("NÃO"));
        // tamanhosGravados is indexed from 0 like tamanhos, so index 1 is size 2, named P.
        QCOMPARE(lido->tamanhosGravados().value(1), QStringLiteral("P"));
        // Pieces over both lines: 3 + 4.
        QCOMPARE(lido->pecas(), 7.0);

        // A number without rows is an empty order; it is no stored one.
        const auto vazio = PedidoCliente::carrega(QStringLiteral("00000099"));
        QVERIFY(vazio && vazio->linhas().isEmpty() && vazio->carregado().isEmpty());
    }

    void descontoETotal_data()
    {
        QTest::addColumn<QStringList>("descontos");
        QTest::addColumn<QString>("total");
        // Products total of the example: 4.831,50.
        QTest::newRow("sem desconto") << QStringList{} << QStringLiteral("4.831,50");
        QTest::newRow("desconto") << QStringList{QStringLiteral("31,50")} << QStringLiteral("4.800,00");
        QTest::newRow("desconto de volta a zero")
            << QStringList{QStringLiteral("31,50"), QStringLiteral("0")} << QStringLiteral("4.831,50");
        // A discount above the products total is refused: the total never comes out negative.
        QTest::newRow("maior que os produtos") << QStringList{QStringLiteral("5.000,00")} << QStringLiteral("4.831,50");
        // The refused 4.831,51 leaves the earlier 31,50 discount in place, so the total stays
        // 4.800,00.
        QTest::newRow("maior depois de um desconto")
            << QStringList{QStringLiteral("31,50"), QStringLiteral("4.831,51")} << QStringLiteral("4.800,00");
        // A discount equal to the products total is accepted and brings the total to exactly 0,00.
        QTest::newRow("igual aos produtos") << QStringList{QStringLiteral("4.831,50")} << QStringLiteral("0,00");
    }
    void descontoETotal()
    {
        QFETCH(QStringList, descontos);
        QFETCH(QString, total);
        teste::Ambiente amb;
        PedidoCliente p = pedidoDeExemplo();
        for (const QString& d : descontos)
            p.defineDesconto(*Money::parse(d));
        QCOMPARE(p.total().toString(), total);
        // A line posted after the discount adds its value to the total; taken out, it leaves it again.
        p.lanca(linha(QStringLiteral("0014"), {{1, 1}}, QStringLiteral("50,00")));
        QCOMPARE(p.total(), *Money::parse(total) + *Money::parse("50,00"));
        // retira takes a 0-based position, so index 2 is the 0014 line posted after the two
        // example lines.
        p.retira(2);
        QCOMPARE(p.total().toString(), total);
    }

    void naoSubstituiOutraMovimentacao_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<bool>("renumerado");
        QTest::newRow("número livre") << QStringLiteral("00000004") << QStringLiteral("00000004") << false;
        // The seeded exits use 00000003 and 00000005. A number held by an exit that was not loaded
        // moves to 00000006, one past the highest in use, and renumerado reports the move.
        QTest::newRow("número de uma saída") << QStringLiteral("00000003") << QStringLiteral("00000006") << true;
        // A short number is padded with zeros to eight digits, and this does not count as
        // renumbering.
        QTest::newRow("número curto") << QStringLiteral("7") << QStringLiteral("00000007") << false;
        // An empty number also takes the next free one and is reported as renumbered.
        QTest::newRow("sem número") << QString() << QStringLiteral("00000006") << true;
    }
    void naoSubstituiOutraMovimentacao()
    {
        QFETCH(QString, numero);
        QFETCH(QString, gravado);
        QFETCH(bool, renumerado);
        teste::Ambiente amb;
        teste::Loja()
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0012"), {{2, 5}})
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000005"), QStringLiteral("0012"), {{2, 1}});

        PedidoCliente p = pedidoDeExemplo();
        p.codigo = numero;
        const auto g = p.grava(nomes());
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, gravado);
        QCOMPARE(g.renumerado, renumerado);
        // grava writes the final number back into the order's own codigo.
        QCOMPARE(p.codigo, gravado);
        // The stock exit stays as it was: it never becomes an order.
        QCOMPARE(linhasGuardadas(QStringLiteral("00000003")), 1);
        // The exit's B24 position stays null, which COALESCE turns into an empty string.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COALESCE(B24, '') FROM SAI WHERE CODIGO = '00000003'")).toString(),
                 QString());
    }

    void saidaReabertaViraPedido()
    {
        // An exit the clerk reopened on the order screen is the one the save replaces.
        teste::Ambiente amb;
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0012"), {{2, 5}});
        // Reading the exit's number with carrega is what lets the save replace those rows instead
        // of renumbering.
        auto p = PedidoCliente::carrega(QStringLiteral("00000003"));
        QVERIFY(p && p->linhas().size() == 1);
        p->cliente = QStringLiteral("MARIA");
        p->numeroPedido = QStringLiteral("1");
        p->defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("ABERTO"));
        const auto g = p->grava(nomes());
        QVERIFY(g.ok && !g.renumerado);
        QCOMPARE(Banco::valor(QStringLiteral("SELECT B24 FROM SAI WHERE CODIGO = '00000003'")).toString(),
                 QStringLiteral("ABERTO"));
    }

    void pedidoGuardadoContaComoSaidaDeEstoque()
    {
        teste::Ambiente amb;
        teste::Loja().movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"),
                                {{2, 10}, {5, 10}});
        PedidoCliente p = pedidoDeExemplo();
        p.defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("FATURADO"));
        QVERIFY(p.grava(nomes()).ok);
        // Size 2 had 10 in and 2 out, size 5 had 10 in and 1 out, so the 20 entered less 3 gives
        // 17.
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 2), 8.0);
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 5), 9.0);
        QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0012")), 17.0);
        QVERIFY(p.apaga().ok);
        // Deleting removes every row of the order, and the stock returns to the 20 entered.
        QCOMPARE(SaldoEstoqueTotal(QStringLiteral("0012")), 20.0);
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 0);
    }

    void outraTelaOuOutraCopiaDoPrograma_data()
    {
        QTest::addColumn<QString>("mudanca");
        // Each change touches a different part of the stored order: only the header, one quantity,
        // an added row, or every row.
        QTest::newRow("só o cabeçalho do pedido") << QStringLiteral("UPDATE SAI SET B24 = 'FATURADO'");
        QTest::newRow("uma quantidade") << QStringLiteral("UPDATE SAI SET X2 = 9 WHERE REFERENCIA = '0012'");
        QTest::newRow("uma linha a mais")
            << QStringLiteral("INSERT INTO SAI (CODIGO, REFERENCIA, X1, QTDA) VALUES ('00000001', '0099', 1, 1)");
        QTest::newRow("pedido apagado") << QStringLiteral("DELETE FROM SAI");
    }
    void outraTelaOuOutraCopiaDoPrograma()
    {
        QFETCH(QString, mudanca);
        teste::Ambiente amb;
        QVERIFY(pedidoDeExemplo().grava(nomes()).ok);
        auto aqui = PedidoCliente::carrega(QStringLiteral("00000001"));
        QVERIFY(aqui);
        teste::OutraInstancia outra;
        QVERIFY(outra.exec(mudanca));
        // Signature of the whole SAI table after the outside change, used to show that the refused
        // calls wrote nothing.
        const auto antes = Banco::assinatura(QStringLiteral("SELECT * FROM SAI ORDER BY rowid"));

        aqui->defineCampo(1, QStringLiteral("OUTRO CONTATO"));
        const auto g = aqui->grava(nomes());
        QVERIFY(!g.ok);
        // recusada() marks a refusal because the stored order changed after it was read, as
        // distinct from a plain failure.
        QVERIFY(g.recusada());
        const auto a = aqui->apaga();
        QVERIFY(!a.ok);
        QVERIFY(a.recusada());
        QCOMPARE(Banco::assinatura(QStringLiteral("SELECT * FROM SAI ORDER BY rowid")), antes);
    }

    void duasTelasNoMesmoPedido()
    {
        teste::Ambiente amb;
        QVERIFY(pedidoDeExemplo().grava(nomes()).ok);
        auto primeira = PedidoCliente::carrega(QStringLiteral("00000001"));
        auto segunda = PedidoCliente::carrega(QStringLiteral("00000001"));
        primeira->defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("FATURADO"));
        QVERIFY(primeira->grava(nomes()).ok);
        // The first screen may go on saving its own order.
        primeira->defineCampo(1, QStringLiteral("BETO"));
        // After its own successful save, the first screen may save again.
        QVERIFY(primeira->grava(nomes()).ok);
        segunda->defineCampo(1, QStringLiteral("CARLA"));
        // The second screen read the rows before the first screen saved, so its save is refused.
        QVERIFY(segunda->grava(nomes()).recusada());
        // DISTINCT gives a single value only when every row carries the same B1 and B24.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT DISTINCT B1 || B24 FROM SAI")).toString(),
                 QStringLiteral("BETOFATURADO"));
    }

    void apagarNumeroNaoCarregado()
    {
        // A new order whose proposed number another screen used meanwhile deletes nothing.
        teste::Ambiente amb;
        PedidoCliente p;
        p.codigo = QStringLiteral("00000001");
        // With no rows under the number, deleting an order that was never loaded succeeds and
        // removes nothing.
        QVERIFY(p.apaga().ok);
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000001"), QStringLiteral("0012"), {{2, 5}});
        const auto g = p.apaga();
        // Once rows exist under that number, the unloaded order's delete is refused and the exit
        // row remains.
        QVERIFY(!g.ok && g.recusada());
        QCOMPARE(linhasGuardadas(QStringLiteral("00000001")), 1);
    }

    void tamanhosImpressos_data()
    {
        QTest::addColumn<Pecas>("pecas");
        QTest::addColumn<QStringList>("texto");
        // Sizes print in ascending order as name, colon and pieces, two spaces apart; sizes
        // without pieces are left out.
        QTest::newRow("dois tamanhos") << Pecas{{2, 2}, {3, 1}} << QStringList{QStringLiteral("P: 2  M: 1")};
        // Size 7 has no name in nomes(), so it prints as T7.
        QTest::newRow("sem nome") << Pecas{{7, 12}} << QStringList{QStringLiteral("T7: 12")};
        // With no pieces at all, the result is still one printed row, and that row is empty.
        QTest::newRow("nenhum") << Pecas{} << QStringList{QString()};
        // Sizes beyond one printed row go on to the next, never cut.
        QTest::newRow("muitos") << Pecas{{7, 1}, {8, 2}, {9, 3}, {10, 4}, {11, 5}, {12, 6}, {13, 7}, {14, 8}}
                                << QStringList{QStringLiteral("T7: 1  T8: 2  T9: 3  T10: 4  T11: 5"),
                                               QStringLiteral("T12: 6  T13: 7  T14: 8")};
    }
    void tamanhosImpressos()
    {
        QFETCH(Pecas, pecas);
        QFETCH(QStringList, texto);
        // Sizes missing from the row's map stay at zero; five sizes fit on one printed row, as the
        // muitos case shows.
        std::array<double, NumeroTamanhos> t{};
        for (auto it = pecas.cbegin(); it != pecas.cend(); ++it)
            t[it.key() - 1] = it.value();
        QCOMPARE(FichaPedido::tamanhos(t, nomes()), texto);
    }

    // The order's print table: one row per line with the header on every row, the sizes beyond one
    // printed row on rows of their own without the line's figures; a second print replaces the first,
    // and a number without rows leaves the table empty.
    void fichaImpressa()
    {
        teste::Ambiente amb;
        PedidoCliente p = pedidoDeExemplo();
        p.lanca(linha(QStringLiteral("0014"), {{7, 1}, {8, 2}, {9, 3}, {10, 4}, {11, 5}, {12, 6}, {13, 7}, {14, 8}},
                      QStringLiteral("1,00")));
        QVERIFY(p.grava(nomes()).ok);
        for (int vez = 0; vez < 2; ++vez)
            QCOMPARE(FichaPedido::prepara(p.codigo), std::optional<int>(3));
        QCOMPARE(teste::linhasDe(QStringLiteral("SELECT ORDEM, REFERENCIA, QTDA, TAMANHOS, NOME, TIPO, B1, ITENS "
                                                "FROM IMPEDIDO ORDER BY ORDEM")),
                 (QStringList{
                     QStringLiteral("1|0012|3|P: 2  T5: 1|MARIA SILVA|P-77|ANA|3"),
                     QStringLiteral("2|0013|4|M: 4|MARIA SILVA|P-77|ANA|3"),
                     QStringLiteral("3|0014|36|T7: 1  T8: 2  T9: 3  T10: 4  T11: 5|MARIA SILVA|P-77|ANA|3"),
                     QStringLiteral("4|||T12: 6  T13: 7  T14: 8|MARIA SILVA|P-77|ANA|3"),
                 }));
        // A number without rows gives 0, not an empty optional, and clears the earlier print.
        QCOMPARE(FichaPedido::prepara(QStringLiteral("00000099")), std::optional<int>(0));
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM IMPEDIDO")).toInt(), 0);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstPedidoCliente)
#include "tst_pedidocliente.moc"
