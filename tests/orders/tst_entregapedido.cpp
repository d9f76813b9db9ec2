// What a movement posted from a customer order delivered, per line and size, through every road a posting
// takes (the order handed over, the order found as an exit, the order received as an entry) and every change
// made after it: a second hand-over, the movement deleted and saved again, the order corrected. After each
// step the stock per size and the pieces posted per line are the figures worked out by hand.

#include "common/banco.h"
#include "common/esquema.h"
#include "orders/pedidocliente.h"
#include "stock/movimento.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace tavra;

namespace {

Movimento::Linha linha(const QString& referencia, const QMap<int, double>& pecas)
{
    Movimento::Linha l;
    l.referencia = referencia;
    for (auto it = pecas.cbegin(); it != pecas.cend(); ++it)
        l.tamanhos[it.key() - 1] = it.value();
    l.valor = *Money::parse(QStringLiteral("10,00"));
    return l;
}

QStringList nomes()
{
    QStringList n;
    for (int i = 1; i <= NumeroTamanhos; ++i)
        n << (i == 2 ? QStringLiteral("P") : i == 3 ? QStringLiteral("M") : i == 4 ? QStringLiteral("G") : QString());
    return n;
}

// Sizes P, M and G in places 2 to 4; 10 pieces of each came in for 0012, 10 in M for 0013. Order 00000001 of
// MARIA SILVA holds 0012 P2 G1 and 0013 M4.
void semeia()
{
    teste::Loja()
        .gradePadrao(50)
        .referencia(QStringLiteral("0012"), QStringLiteral("CAMISA POLO"), {2, 3, 4})
        .referencia(QStringLiteral("0013"), QStringLiteral("CALÇA JEANS"), {3})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0012"),
                   {{2, 10}, {3, 10}, {4, 10}})
        .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000001"), QStringLiteral("0013"), {{3, 10}});
    PedidoCliente p;
    p.codigo = QStringLiteral("00000001");
    p.cliente = QStringLiteral("MARIA SILVA");
    p.data = QStringLiteral("2024-03-15");
    p.defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("ABERTO"));
    p.lanca(linha(QStringLiteral("0012"), {{2, 2}, {4, 1}}));
    p.lanca(linha(QStringLiteral("0013"), {{3, 4}}));
    QVERIFY(p.grava(nomes()).ok);
}

QString tamanhos(const QList<double>& x)
{
    static const char* const nome[] = {"P", "M", "G"};
    QStringList r;
    for (int i = 0; i < 3; ++i)
        if (x.value(i) != 0)
            r << QStringLiteral("%1%2").arg(QLatin1String(nome[i])).arg(x.value(i));
    return r.isEmpty() ? QStringLiteral("-") : r.join(QLatin1Char(' '));
}

// The stock of both references in P, M and G: "0012 P8 M10 G9; 0013 M6".
QString estoque()
{
    QStringList r;
    for (const QString& ref : {QStringLiteral("0012"), QStringLiteral("0013")})
        r << ref + QLatin1Char(' ') + tamanhos({SaldoEstoque(ref, 2), SaldoEstoque(ref, 3), SaldoEstoque(ref, 4)});
    return r.join(QStringLiteral("; "));
}

