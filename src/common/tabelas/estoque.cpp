#include "common/tabelas.h"

// Owner: stock
#include "common/tamanhos.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <optional>

namespace tavra::tabelas {

QString indiceTamanhos()
{
    QStringList cols{QStringLiteral("REFERENCIA")};
    for (const DefColuna& c : serie(QStringLiteral("X"), 1, NumeroTamanhos, Tipo::Quantidade))
        cols << c.nome;
    return cols.join(QLatin1String(", "));
}

namespace {

// One movement of a file as the link to the orders needs it: its customer or supplier, its date and its lines
// as one text that does not depend on their order (reference, pieces per size, quantity and cost; the label
// flag is the clerk's and may differ).
struct Lido
{
    QString nome;
    QString data;
    QString pedido;
    bool ehPedido = false;
    QStringList linhas;

    QString assinatura() const
    {
        QStringList l = linhas;
        l.sort();
        return l.join(QLatin1Char('\n'));
    }
};

std::optional<QMap<QString, Lido>> leMovimentos(QSqlDatabase& db, const QString& tabela, bool comPedidos)
{
    QStringList cols{QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                     QStringLiteral("DATA"),   comPedidos ? QStringLiteral("B24") : QStringLiteral("''"),
                     QStringLiteral("PEDIDO"), QStringLiteral("REFERENCIA"),
                     QStringLiteral("QTDA"),   QStringLiteral("VALOR")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        cols << QStringLiteral("X%1").arg(n);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), tabela)))
        return std::nullopt;
    QMap<QString, Lido> m;
    while (q.next()) {
        Lido& l = m[q.value(0).toString()];
        l.nome = q.value(1).toString();
        l.data = q.value(2).toString();
        l.ehPedido = l.ehPedido || !q.value(3).toString().trimmed().isEmpty();
        if (!q.value(4).toString().isEmpty())
            l.pedido = q.value(4).toString();
        QStringList linha{q.value(5).toString()};
        for (int i = 6; i < cols.size(); ++i)
            linha << QString::number(q.value(i).toDouble(), 'g', 17);
        l.linhas << linha.join(QLatin1Char('|'));
    }
    return m;
}

