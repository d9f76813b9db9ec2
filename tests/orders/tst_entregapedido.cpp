// What a movement posted from a customer order delivered, per line and size, through every road a posting
// takes (the order handed over, the order found as an exit, the order received as an entry) and every change
// made after it: a second hand-over, the movement deleted and saved again, the order corrected. After each
// step the stock per size and the pieces posted per line are the figures worked out by hand.

#include "common/banco.h"
#include "common/esquema.h"
#include "orders/pedidocliente.h"
#include "stock/linhasacerto.h"
#include "stock/movimento.h"
#include "stockquery/saldoestoque.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// An exit or entry of these lines handed over from an order, saved under its number.
Movimento::Gravacao lancaDoPedido(const QString& pedido, TipoMovimento tipo, const QString& numero,
                                  const QList<Movimento::Linha>& linhas)
{
    const auto doPedido = Movimento::carrega(TipoMovimento::Saida, pedido);
    if (!doPedido)
        return {};
    Movimento m;
    m.recebePedido(*doPedido, tipo);
    while (!m.linhas.isEmpty())
        m.retira(0);
    for (const Movimento::Linha& l : linhas)
        m.lanca(l);
    m.codigo = numero;
    m.nome = QStringLiteral("ALFA MODAS");
    m.data = QStringLiteral("2024-03-20");
    return m.grava(tipo);
}

// An order of MARIA SILVA under its number, with these lines.
bool gravaPedido(const QString& numero, const QList<Movimento::Linha>& linhas)
{
    PedidoCliente p;
    p.codigo = numero;
    p.cliente = QStringLiteral("MARIA SILVA");
    p.data = QStringLiteral("2024-03-15");
    p.defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("ABERTO"));
    for (const Movimento::Linha& l : linhas)
        p.lanca(l);
    return p.grava(nomes()).ok;
}

// Order 00000004 of MARIA SILVA (0012 M 1, 0013 M 2), saved after an exit of the store's own (00000009) that was
// then deleted: the order's lines come after a gap in the row numbers.
void pedidoAposLacuna()
{
    Movimento avulsa;
    avulsa.codigo = QStringLiteral("00000009");
    avulsa.nome = QStringLiteral("BETO");
    avulsa.data = QStringLiteral("2024-03-16");
    avulsa.lanca(linha(QStringLiteral("0012"), {{2, 1}}));
    QVERIFY(avulsa.grava(TipoMovimento::Saida).ok);
    QVERIFY(gravaPedido(QStringLiteral("00000004"),
                        {linha(QStringLiteral("0012"), {{3, 1}}), linha(QStringLiteral("0013"), {{3, 2}})}));
    QVERIFY(Movimento::apaga(TipoMovimento::Saida, QStringLiteral("00000009")));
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

// Every posting with the line it names: "SAI 00000002 1 -> 00000001 0012", or "... -> nenhuma linha" when the
// line it names is not a line of its order of its reference.
QStringList postagensNasLinhas()
{
    QSqlQuery q = Banco::sql(QStringLiteral(
        "SELECT l.ARQUIVO, l.MOVIMENTO, l.ORDEM, l.PEDIDO, l.REFERENCIA, s.CODIGO, s.REFERENCIA, l.QTDA "
        "FROM LANCAPEDIDO l LEFT JOIN SAI s ON s.LINHA = l.LINHA ORDER BY l.ARQUIVO, l.MOVIMENTO, l.ORDEM, l.LINHA"));
    QStringList r;
    while (q.next()) {
        const bool naLinha = q.value(5).toString() == q.value(3).toString() && q.value(6) == q.value(4);
        r << QStringLiteral("%1 %2 %3 %4 -> %5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(7).toString(),
                      naLinha ? q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString()
                              : QStringLiteral("nenhuma linha"));
    }
    return r;
}

// The store closed, written out by the stock sqlite3 tool as SQL and loaded back into a new file in its place,
// the way a damaged store is recovered; then opened again.
bool despejaERecarrega()
{
    const QString pasta = Banco::pasta();
    Banco::fecha();
    const QDir d(pasta);
    QProcess despejo;
    despejo.start(QStringLiteral("sqlite3"), {d.filePath(QStringLiteral("tavra.db")), QStringLiteral(".dump")});
    if (!despejo.waitForFinished(60000) || despejo.exitCode() != 0)
        return false;
    const QByteArray sql = despejo.readAllStandardOutput();
    for (const char* f : {"tavra.db", "tavra.db-wal", "tavra.db-shm"})
        QFile::remove(d.filePath(QString::fromLatin1(f)));
    QProcess carga;
    carga.start(QStringLiteral("sqlite3"), {d.filePath(QStringLiteral("tavra.db"))});
    if (!carga.waitForStarted())
        return false;
    carga.write(sql);
    carga.closeWriteChannel();
    if (!carga.waitForFinished(60000) || carga.exitCode() != 0 || !carga.readAllStandardError().isEmpty())
        return false;
    return Banco::abre(pasta);
}

// Makes the open store the previous release's: its exits have no line ids and the postings no reference; the
// order's rows keep their row numbers, with the gaps left by rows deleted.
bool tornaAnterior()
{
    QStringList colunas;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT name FROM pragma_table_info('SAI') WHERE name <> 'LINHA'"));
    while (q.next())
        colunas << q.value(0).toString();
    const QString cols = colunas.join(QLatin1Char(','));
    for (const QString& passo :
         {QStringLiteral("CREATE TABLE SAI_ANTIGA (%1)").arg(cols),
          QStringLiteral("INSERT INTO SAI_ANTIGA (rowid, %1) SELECT LINHA, %1 FROM SAI").arg(cols),
          QStringLiteral("DROP TABLE SAI"), QStringLiteral("ALTER TABLE SAI_ANTIGA RENAME TO SAI"),
          QStringLiteral("CREATE TABLE LANCA_ANTIGA AS SELECT * FROM LANCAPEDIDO"),
          QStringLiteral("DROP TABLE LANCAPEDIDO"), QStringLiteral("ALTER TABLE LANCA_ANTIGA RENAME TO LANCAPEDIDO")})
        if (!teste::gravaNaLoja(passo))
            return false;
    return true;
}

// A line of an order with what each exit posted of it: "0012 M1 G1: 00000003 M1, 00000004 G1".
QString entreguePorLinha(const QString& pedido)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT LINHA, REFERENCIA, X2, X3, X4 FROM SAI WHERE CODIGO = ? ORDER BY LINHA"), {pedido});
    QStringList r;
    while (q.next()) {
        QStringList por;
        QSqlQuery p = Banco::sql(QStringLiteral("SELECT MOVIMENTO, X2, X3, X4 FROM LANCAPEDIDO WHERE LINHA = ? AND "
                                                "ARQUIVO = 'SAI' ORDER BY MOVIMENTO"),
                                 {q.value(0)});
        while (p.next())
            por << p.value(0).toString() + QLatin1Char(' ') +
                       tamanhos({p.value(1).toDouble(), p.value(2).toDouble(), p.value(3).toDouble()});
        r << q.value(1).toString() + QLatin1Char(' ') +
                 tamanhos({q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()}) +
                 QStringLiteral(": ") + (por.isEmpty() ? QStringLiteral("-") : por.join(QStringLiteral(", ")));
    }
    return r.join(QStringLiteral("; "));
}

