#include "common/tabelas.h"

// Owner: stock
#include "common/tamanhos.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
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
    if (comPedido) {
        // On an order's line (or an exit's, handed over as an order), the exit that delivered it and the entry
        // that posted it (empty while open): that exit takes the line's pieces out of the stock in the order's
        // place, and the lines not delivered stay reserved.
        t.colunas += colunas({QStringLiteral("SAIDA"), QStringLiteral("ENTRADA")}, Tipo::Texto);
        t.indices << QStringLiteral("SAIDA");
    }
    return t;
}

} // namespace

bool marcaPedidosLancados(QSqlDatabase& db)
{
    // Every line of an order posted before the lines were marked one by one was posted whole, and the stock
    // counted it so: each line is marked with its order's posting, so the balance stays what it was.
    for (const auto& [coluna, tabela] : {std::pair{QStringLiteral("SAIDA"), QStringLiteral("SAI")},
                                         std::pair{QStringLiteral("ENTRADA"), QStringLiteral("ENTRA")}}) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("UPDATE SAI SET %1 = (SELECT MIN(m.CODIGO) FROM %2 m WHERE m.PEDIDO = SAI.CODIGO) "
                                   "WHERE IFNULL(%1, '') = '' AND CODIGO IN (SELECT PEDIDO FROM %2 "
                                   "WHERE PEDIDO > '')")
                        .arg(coluna, tabela)))
            return false;
    }
    return true;
}

QList<DefTabela> estoque()
{
    DefTabela saidas = movimento(QStringLiteral("SAI"), true);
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
    return {saidas, avisos, entradas};
}

} // namespace tavra::tabelas