// What the movements of a file posted of each line of order 00000001, in its order: "0012 P2 G1; 0013 -".
QString entregue(const QString& arquivo)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT s.REFERENCIA, TOTAL(l.X2), TOTAL(l.X3), TOTAL(l.X4) FROM SAI s LEFT JOIN LANCAPEDIDO l "
                       "ON l.LINHA = s.rowid AND l.ARQUIVO = ? WHERE s.CODIGO = '00000001' GROUP BY s.rowid "
                       "ORDER BY s.rowid"),
        {arquivo});
    QStringList r;
    while (q.next())
        r << q.value(0).toString() + QLatin1Char(' ') +
                 tamanhos({q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
    return r.join(QStringLiteral("; "));
}

// The order as the road brings it, the amount the clerk keeps of it: the whole, without the 0013 line, or only
// P1 of the 0012 line's P2.
Movimento trazPedido(const QString& caminho)
{
    const auto pedido = Movimento::carrega(TipoMovimento::Saida, QStringLiteral("00000001"));
    if (!pedido)
        return Movimento();
    if (caminho == QLatin1String("busca"))
        return *pedido;
    Movimento m;
    m.recebePedido(*pedido, caminho == QLatin1String("entrada") ? TipoMovimento::Entrada : TipoMovimento::Saida);
    return m;
}

void ajusta(Movimento& m, const QString& quanto)
{
    if (quanto == QLatin1String("sem linha")) {
        for (int i = 0; i < m.linhas.size(); ++i)
            if (m.linhas.at(i).referencia == QLatin1String("0013"))
                m.retira(i);
    } else if (quanto == QLatin1String("parte")) {
        for (int i = 0; i < m.linhas.size(); ++i)
            if (m.linhas.at(i).referencia == QLatin1String("0012")) {
                m.retira(i);
                m.lanca(linha(QStringLiteral("0012"), {{2, 1}, {4, 1}}));
                break;
            }
    }
}

Movimento::Gravacao grava(Movimento& m, TipoMovimento tipo)
{
    m.codigo = QStringLiteral("00000002");
    m.nome = QStringLiteral("ALFA MODAS");
    m.data = QStringLiteral("2024-03-20");
    return m.grava(tipo);
}

// Order 00000001 with its 0012 line typed again with these pieces, or without its 0013 line.
Movimento::Gravacao corrigePedido(const QString& como)
{
    auto p = PedidoCliente::carrega(QStringLiteral("00000001"));
    if (!p)
        return {};
    for (int i = 0; i < p->linhas().size(); ++i) {
        const QString ref = p->linhas().at(i).referencia;
        if (como == QLatin1String("removida") && ref == QLatin1String("0013")) {
            p->retira(i);
            break;
        }
        if (como != QLatin1String("removida") && ref == QLatin1String("0012")) {
            p->retira(i);
            p->lanca(linha(QStringLiteral("0012"), {{2, como == QLatin1String("acima") ? 3.0 : 1.0}, {4, 1}}));
            break;
        }
    }
    return p->grava(nomes());
}

} // namespace