// Links to its order the entry an earlier release posted from it, which that release did not mark: the exits it
// posted from an order carry the order's number already, and no other exit is ever taken for one. An entry is
// the order's posting when it holds the order's very lines, is dated on or after the order, and either bears the
// order's number or took a later number because another entry held the order's (the "next free number" the
// clerk was offered). Lines proposed from the product's cost make the same goods an everyday coincidence, so
// every later movement of those lines (an entry so placed, an exit numbered after the order, of any customer)
// is a candidate, and the link is made only when the one candidate is such an entry, claimed by no other order,
// and not the customer's of another order. Otherwise the order stays open, and its candidates are listed for the
// clerk in AVISOPEDIDOS, shown at the next start.
bool ligaAosPedidos(QSqlDatabase& db)
{
    const auto saidas = leMovimentos(db, QStringLiteral("SAI"), true);
    const auto entradas = leMovimentos(db, QStringLiteral("ENTRA"), false);
    if (!saidas || !entradas)
        return false;
    QHash<QString, QString> clientePorNome;
    for (auto it = saidas->cbegin(); it != saidas->cend(); ++it)
        if (it->ehPedido)
            clientePorNome.insert(it->nome.toUpper(), it->nome);
    QMap<QString, QStringList> candidatos;
    QHash<QString, int> disputadas;
    for (auto p = saidas->cbegin(); p != saidas->cend(); ++p) {
        if (!p->ehPedido)
            continue;
        const QString assinatura = p->assinatura();
        const auto propria = entradas->constFind(p.key());
        const bool numeroDeOutra = propria != entradas->cend() && propria->assinatura() != assinatura;
        QStringList c;
        for (auto e = entradas->cbegin(); e != entradas->cend(); ++e) {
            if (!e->pedido.isEmpty() || e->assinatura() != assinatura || e->data < p->data)
                continue;
            const bool outroCliente =
                clientePorNome.contains(e->nome.toUpper()) && e->nome.compare(p->nome, Qt::CaseInsensitive) != 0;
            if (outroCliente)
                continue;
            if (e.key() == p.key() || (e.key() > p.key() && numeroDeOutra)) {
                c << QStringLiteral("E") + e.key();
                ++disputadas[e.key()];
            }
        }
        for (auto s = saidas->cbegin(); s != saidas->cend(); ++s) {
            if (!s->ehPedido && s->pedido.isEmpty() && s.key() > p.key() && s->data >= p->data &&
                s->assinatura() == assinatura)
                c << QStringLiteral("S") + s.key();
        }
        if (!c.isEmpty())
            candidatos.insert(p.key(), c);
    }
    for (auto it = candidatos.cbegin(); it != candidatos.cend(); ++it) {
        const QStringList& c = it.value();
        if (c.size() == 1 && c.first().startsWith(QLatin1Char('E')) && disputadas.value(c.first().mid(1)) == 1) {
            QSqlQuery u(db);
            u.prepare(QStringLiteral("UPDATE ENTRA SET PEDIDO = ? WHERE CODIGO = ?"));
            u.addBindValue(it.key());
            u.addBindValue(c.first().mid(1));
            if (!u.exec())
                return false;
            continue;
        }
        QStringList nomes;
        for (const QString& m : c)
            nomes << (m.startsWith(QLatin1Char('E')) ? QStringLiteral("a entrada ") : QStringLiteral("a saída ")) +
                         m.mid(1);
        const QString texto =
            QStringLiteral("O pedido %1 de %2 continua em aberto: %3 %4 as mesmas linhas e não %5 ligada%6 a ele. "
                           "Confira se o pedido já foi lançado antes de entregá-lo.")
                .arg(it.key(), saidas->value(it.key()).nome,
                     nomes.size() == 1 ? nomes.first()
                                       : nomes.mid(0, nomes.size() - 1).join(QLatin1String(", ")) +
                                             QStringLiteral(" e ") + nomes.last(),
                     nomes.size() == 1 ? QStringLiteral("tem") : QStringLiteral("têm"),
                     nomes.size() == 1 ? QStringLiteral("foi") : QStringLiteral("foram"),
                     nomes.size() == 1 ? QString() : QStringLiteral("s"));
        QSqlQuery a(db);
        a.prepare(QStringLiteral("INSERT INTO AVISOPEDIDOS (PEDIDO, TEXTO) VALUES (?, ?)"));
        a.addBindValue(it.key());
        a.addBindValue(texto);
        if (!a.exec())
            return false;
    }
    return true;
}

// Entries and exits share one layout; exits also carry the columns of customer orders.
DefTabela movimento(const QString& nome, bool comPedido)
{
    // (REFERENCIA, QTDA) lets the stock of every reference be summed from the index alone.
    DefTabela t{nome,
                {},
                {QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("NOME"),
                 QStringLiteral("REFERENCIA, QTDA"), indiceTamanhos(), QStringLiteral("PEDIDO")},
                {}};
    t.colunas += colunas({QStringLiteral("CODIGO"), QStringLiteral("NOME")}, Tipo::Texto);
    t.colunas += {{QStringLiteral("DATA"), Tipo::Data},
                  {QStringLiteral("TIPO"), Tipo::Texto},
                  {QStringLiteral("TOTAL"), Tipo::Dinheiro},
                  {QStringLiteral("REFERENCIA"), Tipo::Texto}};
    t.colunas += serie(QStringLiteral("X"), 1, 50, Tipo::Quantidade);
    t.colunas += {{QStringLiteral("QTDA"), Tipo::Quantidade},
                  {QStringLiteral("VALOR"), Tipo::Dinheiro},
                  {QStringLiteral("ET"), Tipo::Texto}};
    if (comPedido) {
        // An order's header: pieces, products total before discount, discount, representative.
        t.colunas += {{QStringLiteral("NR"), Tipo::Quantidade},
                      {QStringLiteral("TL"), Tipo::Dinheiro},
                      {QStringLiteral("DES"), Tipo::Dinheiro},
                      {QStringLiteral("EE5"), Tipo::Texto}};
        t.colunas += serie(QStringLiteral("B"), 1, 24, Tipo::Texto);
        t.colunas += serie(QStringLiteral("A"), 1, 50, Tipo::Texto);
    }
    // The customer order the movement was posted from (empty for other movements and for the orders
    // themselves): an order is posted once as an exit and once as an entry.
    t.colunas += {{QStringLiteral("PEDIDO"), Tipo::Texto}};
    return t;
}

} // namespace