// Every line of every order with what the exits (S) and the entries (E) posted of it:
// "00000001 0012 P2 G1: S P2 G1, E -".
QStringList lancadoPorLinha()
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT s.CODIGO, s.REFERENCIA, s.X2, s.X3, s.X4, "
                       "(SELECT TOTAL(X2) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'SAI'), "
                       "(SELECT TOTAL(X3) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'SAI'), "
                       "(SELECT TOTAL(X4) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'SAI'), "
                       "(SELECT TOTAL(X2) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'ENTRA'), "
                       "(SELECT TOTAL(X3) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'ENTRA'), "
                       "(SELECT TOTAL(X4) FROM LANCAPEDIDO l WHERE l.LINHA = s.LINHA AND l.ARQUIVO = 'ENTRA') "
                       "FROM SAI s WHERE IFNULL(s.B24, '') > '' ORDER BY s.CODIGO, s.LINHA"));
    QStringList r;
    while (q.next()) {
        const auto x = [&q](int i) {
            return tamanhos({q.value(i).toDouble(), q.value(i + 1).toDouble(), q.value(i + 2).toDouble()});
        };
        r << QStringLiteral("%1 %2 %3: S %4, E %5").arg(q.value(0).toString(), q.value(1).toString(), x(2), x(5), x(8));
    }
    // Every posting stands on a line of its order of its reference.
    if (!postagensNasLinhas().filter(QStringLiteral("nenhuma")).isEmpty())
        r << QStringLiteral("postagem fora das linhas");
    return r;
}

// The order handed over to a movement of `tipo` and saved whole as handed over, under `numero`: the lines it took
// ("0013 M3"), or the refusal when the order was posted in that file already.
QString entregaUmaVez(const QString& pedido, TipoMovimento tipo, const QString& numero)
{
    const auto doPedido = Movimento::carrega(TipoMovimento::Saida, pedido);
    if (!doPedido)
        return QStringLiteral("não carregou");
    Movimento m;
    m.recebePedido(*doPedido, tipo);
    QStringList levadas;
    for (const Movimento::Linha& l : std::as_const(m.linhas))
        levadas << l.referencia + QLatin1Char(' ') + tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
    m.codigo = numero;
    m.nome = QStringLiteral("ALFA MODAS");
    m.data = QStringLiteral("2024-03-25");
    const Movimento::Gravacao g = m.grava(tipo);
    if (g.jaLancado)
        return QStringLiteral("já lançado");
    return g.ok ? levadas.join(QStringLiteral("; ")) : QStringLiteral("não gravou");
}

// Makes the open store one that the release of that version left: without the row of the version and with its
// version in the header alone (5: as it is); from 3 down its exits without line ids and its postings without a
// reference; version 2 with each order line marked with the exit and the entry that posted it last, in place of
// the postings.
bool tornaVersao(int versao)
{
    if (versao >= versaoEsquema())
        return true;
    if (!teste::gravaNaLoja(QStringLiteral("DROP TABLE VERSAOLOJA")) ||
        !Banco::exec(QStringLiteral("PRAGMA user_version = %1").arg(versao)))
        return false;
    if (versao <= 3 && !tornaAnterior())
        return false;
    if (versao > 2)
        return true;
    for (const QString& passo :
         {QStringLiteral("ALTER TABLE SAI ADD COLUMN SAIDA TEXT"),
          QStringLiteral("ALTER TABLE SAI ADD COLUMN ENTRADA TEXT"),
          QStringLiteral("UPDATE SAI SET SAIDA = (SELECT MAX(MOVIMENTO) FROM LANCAPEDIDO l WHERE l.LINHA = SAI.rowid "
                         "AND l.ARQUIVO = 'SAI'), ENTRADA = (SELECT MAX(MOVIMENTO) FROM LANCAPEDIDO l WHERE "
                         "l.LINHA = SAI.rowid AND l.ARQUIVO = 'ENTRA') WHERE IFNULL(B24, '') > ''"),
          QStringLiteral("DROP TABLE LANCAPEDIDO")})
        if (!teste::gravaNaLoja(passo))
            return false;
    return true;
}