class TestEntregaPedido : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entregaPorLinhaETamanho_data()
    {
        QTest::addColumn<QString>("caminho");
        QTest::addColumn<QString>("quanto");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<QString>("entregue");
        QTest::addColumn<QString>("estoque");
        QTest::addColumn<QString>("entregueDepois");
        QTest::addColumn<QString>("estoqueDepois");
        QTest::addColumn<QString>("recusa");

        // Exits: the order counts as gone from its save, its exit posts what it delivers, so the stock stays
        // 0012 P8 M10 G9 and 0013 M6 while the deliveries stay within the order.
        const QString saiu = QStringLiteral("0012 P8 M10 G9; 0013 M6");
        const QString tudo = QStringLiteral("0012 P2 G1; 0013 M4");
        const QString semLinha = QStringLiteral("0012 P2 G1; 0013 -");
        const QString parte = QStringLiteral("0012 P1 G1; 0013 M4");
        const QString abaixo = QStringLiteral("A linha 0012 do pedido 00000001 já foi entregue pela saída 00000002 (P "
                                              "2, G 1): não pode ficar com menos do que isso. Nada foi gravado.");
        const QString removida = QStringLiteral("A linha 0013 do pedido 00000001 já foi entregue pela saída 00000002 "
                                                "(M 4): não pode ficar com menos do que isso. Nada foi gravado.");
        for (const QString& caminho : {QStringLiteral("pedido"), QStringLiteral("busca")}) {
            const auto linha = [&](const QString& quanto, const QString& depois) {
                return &(QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3").arg(caminho, quanto, depois)))
                         << caminho << quanto << depois);
            };
            *linha(QStringLiteral("tudo"), QStringLiteral("segunda")) << tudo << saiu << tudo << saiu << QString();
            *linha(QStringLiteral("sem linha"), QStringLiteral("segunda"))
                << semLinha << saiu << tudo << saiu << QString();
            *linha(QStringLiteral("parte"), QStringLiteral("segunda")) << parte << saiu << tudo << saiu << QString();
            *linha(QStringLiteral("tudo"), QStringLiteral("f5 f2")) << tudo << saiu << tudo << saiu << QString();
            *linha(QStringLiteral("sem linha"), QStringLiteral("f5 f2"))
                << semLinha << saiu << semLinha << saiu << QString();
            *linha(QStringLiteral("parte"), QStringLiteral("f5 f2")) << parte << saiu << parte << saiu << QString();
            *linha(QStringLiteral("tudo"), QStringLiteral("acima"))
                << tudo << saiu << tudo << QStringLiteral("0012 P7 M10 G9; 0013 M6") << QString();
            *linha(QStringLiteral("sem linha"), QStringLiteral("acima"))
                << semLinha << saiu << semLinha << QStringLiteral("0012 P7 M10 G9; 0013 M6") << QString();
            *linha(QStringLiteral("parte"), QStringLiteral("acima"))
                << parte << saiu << parte << QStringLiteral("0012 P7 M10 G9; 0013 M6") << QString();
            *linha(QStringLiteral("tudo"), QStringLiteral("abaixo")) << tudo << saiu << tudo << saiu << abaixo;
            *linha(QStringLiteral("sem linha"), QStringLiteral("abaixo"))
                << semLinha << saiu << semLinha << saiu << abaixo;
            *linha(QStringLiteral("parte"), QStringLiteral("abaixo"))
                << parte << saiu << parte << QStringLiteral("0012 P9 M10 G9; 0013 M6") << QString();
            *linha(QStringLiteral("tudo"), QStringLiteral("removida")) << tudo << saiu << tudo << saiu << removida;
            *linha(QStringLiteral("sem linha"), QStringLiteral("removida"))
                << semLinha << saiu << QStringLiteral("0012 P2 G1") << QStringLiteral("0012 P8 M10 G9; 0013 M10")
                << QString();
            *linha(QStringLiteral("parte"), QStringLiteral("removida")) << parte << saiu << parte << saiu << removida;
        }
        // Entries: the goods received come in; the order still counts as gone.
        const QString veio = QStringLiteral("0012 P10 M10 G10; 0013 M10");
        const QString veioSemLinha = QStringLiteral("0012 P10 M10 G10; 0013 M6");
        const QString veioParte = QStringLiteral("0012 P9 M10 G10; 0013 M10");
        const QString abaixoE = QStringLiteral("A linha 0012 do pedido 00000001 já foi lançada pela entrada 00000002 "
                                               "(P 2, G 1): não pode ficar com menos do que isso. Nada foi gravado.");
        const QString removidaE = QStringLiteral("A linha 0013 do pedido 00000001 já foi lançada pela entrada "
                                                 "00000002 (M 4): não pode ficar com menos do que isso. Nada foi "
                                                 "gravado.");
        const auto linha = [](const QString& quanto, const QString& depois) {
            return &(QTest::newRow(qPrintable(QStringLiteral("entrada, %1, %2").arg(quanto, depois)))
                     << QStringLiteral("entrada") << quanto << depois);
        };
        *linha(QStringLiteral("tudo"), QStringLiteral("segunda")) << tudo << veio << tudo << veio << QString();
        *linha(QStringLiteral("sem linha"), QStringLiteral("segunda"))
            << semLinha << veioSemLinha << tudo << veio << QString();
        *linha(QStringLiteral("parte"), QStringLiteral("segunda")) << parte << veioParte << tudo << veio << QString();
        *linha(QStringLiteral("tudo"), QStringLiteral("f5 f2")) << tudo << veio << tudo << veio << QString();
        *linha(QStringLiteral("sem linha"), QStringLiteral("f5 f2"))
            << semLinha << veioSemLinha << semLinha << veioSemLinha << QString();
        *linha(QStringLiteral("parte"), QStringLiteral("f5 f2"))
            << parte << veioParte << parte << veioParte << QString();
        *linha(QStringLiteral("tudo"), QStringLiteral("acima"))
            << tudo << veio << tudo << QStringLiteral("0012 P9 M10 G10; 0013 M10") << QString();
        *linha(QStringLiteral("sem linha"), QStringLiteral("acima"))
            << semLinha << veioSemLinha << semLinha << QStringLiteral("0012 P9 M10 G10; 0013 M6") << QString();
        *linha(QStringLiteral("parte"), QStringLiteral("acima"))
            << parte << veioParte << parte << QStringLiteral("0012 P8 M10 G10; 0013 M10") << QString();
        *linha(QStringLiteral("tudo"), QStringLiteral("abaixo")) << tudo << veio << tudo << veio << abaixoE;
        *linha(QStringLiteral("sem linha"), QStringLiteral("abaixo"))
            << semLinha << veioSemLinha << semLinha << veioSemLinha << abaixoE;
        *linha(QStringLiteral("parte"), QStringLiteral("abaixo")) << parte << veioParte << parte << veio << QString();
        *linha(QStringLiteral("tudo"), QStringLiteral("removida")) << tudo << veio << tudo << veio << removidaE;
        *linha(QStringLiteral("sem linha"), QStringLiteral("removida"))
            << semLinha << veioSemLinha << QStringLiteral("0012 P2 G1") << veio << QString();
        *linha(QStringLiteral("parte"), QStringLiteral("removida"))
            << parte << veioParte << parte << veioParte << removidaE;
    }
    void entregaPorLinhaETamanho()
    {
        QFETCH(QString, caminho);
        QFETCH(QString, quanto);
        QFETCH(QString, depois);
        QFETCH(QString, entregue);
        QFETCH(QString, estoque);
        QFETCH(QString, entregueDepois);
        QFETCH(QString, estoqueDepois);
        QFETCH(QString, recusa);
        teste::Ambiente amb;
        semeia();
        const TipoMovimento tipo = caminho == QLatin1String("entrada") ? TipoMovimento::Entrada : TipoMovimento::Saida;
        const QString arquivo = Movimento::tabela(tipo);
        const QString pendente = QStringLiteral("0012 -; 0013 -");
        QCOMPARE(::estoque(), QStringLiteral("0012 P8 M10 G9; 0013 M6"));

        Movimento m = trazPedido(caminho);
        QCOMPARE(m.pedido(), QStringLiteral("00000001"));
        ajusta(m, quanto);
        const Movimento::Gravacao g = grava(m, tipo);
        QVERIFY(g.ok);
        QCOMPARE(g.codigo, QStringLiteral("00000002"));
        QCOMPARE(::entregue(arquivo), entregue);
        QCOMPARE(::estoque(), estoque);
        // The other file's postings are its own: nothing posted there.
        QCOMPARE(::entregue(tipo == TipoMovimento::Saida ? QStringLiteral("ENTRA") : QStringLiteral("SAI")), pendente);

        if (depois == QLatin1String("segunda")) {
            // The order brought again holds only what is still open; saved whole, the rest is posted. Nothing
            // open: the save names the posting.
            Movimento outra = trazPedido(caminho);
            QStringList trazidas;
            for (const Movimento::Linha& l : outra.linhas)
                trazidas << l.referencia + QLatin1Char(' ') + tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
            QCOMPARE(trazidas.join(QStringLiteral("; ")),
                     quanto == QLatin1String("tudo")        ? QStringLiteral("0012 P2 G1; 0013 M4")
                     : quanto == QLatin1String("sem linha") ? QStringLiteral("0013 M4")
                                                            : QStringLiteral("0012 P1"));
            outra.codigo = QStringLiteral("00000003");
            outra.nome = QStringLiteral("ALFA MODAS");
            outra.data = QStringLiteral("2024-03-21");
            const Movimento::Gravacao h = outra.grava(tipo);
            QCOMPARE(h.ok, quanto != QLatin1String("tudo"));
            QCOMPARE(h.jaLancado, quanto == QLatin1String("tudo"));
            if (h.jaLancado)
                QCOMPARE(h.codigo, QStringLiteral("00000002"));
        } else if (depois == QLatin1String("f5 f2")) {
            // Deleted, the movement gives its pieces back to the order; saved again with the lines still held, it
            // posts them again, once, and carries the order's number.
            QVERIFY(m.apaga(tipo).ok);
            QCOMPARE(::entregue(arquivo), pendente);
            const Movimento::Gravacao h = grava(m, tipo);
            QVERIFY(h.ok);
            QCOMPARE(h.pedido, QStringLiteral("00000001"));
            QCOMPARE(Banco::valor(QStringLiteral("SELECT MAX(PEDIDO) FROM %1 WHERE CODIGO = '00000002'").arg(arquivo))
                         .toString(),
                     QStringLiteral("00000001"));
        } else {
            const Movimento::Gravacao h = corrigePedido(depois);
            QCOMPARE(h.ok, recusa.isEmpty());
            QCOMPARE(h.recusa, recusa);
        }
        QCOMPARE(::entregue(arquivo), entregueDepois);
        QCOMPARE(::estoque(), estoqueDepois);
    }

    // A store of the previous release: each order line was marked with the exit that delivered it, and an exit
    // that delivered one of the order's two lines (made before the marks) had both marked. The update posts what
    // each exit holds, a whole line for each mark the exit holds, and nothing of the line it left out: that one
    // is reserved again and can be handed over. The entry marked on a line posts it whole. The update is one
    // transaction: stopped by a failure on the way, it leaves the store whole at its old version.
    void lojaAnteriorComSaidaParcial()
    {
        teste::Ambiente amb;
        semeia();
        const QVariant dez = Money::parse(QStringLiteral("10,00"))->toDb();
        teste::Loja()
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000002"), QStringLiteral("0012"), {{2, 2}, {4, 1}},
                       {{QStringLiteral("PEDIDO"), QStringLiteral("00000001")}, {QStringLiteral("VALOR"), dez}})
            .movimento(QStringLiteral("ENTRA"), QStringLiteral("00000003"), QStringLiteral("0013"), {{3, 4}},
                       {{QStringLiteral("PEDIDO"), QStringLiteral("00000001")}, {QStringLiteral("VALOR"), dez}});
        for (const char* passo :
             {"DELETE FROM LANCAPEDIDO", "ALTER TABLE SAI ADD COLUMN SAIDA TEXT",
              "ALTER TABLE SAI ADD COLUMN ENTRADA TEXT", "UPDATE SAI SET SAIDA = '00000002' WHERE CODIGO = '00000001'",
              "UPDATE SAI SET ENTRADA = '00000003' WHERE CODIGO = '00000001' AND REFERENCIA = '0013'",
              "PRAGMA user_version = 2",
              // The first posting of the update fails: the update stops whole, and the store stays as it was.
              "CREATE TRIGGER queda BEFORE INSERT ON LANCAPEDIDO BEGIN SELECT RAISE(ABORT, 'queda'); END"})
            QVERIFY2(teste::gravaNaLoja(QString::fromLatin1(passo)), passo);
        const QString pasta = Banco::pasta();
        Banco::fecha();
        QVERIFY(!Banco::abre(pasta));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conferencia"));
            db.setDatabaseName(QDir(pasta).filePath(QStringLiteral("tavra.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version) || ':' || "
                                          "(SELECT COUNT(*) FROM LANCAPEDIDO) || ':' || "
                                          "(SELECT COUNT(*) FROM SAI WHERE SAIDA = '00000002')")) &&
                    q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("2:0:2"));
            QVERIFY(q.exec(QStringLiteral("DROP TRIGGER queda")));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
        QVERIFY(Banco::abre(pasta));
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P2 G1; 0013 -"));
        QCOMPARE(::entregue(QStringLiteral("ENTRA")), QStringLiteral("0012 -; 0013 M4"));
        // 0012: the order's P2 G1 went out once; 0013: 4 came in by the entry, 4 reserved by the order.
        QCOMPARE(::estoque(), QStringLiteral("0012 P8 M10 G9; 0013 M10"));
        // The line the exit left out is open, handed over alone.
        Movimento m = trazPedido(QStringLiteral("pedido"));
        QCOMPARE(m.linhas.size(), 1);
        QCOMPARE(m.linhas.at(0).referencia, QStringLiteral("0013"));
        m.codigo = QStringLiteral("00000004");
        m.nome = QStringLiteral("ALFA MODAS");
        m.data = QStringLiteral("2024-03-22");
        QVERIFY(m.grava(TipoMovimento::Saida).ok);
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P2 G1; 0013 M4"));
        QCOMPARE(::estoque(), QStringLiteral("0012 P8 M10 G9; 0013 M10"));
        // A second start finds nothing more to do.
        Banco::fecha();
        QVERIFY(Banco::abre(pasta));
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P2 G1; 0013 M4"));
    }

    // A movement deleted and saved again after the order was delivered meanwhile by another: what it would post
    // is no longer open, so the save asks; told to go on, the goods leave as the movement's own and it carries
    // no order's number. An order received as an entry after a partial exit is not told it was delivered.
    void salvoDeNovoDepoisDeOutraEntrega()
    {
        teste::Ambiente amb;
        semeia();
        Movimento m = trazPedido(QStringLiteral("pedido"));
        ajusta(m, QStringLiteral("parte"));
        QVERIFY(grava(m, TipoMovimento::Saida).ok);
        QCOMPARE(trazPedido(QStringLiteral("entrada")).saidaDoPedido(), QString());
        QVERIFY(m.apaga(TipoMovimento::Saida).ok);
        Movimento outra = trazPedido(QStringLiteral("pedido"));
        outra.codigo = QStringLiteral("00000003");
        outra.nome = QStringLiteral("BETO");
        outra.data = QStringLiteral("2024-03-21");
        QVERIFY(outra.grava(TipoMovimento::Saida).ok);
        QCOMPARE(trazPedido(QStringLiteral("entrada")).saidaDoPedido(), QStringLiteral("00000003"));
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P2 G1; 0013 M4"));

        Movimento::Gravacao g = grava(m, TipoMovimento::Saida);
        QVERIFY(!g.ok);
        QCOMPARE(g.codigo, QStringLiteral("00000001"));
        QStringList alem;
        for (const Movimento::Linha& l : std::as_const(g.alemDoPedido))
            alem << l.referencia + QLatin1Char(' ') + tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
        QCOMPARE(alem, (QStringList{QStringLiteral("0013 M4"), QStringLiteral("0012 P1 G1")}));
        QCOMPARE(::estoque(), QStringLiteral("0012 P8 M10 G9; 0013 M6"));
        m.aceitaAlemDoPedido();
        g = grava(m, TipoMovimento::Saida);
        QVERIFY(g.ok);
        QCOMPARE(g.pedido, QString());
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM SAI WHERE CODIGO = '00000002' AND PEDIDO > ''")).toInt(),
            0);
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P2 G1; 0013 M4"));
        QCOMPARE(::estoque(), QStringLiteral("0012 P7 M10 G8; 0013 M2"));
    }

    // The stock's read of the exits' postings goes through their index, never through the exits.
    void leituraDoEstoquePeloIndice()
    {
        teste::Ambiente amb;
        semeia();
        QSqlQuery q = Banco::sql(
            QStringLiteral("EXPLAIN QUERY PLAN ") +
                Movimento::sqlPedidosLancados(QStringLiteral("TOTAL(QTDA)"), QStringLiteral("WHERE REFERENCIA = ?")),
            {QStringLiteral("0012")});
        QStringList plano;
        while (q.next())
            plano << q.value(3).toString();
        QVERIFY2(!plano.join(QLatin1Char(' ')).contains(QLatin1String(" SAI")),
                 qPrintable(plano.join(QLatin1Char('|'))));
        QVERIFY2(plano.join(QLatin1Char(' ')).contains(QLatin1String("SEARCH LANCAPEDIDO USING INDEX")),
                 qPrintable(plano.join(QLatin1Char('|'))));
    }
};

QTEST_GUILESS_MAIN(TestEntregaPedido)
#include "tst_entregapedido.moc"