bool lancaPedidosEntregues(QSqlDatabase& db)
{
    // A store that marked each order line with the exit and the entry that posted it (SAIDA, ENTRADA) had those
    // marks set on whole lines, even on the lines a partial exit left out when the marks were first made; an older
    // store knows only the order each movement came from (PEDIDO). Each movement posted from an order becomes
    // postings of what it holds: its lines are matched, by reference and size, with the order's lines it marked
    // (with all of them when it marked none), and each posting takes no more than the movement holds and the
    // line still has open. So a marked line a movement holds whole stays delivered whole, and a partial exit
    // posts only its own pieces.
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('SAI') WHERE name IN ('SAIDA', 'ENTRADA')")) ||
        !c.next())
        return false;
    const bool comMarcas = c.value(0).toInt() == 2;
    QStringList tamanhos;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        tamanhos << QStringLiteral("X%1").arg(n);
    const QString xs = tamanhos.join(QLatin1Char(','));
    struct LinhaPedido
    {
        qint64 linha = 0;
        QString referencia;
        std::array<double, NumeroTamanhos> aberto{};
        QString marca;
    };
    // The order's lines with what is still open of them in each file, read once per order and file.
    QHash<QString, QList<LinhaPedido>> pedidos;
    const auto linhasDoPedido = [&](const QString& arquivo, const QString& pedido) -> QList<LinhaPedido>* {
        const QString chave = arquivo + QLatin1Char(' ') + pedido;
        auto it = pedidos.find(chave);
        if (it != pedidos.end())
            return &it.value();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT rowid, REFERENCIA, %1, %2 FROM SAI WHERE CODIGO = ? AND IFNULL(B24, '') > '' "
                                 "ORDER BY rowid")
                      .arg(comMarcas ? (arquivo == QLatin1String("SAI") ? QStringLiteral("IFNULL(SAIDA, '')")
                                                                        : QStringLiteral("IFNULL(ENTRADA, '')"))
                                     : QStringLiteral("''"),
                           xs));
        q.addBindValue(pedido);
        if (!q.exec())
            return nullptr;
        QList<LinhaPedido> l;
        while (q.next()) {
            LinhaPedido p;
            p.linha = q.value(0).toLongLong();
            p.referencia = q.value(1).toString();
            p.marca = q.value(2).toString();
            for (int n = 0; n < NumeroTamanhos; ++n)
                p.aberto[n] = q.value(3 + n).toDouble();
            l.append(p);
        }
        return &pedidos.insert(chave, l).value();
    };
    QSqlQuery ins(db);
    if (!ins.prepare(QStringLiteral("INSERT INTO LANCAPEDIDO (LINHA, PEDIDO, ARQUIVO, MOVIMENTO, ORDEM, REFERENCIA, "
                                    "QTDA, %1) VALUES (?, ?, ?, ?, ?, ?, ?%2)")
                         .arg(xs, QStringLiteral(", ?").repeated(NumeroTamanhos))))
        return false;
    for (const QString& arquivo : {QStringLiteral("SAI"), QStringLiteral("ENTRA")}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The exits posted from an order, never the orders themselves; in number order, the earlier posting first.
        if (!q.exec(
                QStringLiteral("SELECT CODIGO, PEDIDO, REFERENCIA, %1 FROM %2 WHERE PEDIDO > ''%3 "
                               "ORDER BY CODIGO, rowid")
                    .arg(xs, arquivo,
                         arquivo == QLatin1String("SAI") ? QStringLiteral(" AND IFNULL(B24, '') = ''") : QString())))
            return false;
        QString atual;
        int ordem = 0;
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            if (codigo != atual) {
                atual = codigo;
                ordem = 0;
            }
            ++ordem;
            QList<LinhaPedido>* doPedido = linhasDoPedido(arquivo, q.value(1).toString());
            if (!doPedido)
                return false;
            const bool marcou = std::any_of(doPedido->cbegin(), doPedido->cend(),
                                            [&codigo](const LinhaPedido& p) { return p.marca == codigo; });
            std::array<double, NumeroTamanhos> resta{};
            for (int n = 0; n < NumeroTamanhos; ++n)
                resta[n] = q.value(3 + n).toDouble();
            for (LinhaPedido& p : *doPedido) {
                if (p.referencia != q.value(2).toString() || (marcou && p.marca != codigo))
                    continue;
                std::array<double, NumeroTamanhos> toma{};
                double soma = 0;
                for (int n = 0; n < NumeroTamanhos; ++n) {
                    toma[n] = std::max(0.0, std::min(resta[n], p.aberto[n]));
                    resta[n] -= toma[n];
                    p.aberto[n] -= toma[n];
                    soma += toma[n];
                }
                if (soma <= 0)
                    continue;
                ins.bindValue(0, p.linha);
                ins.bindValue(1, q.value(1));
                ins.bindValue(2, arquivo);
                ins.bindValue(3, codigo);
                ins.bindValue(4, ordem);
                ins.bindValue(5, p.referencia);
                ins.bindValue(6, soma);
                for (int n = 0; n < NumeroTamanhos; ++n)
                    ins.bindValue(7 + n, toma[n]);
                if (!ins.exec())
                    return false;
            }
        }
    }
    return true;
}