// The notices the update left for the clerk, shown once.
QStringList avisos()
{
    QStringList r;
    if (!Movimento::avisaPedidosNaoLigados([&r](const QString& t) { r << t; }))
        r << QStringLiteral("não leu os avisos");
    return r;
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
        QCOMPARE(trazPedido(QStringLiteral("entrada")).saidasDoPedido(), QStringList());
        QVERIFY(m.apaga(TipoMovimento::Saida).ok);
        Movimento outra = trazPedido(QStringLiteral("pedido"));
        outra.codigo = QStringLiteral("00000003");
        outra.nome = QStringLiteral("BETO");
        outra.data = QStringLiteral("2024-03-21");
        QVERIFY(outra.grava(TipoMovimento::Saida).ok);
        QCOMPARE(trazPedido(QStringLiteral("entrada")).saidasDoPedido(), QStringList{QStringLiteral("00000003")});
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

    // A store dumped by the stock sqlite3 tool and loaded back (the way a damaged store is recovered) keeps every
    // posting on its order's line, though rows deleted before the lines left gaps in their numbers; so does a
    // previous release's store brought up to date first, whose lines get their ids from their row numbers.
    void postagensDepoisDeDespejoERecarga_data()
    {
        QTest::addColumn<bool>("anterior");
        QTest::newRow("loja desta versão") << false;
        QTest::newRow("loja anterior atualizada") << true;
    }

    void postagensDepoisDeDespejoERecarga()
    {
        QFETCH(bool, anterior);
        teste::Ambiente amb;
        semeia();
        pedidoAposLacuna();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(lancaDoPedido(QStringLiteral("00000004"), TipoMovimento::Saida, QStringLiteral("00000010"),
                              {linha(QStringLiteral("0013"), {{3, 2}}), linha(QStringLiteral("0012"), {{3, 1}})})
                    .ok);
        Movimento m = trazPedido(QStringLiteral("pedido"));
        ajusta(m, QStringLiteral("parte"));
        QVERIFY(grava(m, TipoMovimento::Saida).ok);
        Movimento recebida = trazPedido(QStringLiteral("entrada"));
        QVERIFY(grava(recebida, TipoMovimento::Entrada).ok);
        const QStringList antes = postagensNasLinhas();
        QCOMPARE(antes, (QStringList{QStringLiteral("ENTRA 00000002 1 3 -> 00000001 0012"),
                                     QStringLiteral("ENTRA 00000002 2 4 -> 00000001 0013"),
                                     QStringLiteral("SAI 00000002 1 4 -> 00000001 0013"),
                                     QStringLiteral("SAI 00000002 2 2 -> 00000001 0012"),
                                     QStringLiteral("SAI 00000010 1 2 -> 00000004 0013"),
                                     QStringLiteral("SAI 00000010 2 1 -> 00000004 0012")}));
        const QString porLinha = entreguePorLinha(QStringLiteral("00000004"));
        QCOMPARE(porLinha, QStringLiteral("0012 M1: 00000010 M1; 0013 M2: 00000010 M2"));
        const QString estoqueAntes = ::estoque();
        if (anterior) {
            QVERIFY(tornaAnterior());
            QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = 3")));
            const QString pasta = Banco::pasta();
            Banco::fecha();
            QVERIFY(Banco::abre(pasta));
            QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
            QCOMPARE(postagensNasLinhas(), antes);
        }

        QVERIFY(despejaERecarrega());
        QCOMPARE(postagensNasLinhas(), antes);
        QCOMPARE(entreguePorLinha(QStringLiteral("00000004")), porLinha);
        QCOMPARE(::entregue(QStringLiteral("SAI")), QStringLiteral("0012 P1 G1; 0013 M4"));
        QCOMPARE(::estoque(), estoqueAntes);
        // What the postings point at is declared, and holds.
        QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM pragma_foreign_key_check")).toInt(), 0);
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT \"table\" FROM pragma_foreign_key_list('LANCAPEDIDO')")).toString(),
            QStringLiteral("SAI"));
        // The order brought again holds what is still open of it, and nothing more.
        const Movimento resto = trazPedido(QStringLiteral("pedido"));
        QCOMPARE(resto.linhas.size(), 1);
        QCOMPARE(resto.linhas.at(0).referencia + QLatin1Char(' ') +
                     tamanhos({resto.linhas.at(0).tamanhos[1], resto.linhas.at(0).tamanhos[2]}),
                 QStringLiteral("0012 P1"));
    }

    // A movement posted from an order corrected afterwards (its pieces per size in the adjustment window, or the
    // movement loaded and saved again) posts what it holds now: what it lost is open in the order again and can
    // be received or delivered; what it gained beyond the order is its own.
    void correcaoDeMovimentoLancado_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("referencia");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<int>("pecas");
        QTest::addColumn<QString>("entregue");
        QTest::addColumn<QString>("estoque");
        QTest::addColumn<QString>("aberto");
        QTest::newRow("acerto de entrada, abaixo") << "ENTRA"
                                                   << "0012" << 2 << 0 << "0012 G1; 0013 M4"
                                                   << "0012 P8 M10 G10; 0013 M10"
                                                   << "0012 P2";
        QTest::newRow("acerto de entrada, acima") << "ENTRA"
                                                  << "0013" << 3 << 6 << "0012 P2 G1; 0013 M4"
                                                  << "0012 P10 M10 G10; 0013 M12"
                                                  << "";
        QTest::newRow("saída corrigida, abaixo") << "SAI"
                                                 << "0012" << 2 << 0 << "0012 G1; 0013 M4"
                                                 << "0012 P8 M10 G9; 0013 M6"
                                                 << "0012 P2";
        QTest::newRow("saída corrigida, acima") << "SAI"
                                                << "0013" << 3 << 6 << "0012 P2 G1; 0013 M4"
                                                << "0012 P8 M10 G9; 0013 M4"
                                                << "";
    }

    void correcaoDeMovimentoLancado()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, referencia);
        QFETCH(int, tamanho);
        QFETCH(int, pecas);
        QFETCH(QString, entregue);
        QFETCH(QString, estoque);
        QFETCH(QString, aberto);
        teste::Ambiente amb;
        semeia();
        const TipoMovimento tipo = arquivo == QLatin1String("SAI") ? TipoMovimento::Saida : TipoMovimento::Entrada;
        Movimento m = trazPedido(tipo == TipoMovimento::Saida ? QStringLiteral("pedido") : QStringLiteral("entrada"));
        QVERIFY(grava(m, tipo).ok);
        QCOMPARE(::entregue(arquivo), QStringLiteral("0012 P2 G1; 0013 M4"));
        if (tipo == TipoMovimento::Entrada) {
            LinhasAcerto acertos;
            acertos.seleciona(QStringLiteral("CODIGO = ? AND REFERENCIA = ?"),
                              {QStringLiteral("00000002"), referencia});
            QCOMPARE(acertos.rowCount(), 1);
            QVERIFY(acertos.setData(acertos.index(0, 5 + tamanho), QString::number(pecas)));
        } else {
            auto salva = Movimento::carrega(TipoMovimento::Saida, QStringLiteral("00000002"));
            QVERIFY(salva);
            for (int i = 0; i < salva->linhas.size(); ++i)
                if (salva->linhas.at(i).referencia == referencia) {
                    Movimento::Linha l = salva->linhas.at(i);
                    l.tamanhos[tamanho - 1] = pecas;
                    salva->retira(i);
                    salva->lanca(l);
                    break;
                }
            // Beyond the order, the pieces are the exit's own, as the clerk lets them be.
            salva->aceitaAlemDoPedido();
            QVERIFY(salva->grava(TipoMovimento::Saida).ok);
        }
        QCOMPARE(::entregue(arquivo), entregue);
        QCOMPARE(::estoque(), estoque);

        // What is open again is handed over, and received or delivered.
        Movimento outra =
            trazPedido(tipo == TipoMovimento::Saida ? QStringLiteral("pedido") : QStringLiteral("entrada"));
        QStringList trazidas;
        for (const Movimento::Linha& l : std::as_const(outra.linhas))
            trazidas << l.referencia + QLatin1Char(' ') + tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
        outra.codigo = QStringLiteral("00000003");
        outra.nome = QStringLiteral("ALFA MODAS");
        outra.data = QStringLiteral("2024-03-21");
        const Movimento::Gravacao g = outra.grava(tipo);
        if (aberto.isEmpty()) {
            QVERIFY(g.jaLancado);
        } else {
            QCOMPARE(trazidas.join(QStringLiteral("; ")), aberto);
            QVERIFY(g.ok);
            QCOMPARE(::entregue(arquivo), QStringLiteral("0012 P2 G1; 0013 M4"));
        }

        // Postings are written only inside the transaction of the lines they stand for.
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("outside the transaction")));
        QVERIFY(!Movimento::relancaNoPedido(tipo, QStringLiteral("00000002")));
    }

    // Two delivered lines of one reference taken out and typed again, in the order they were stored or the other
    // way round, keep what each delivered on the line that holds it; the order is refused only when no line
    // can hold what was delivered of one of them, and all the exits that delivered it are named.
    void linhasEntreguesDigitadasDeNovo_data()
    {
        QTest::addColumn<QStringList>("digitadas");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QString>("aberto");
        const QString menos = QStringLiteral(
            "As linhas 0012 do pedido 00000005 já foram entregues pelas saídas 00000006, 00000007 e 00000008 (M 1, "
            "G 2): juntas, não podem ficar com menos do que isso. Nada foi gravado.");
        QTest::newRow("na ordem guardada")
            << QStringList{QStringLiteral("G1"), QStringLiteral("M1 G1")} << QString() << "G1 M1 G1";
        QTest::newRow("na outra ordem") << QStringList{QStringLiteral("M1 G1"), QStringLiteral("G1")} << QString()
                                        << "G1 M1 G1";
        QTest::newRow("com peças a mais")
            << QStringList{QStringLiteral("M2 G1"), QStringLiteral("G2")} << QString() << "G1 M1";
        // What each line delivered spread over lines of another shape: the order holds those very pieces.
        QTest::newRow("em outras linhas") << QStringList{QStringLiteral("M1"), QStringLiteral("G2")} << QString() << "";
        QTest::newRow("numa linha só") << QStringList{QStringLiteral("M1 G3")} << QString() << "G1";
        QTest::newRow("sem a segunda") << QStringList{QStringLiteral("G1")} << menos << "";
        QTest::newRow("as duas menores") << QStringList{QStringLiteral("G1"), QStringLiteral("M1")} << menos << "";
    }

    void linhasEntreguesDigitadasDeNovo()
    {
        QFETCH(QStringList, digitadas);
        QFETCH(QString, recusa);
        QFETCH(QString, aberto);
        teste::Ambiente amb;
        semeia();
        const QString pedido = QStringLiteral("00000005");
        QVERIFY(gravaPedido(
            pedido, {linha(QStringLiteral("0012"), {{4, 1}}), linha(QStringLiteral("0012"), {{3, 1}, {4, 1}})}));
        QVERIFY(lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000006"),
                              {linha(QStringLiteral("0012"), {{4, 1}})})
                    .ok);
        QVERIFY(lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000007"),
                              {linha(QStringLiteral("0012"), {{3, 1}})})
                    .ok);
        QVERIFY(lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000008"),
                              {linha(QStringLiteral("0012"), {{4, 1}})})
                    .ok);
        const QString antes = QStringLiteral("0012 G1: 00000006 G1; 0012 M1 G1: 00000007 M1, 00000008 G1");
        QCOMPARE(entreguePorLinha(pedido), antes);
        // Delivered whole: handed over again or deleted, the order names every exit that delivered it.
        const Movimento::Gravacao outraVez = lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000009"),
                                                           {linha(QStringLiteral("0012"), {{4, 1}})});
        QVERIFY(outraVez.jaLancado);
        QCOMPARE(
            Movimento::recusaPedidoLancado(pedido, outraVez),
            QStringLiteral("O pedido 00000005 já foi lançado: as saídas 00000006, 00000007 e 00000008 foram feitas "
                           "deste pedido. Nada foi gravado."));
        auto doPedido = Movimento::carrega(TipoMovimento::Saida, pedido);
        QVERIFY(doPedido);
        const Movimento::Gravacao exclusao = doPedido->apaga(TipoMovimento::Saida);
        QVERIFY(exclusao.jaLancado);
        QCOMPARE(
            Movimento::recusaExclusaoPedido(pedido, exclusao),
            QStringLiteral("O pedido 00000005 já foi lançado: as saídas 00000006, 00000007 e 00000008 foram feitas "
                           "deste pedido. Para excluir o pedido, exclua antes as saídas 00000006, 00000007 e "
                           "00000008. Nada foi excluído."));

        auto p = PedidoCliente::carrega(pedido);
        QVERIFY(p);
        while (!p->linhas().isEmpty())
            p->retira(0);
        for (const QString& d : std::as_const(digitadas)) {
            QMap<int, double> pecas;
            for (const QString& t : d.split(QLatin1Char(' ')))
                pecas.insert(t.startsWith(QLatin1Char('M')) ? 3 : 4, t.mid(1).toDouble());
            p->lanca(linha(QStringLiteral("0012"), pecas));
        }
        const Movimento::Gravacao g = p->grava(nomes());
        QCOMPARE(g.recusa, recusa);
        QCOMPARE(g.ok, recusa.isEmpty());
        if (!recusa.isEmpty()) {
            QCOMPARE(entreguePorLinha(pedido), antes);
            return;
        }
        // Each posting is on a line that holds it; nothing of the order is open but what the lines gained.
        QCOMPARE(postagensNasLinhas().filter(QStringLiteral("nenhuma")), QStringList());
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT COUNT(*) FROM LANCAPEDIDO l JOIN SAI s ON s.LINHA = l.LINHA "
                                                "WHERE l.X3 > s.X3 OR l.X4 > s.X4"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
        QCOMPARE(
            Banco::valor(QStringLiteral("SELECT TOTAL(QTDA) FROM LANCAPEDIDO WHERE PEDIDO = ?"), {pedido}).toDouble(),
            3.0);
        const auto mais = Movimento::carrega(TipoMovimento::Saida, pedido);
        QVERIFY(mais);
        Movimento m;
        m.recebePedido(*mais, TipoMovimento::Saida);
        QStringList trazidas;
        for (const Movimento::Linha& l : std::as_const(m.linhas))
            trazidas << tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
        trazidas.sort();
        if (aberto.isEmpty()) {
            // Delivered whole still: handed over again, it is refused with every exit named.
            QVERIFY(m.linhasDoPedidoDeFora(TipoMovimento::Saida).isEmpty());
            QCOMPARE(m.saidasDoPedido(),
                     (QStringList{QStringLiteral("00000006"), QStringLiteral("00000007"), QStringLiteral("00000008")}));
            m.codigo = QStringLiteral("00000009");
            m.nome = QStringLiteral("ALFA MODAS");
            m.data = QStringLiteral("2024-03-22");
            QVERIFY(m.grava(TipoMovimento::Saida).jaLancado);
        } else {
            QCOMPARE(trazidas.join(QLatin1Char(' ')), aberto);
        }
        // Stock per size: 10 of 0012 in M and G came in; the orders reserve their lines (order 00000001 G1), the
        // exits' postings give back what they took.
        double pecasM = 0;
        double pecasG = 0;
        for (const QString& d : std::as_const(digitadas))
            for (const QString& t : d.split(QLatin1Char(' ')))
                (t.startsWith(QLatin1Char('M')) ? pecasM : pecasG) += t.mid(1).toDouble();
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 3), 10 - pecasM);
        QCOMPARE(SaldoEstoque(QStringLiteral("0012"), 4), 9 - pecasG);
    }

    // A store of the previous release whose delivered line was typed again there (it lost its mark): after the
    // update, what the exit delivered of its reference beyond the lines it marked goes to that line, and only
    // what is still open of it is handed over; pieces that fit no line are listed for the clerk, never dropped.
    void lojaAnteriorComLinhaEntregueCorrigida_data()
    {
        QTest::addColumn<QString>("corrigida");
        QTest::addColumn<QString>("entregue");
        QTest::addColumn<QString>("aberto");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("mesmos tamanhos, mais peças") << "X2 = 3, X3 = 0, X4 = 1, QTDA = 4"
                                                     << "0012 P2 G1; 0013 M4"
                                                     << "0012 P1" << QString();
        QTest::newRow("outro tamanho")
            << "X2 = 0, X3 = 3, X4 = 0, QTDA = 3"
            << "0012 -; 0013 M4"
            << "0012 M3"
            << QStringLiteral("O pedido 00000001: a saída 00000002 entregou 0012 (P 2, G 1) na sua linha 1, e nenhuma "
                              "linha 0012 do pedido tem essas peças em aberto. Confira o pedido antes de entregá-lo: "
                              "essas peças não ficaram lançadas nele.");
    }

    void lojaAnteriorComLinhaEntregueCorrigida()
    {
        QFETCH(QString, corrigida);
        QFETCH(QString, entregue);
        QFETCH(QString, aberto);
        QFETCH(QString, aviso);
        teste::Ambiente amb;
        semeia();
        const QVariant dez = Money::parse(QStringLiteral("10,00"))->toDb();
        const QVariantMap doPedido{{QStringLiteral("PEDIDO"), QStringLiteral("00000001")},
                                   {QStringLiteral("VALOR"), dez}};
        teste::Loja()
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000002"), QStringLiteral("0012"), {{2, 2}, {4, 1}},
                       doPedido)
            .movimento(QStringLiteral("SAI"), QStringLiteral("00000002"), QStringLiteral("0013"), {{3, 4}}, doPedido);
        for (const QString& passo :
             {QStringLiteral("DELETE FROM LANCAPEDIDO"), QStringLiteral("ALTER TABLE SAI ADD COLUMN SAIDA TEXT"),
              QStringLiteral("ALTER TABLE SAI ADD COLUMN ENTRADA TEXT"),
              QStringLiteral("UPDATE SAI SET SAIDA = '00000002' WHERE CODIGO = '00000001' AND REFERENCIA = '0013'"),
              QStringLiteral("UPDATE SAI SET %1 WHERE CODIGO = '00000001' AND REFERENCIA = '0012'").arg(corrigida)})
            QVERIFY2(teste::gravaNaLoja(passo), qPrintable(passo));
        QVERIFY(tornaAnterior());
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = 2")));
        const QString pasta = Banco::pasta();
        Banco::fecha();
        QVERIFY(Banco::abre(pasta));
        QCOMPARE(::entregue(QStringLiteral("SAI")), entregue);
        QStringList avisos;
        QVERIFY(Movimento::avisaPedidosNaoLigados([&avisos](const QString& t) { avisos << t; }));
        QCOMPARE(avisos, aviso.isEmpty() ? QStringList() : QStringList{aviso});
        const Movimento m = trazPedido(QStringLiteral("pedido"));
        QStringList trazidas;
        for (const Movimento::Linha& l : m.linhas)
            trazidas << l.referencia + QLatin1Char(' ') + tamanhos({l.tamanhos[1], l.tamanhos[2], l.tamanhos[3]});
        QCOMPARE(trazidas.join(QStringLiteral("; ")), aberto);
    }

    // A store as each earlier release left it, with an order's entry corrected in place after it was posted (that
    // release's correction did not post it again, the posting stayed above the line), brought up to date either as
    // it was or first written out as SQL and loaded back (which loses the header's version and, before the lines
    // had ids, their row numbers), then written out and loaded back again: every posting stands on its line and no
    // higher than the movement's line it came from, what was cut is named for the clerk, and each order is
    // delivered and received once, the stock per size following the figures worked out by hand.
    void lojaDeCadaVersao_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("despejadaAntes");
        QTest::addColumn<bool>("corta");
        for (int versao = 2; versao <= 5; ++versao)
            for (bool antes : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("versão %1%2").arg(versao).arg(antes ? ", recarregada" : "")))
                    << versao << antes << (versao == 3 || versao == 4);
    }

    void lojaDeCadaVersao()
    {
        QFETCH(int, versao);
        QFETCH(bool, despejadaAntes);
        QFETCH(bool, corta);
        teste::Ambiente amb;
        semeia();
        pedidoAposLacuna();
        if (QTest::currentTestFailed())
            return;
        // Order 00000004's 0013 line delivered; order 00000001 received whole as entry 00000002.
        QVERIFY(lancaDoPedido(QStringLiteral("00000004"), TipoMovimento::Saida, QStringLiteral("00000010"),
                              {linha(QStringLiteral("0013"), {{3, 2}})})
                    .ok);
        Movimento recebida = trazPedido(QStringLiteral("entrada"));
        QVERIFY(grava(recebida, TipoMovimento::Entrada).ok);
        // The entry's 0013 M4 corrected to M1: in place by the older releases, by the adjustment window in this one.
        if (versao < versaoEsquema()) {
            QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE ENTRA SET X3 = 1, QTDA = 1 WHERE CODIGO = '00000002' "
                                                      "AND REFERENCIA = '0013'")));
        } else {
            LinhasAcerto acertos;
            acertos.seleciona(QStringLiteral("CODIGO = ? AND REFERENCIA = ?"),
                              {QStringLiteral("00000002"), QStringLiteral("0013")});
            QCOMPARE(acertos.rowCount(), 1);
            QVERIFY(acertos.setData(acertos.index(0, 5 + 3), QStringLiteral("1")));
        }
        QVERIFY(tornaVersao(versao));
        if (despejadaAntes) {
            QVERIFY(despejaERecarrega());
        } else {
            const QString pasta = Banco::pasta();
            Banco::fecha();
            QVERIFY(Banco::abre(pasta));
        }
        {
            QSqlDatabase db = Banco::db();
            QCOMPARE(versaoDoArquivo(db), versaoEsquema());
        }
        QCOMPARE(Banco::valor(QStringLiteral("SELECT VERSAO FROM VERSAOLOJA")).toInt(), versaoEsquema());
        // 0012: P2 G1 of order 00000001 reserved and received; 0013: 10 in, 4 and 2 reserved, 2 delivered, 1
        // received.
        const QString estoqueAtualizado = QStringLiteral("0012 P10 M9 G10; 0013 M5");
        const QStringList lancadoAtualizado{
            QStringLiteral("00000001 0012 P2 G1: S -, E P2 G1"), QStringLiteral("00000001 0013 M4: S -, E M1"),
            QStringLiteral("00000004 0012 M1: S -, E -"), QStringLiteral("00000004 0013 M2: S M2, E -")};
        QCOMPARE(::estoque(), estoqueAtualizado);
        QCOMPARE(lancadoPorLinha(), lancadoAtualizado);
        // Written out and loaded back: the same store, and nothing of the update runs again.
        QVERIFY(despejaERecarrega());
        QCOMPARE(Banco::valor(QStringLiteral("PRAGMA user_version")).toInt(), versaoEsquema());
        QCOMPARE(::estoque(), estoqueAtualizado);
        QCOMPARE(lancadoPorLinha(), lancadoAtualizado);
        QCOMPARE(avisos(),
                 corta ? QStringList{QStringLiteral(
                             "O pedido 00000001: a entrada 00000002 tem 0013 (M 1) na sua linha 2, menos do que estava "
                             "lançado dela no pedido. O lançamento ficou com o que a entrada tem, e M 3 voltou a ficar "
                             "em aberto no pedido. Confira o pedido antes de entregá-lo.")}
                       : QStringList());

        // Each order delivered and received once; a second time is refused.
        QCOMPARE(entregaUmaVez(QStringLiteral("00000001"), TipoMovimento::Saida, QStringLiteral("00000011")),
                 QStringLiteral("0012 P2 G1; 0013 M4"));
        QCOMPARE(entregaUmaVez(QStringLiteral("00000001"), TipoMovimento::Entrada, QStringLiteral("00000012")),
                 QStringLiteral("0013 M3"));
        QCOMPARE(entregaUmaVez(QStringLiteral("00000004"), TipoMovimento::Saida, QStringLiteral("00000013")),
                 QStringLiteral("0012 M1"));
        QCOMPARE(entregaUmaVez(QStringLiteral("00000004"), TipoMovimento::Entrada, QStringLiteral("00000014")),
                 QStringLiteral("0012 M1; 0013 M2"));
        for (const QString& pedido : {QStringLiteral("00000001"), QStringLiteral("00000004")})
            for (const TipoMovimento tipo : {TipoMovimento::Saida, TipoMovimento::Entrada})
                QCOMPARE(entregaUmaVez(pedido, tipo, QStringLiteral("00000015")), QStringLiteral("já lançado"));
        const QString estoqueFinal = QStringLiteral("0012 P10 M10 G10; 0013 M10");
        const QStringList lancadoFinal{
            QStringLiteral("00000001 0012 P2 G1: S P2 G1, E P2 G1"), QStringLiteral("00000001 0013 M4: S M4, E M4"),
            QStringLiteral("00000004 0012 M1: S M1, E M1"), QStringLiteral("00000004 0013 M2: S M2, E M2")};
        QCOMPARE(::estoque(), estoqueFinal);
        QCOMPARE(lancadoPorLinha(), lancadoFinal);
        QVERIFY(despejaERecarrega());
        QCOMPARE(::estoque(), estoqueFinal);
        QCOMPARE(lancadoPorLinha(), lancadoFinal);
        QCOMPARE(avisos(), QStringList());
    }

    // An exit of an order that posted nothing of it (its pieces were beyond what the order had open), then the
    // order's line typed again to hold them: a store of this release or of the one before, written out as SQL and
    // loaded back, posts nothing anew and tells the clerk nothing.
    void despejoNaoLancaDeNovo_data()
    {
        QTest::addColumn<int>("versao");
        QTest::newRow("versão 4") << 4;
        QTest::newRow("versão atual") << versaoEsquema();
    }

    void despejoNaoLancaDeNovo()
    {
        QFETCH(int, versao);
        teste::Ambiente amb;
        semeia();
        QCOMPARE(entregaUmaVez(QStringLiteral("00000001"), TipoMovimento::Saida, QStringLiteral("00000002")),
                 QStringLiteral("0012 P2 G1; 0013 M4"));
        teste::Loja().movimento(QStringLiteral("SAI"), QStringLiteral("00000003"), QStringLiteral("0012"), {{2, 1}},
                                {{QStringLiteral("PEDIDO"), QStringLiteral("00000001")}});
        QVERIFY(corrigePedido(QStringLiteral("acima")).ok);
        const QStringList lancado = lancadoPorLinha();
        const QString estoque = ::estoque();
        QCOMPARE(lancado, (QStringList{QStringLiteral("00000001 0012 P3 G1: S P2 G1, E -"),
                                       QStringLiteral("00000001 0013 M4: S M4, E -")}));
        QCOMPARE(estoque, QStringLiteral("0012 P6 M10 G9; 0013 M6"));
        QVERIFY(tornaVersao(versao));
        for (int vez = 0; vez < 2; ++vez) {
            QVERIFY(despejaERecarrega());
            QCOMPARE(lancadoPorLinha(), lancado);
            QCOMPARE(::estoque(), estoque);
            QCOMPARE(avisos(), QStringList());
        }
    }

    // An order line delivered whole by two exits, typed again as one line per size (or one size as two lines):
    // what each exit delivered moves to the line that holds it, nothing is open, the stock stays, and the order is
    // refused only when its lines of the reference hold less than was delivered. Received as an entry, the
    // question names both exits.
    void linhaEntregueRepartida_data()
    {
        QTest::addColumn<QString>("guardada");
        QTest::addColumn<QStringList>("digitadas");
        QTest::addColumn<QString>("recusa");
        QTest::addColumn<QStringList>("lancado");
        QTest::newRow("um tamanho por linha")
            << "P3 M2" << QStringList{QStringLiteral("P3"), QStringLiteral("M2")} << QString()
            << QStringList{QStringLiteral("00000005 0012 P3: S P3, E -"),
                           QStringLiteral("00000005 0012 M2: S M2, E -")};
        QTest::newRow("um tamanho em duas linhas")
            << "G3" << QStringList{QStringLiteral("G2"), QStringLiteral("G1")} << QString()
            << QStringList{QStringLiteral("00000005 0012 G2: S G2, E -"),
                           QStringLiteral("00000005 0012 G1: S G1, E -")};
        QTest::newRow("faltando um tamanho")
            << "P3 M2" << QStringList{QStringLiteral("P3"), QStringLiteral("M1")}
            << QStringLiteral("A linha 0012 do pedido 00000005 já foi entregue pelas saídas 00000006 e 00000007 (P 3, "
                              "M 2): não pode ficar com menos do que isso. Nada foi gravado.")
            << QStringList{QStringLiteral("00000005 0012 P3 M2: S P3 M2, E -")};
    }

    void linhaEntregueRepartida()
    {
        QFETCH(QString, guardada);
        QFETCH(QStringList, digitadas);
        QFETCH(QString, recusa);
        QFETCH(QStringList, lancado);
        teste::Ambiente amb;
        semeia();
        const auto pecas = [](const QString& texto) {
            QMap<int, double> r;
            for (const QString& t : texto.split(QLatin1Char(' ')))
                r.insert(t.startsWith(QLatin1Char('P'))   ? 2
                         : t.startsWith(QLatin1Char('M')) ? 3
                                                          : 4,
                         t.mid(1).toDouble());
            return r;
        };
        const QString pedido = QStringLiteral("00000005");
        const QMap<int, double> todas = pecas(guardada);
        QVERIFY(gravaPedido(pedido, {linha(QStringLiteral("0012"), todas)}));
        // Delivered by two exits: the first size, then the rest.
        QMap<int, double> primeira{{todas.firstKey(), todas.first() > 1 && todas.size() == 1 ? 2 : todas.first()}};
        QMap<int, double> resto = todas;
        resto[todas.firstKey()] -= primeira.first();
        if (resto.value(todas.firstKey()) == 0)
            resto.remove(todas.firstKey());
        QVERIFY(lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000006"),
                              {linha(QStringLiteral("0012"), primeira)})
                    .ok);
        QVERIFY(lancaDoPedido(pedido, TipoMovimento::Saida, QStringLiteral("00000007"),
                              {linha(QStringLiteral("0012"), resto)})
                    .ok);
        const QString estoque = ::estoque();
        {
            const auto doPedido = Movimento::carrega(TipoMovimento::Saida, pedido);
            QVERIFY(doPedido);
            Movimento m;
            m.recebePedido(*doPedido, TipoMovimento::Entrada);
            QCOMPARE(Movimento::nomeiaMovimentos(TipoMovimento::Saida, m.saidasDoPedido()),
                     QStringLiteral("as saídas 00000006 e 00000007"));
        }
        // The line typed again: the clerk changes it in place and adds the other.
        auto p = PedidoCliente::carrega(pedido);
        QVERIFY(p);
        Movimento::Linha primeiraDigitada = p->linhas().at(0);
        const Movimento::Linha digitada = linha(QStringLiteral("0012"), pecas(digitadas.at(0)));
        primeiraDigitada.tamanhos = digitada.tamanhos;
        primeiraDigitada.qtda = Movimento::somaTamanhos(digitada);
        p->retira(0);
        p->lanca(primeiraDigitada);
        for (const QString& d : digitadas.mid(1))
            p->lanca(linha(QStringLiteral("0012"), pecas(d)));
        const Movimento::Gravacao g = p->grava(nomes());
        QCOMPARE(g.recusa, recusa);
        QCOMPARE(g.ok, recusa.isEmpty());
        QCOMPARE(lancadoPorLinha().filter(pedido), lancado);
        QVERIFY(!lancadoPorLinha().contains(QStringLiteral("postagem fora das linhas")));
        QCOMPARE(::estoque(), estoque);
        if (recusa.isEmpty())
            QCOMPARE(entregaUmaVez(pedido, TipoMovimento::Saida, QStringLiteral("00000008")),
                     QStringLiteral("já lançado"));
    }

    // A store a later release brought up to date, written out as SQL and loaded back (its header's version lost):
    // its row still tells its version, and this program refuses it by name and writes nothing to it.
    void versaoPosteriorRecarregada()
    {
        teste::Ambiente amb;
        semeia();
        const int posterior = versaoEsquema() + 1;
        QVERIFY(teste::gravaNaLoja(QStringLiteral("UPDATE VERSAOLOJA SET VERSAO = %1").arg(posterior)));
        QVERIFY(Banco::exec(QStringLiteral("PRAGMA user_version = %1").arg(posterior)));
        QVERIFY(!despejaERecarrega());
        QVERIFY2(Banco::erroAbertura().contains(
                     QStringLiteral("versão mais nova do Tavra (dados da versão %1;").arg(posterior)),
                 qPrintable(Banco::erroAbertura()));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conferencia"));
            db.setDatabaseName(QDir(amb.pasta()).filePath(QStringLiteral("tavra.db")));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version) || ':' || "
                                          "(SELECT VERSAO FROM VERSAOLOJA)")) &&
                    q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("0:%1").arg(posterior));
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("conferencia"));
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