QList<DefTabela> estoque()
{
    DefTabela saidas = movimento(QStringLiteral("SAI"), true);
    // The lines of orders were once marked with the exit that delivered them (SAIDA, ENTRADA); the marks are
    // postings of their own now (LANCAPEDIDO), and the columns stay, unread, in the stores that had them.
    saidas.indicesAntigos << QStringLiteral("SAIDA");
    DefTabela entradas = movimento(QStringLiteral("ENTRA"), false);
    // The orders an update of the store left open beside movements of their very lines, each with its text for
    // the clerk; shown at the next start and then removed.
    DefTabela avisos{QStringLiteral("AVISOPEDIDOS"),
                     colunas({QStringLiteral("PEDIDO"), QStringLiteral("TEXTO")}, Tipo::Texto),
                     {},
                     {}};
    // The entries are the last to get the link: a store without it has never had its entries linked (the exits
    // and the notices are there by then).
    entradas.preenchimentos = {{QStringLiteral("PEDIDO"), ligaAosPedidos}};
    // What a movement posted from a customer order delivered: one row per line of the movement that took
    // pieces of a line of the order. LINHA is the order line's row in SAI (an order keeps its rows when it is
    // saved again, so the row is the line's lasting identity), PEDIDO the order, ARQUIVO the movement's file
    // (SAI for the exit that delivered, ENTRA for the entry that received the goods), MOVIMENTO its number and
    // ORDEM the place of its line (from 1); REFERENCIA, X1..X50 and QTDA are the pieces per size it took, never
    // more than the order's line holds. Written and deleted with the movement, in its transaction. The stock
    // gives back what the exits delivered (the order's rows count as gone from their save): an order reserves
    // what its lines hold less what was delivered of them.
    DefTabela lancados{
        QStringLiteral("LANCAPEDIDO"),
        {{QStringLiteral("LINHA"), Tipo::Inteiro},
         {QStringLiteral("PEDIDO"), Tipo::Texto},
         {QStringLiteral("ARQUIVO"), Tipo::Texto},
         {QStringLiteral("MOVIMENTO"), Tipo::Texto},
         {QStringLiteral("ORDEM"), Tipo::Inteiro},
         {QStringLiteral("REFERENCIA"), Tipo::Texto}},
        // An order's postings; a movement's; the exits' by reference, for the stock (one reference,
        // or every one in order).
        {QStringLiteral("PEDIDO"), QStringLiteral("ARQUIVO, MOVIMENTO"), QStringLiteral("ARQUIVO, REFERENCIA")},
        {}};
    lancados.colunas += serie(QStringLiteral("X"), 1, NumeroTamanhos, Tipo::Quantidade);
    lancados.colunas += {{QStringLiteral("QTDA"), Tipo::Quantidade}};
    return {saidas, avisos, entradas, lancados};
}

} // namespace tavra::tabelas
