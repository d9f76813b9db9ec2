#include "common/tabelas.h"

// Owner: stock
#include "common/tamanhos.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace tavra::tabelas {

QString indiceTamanhos()
{
    QStringList cols{QStringLiteral("REFERENCIA")};
    for (const DefColuna& c : serie(QStringLiteral("X"), 1, NumeroTamanhos, Tipo::Quantidade))
        cols << c.nome;
    return cols.join(QLatin1String(", "));
}

namespace {

// The movements of one file as the link to their orders needs them: each number's lines as one text that
// does not depend on their order (reference, pieces per size, quantity and cost; the label flag is the
// clerk's and may differ), which numbers are orders (an order always has its position, B24) and which are
// linked to an order already.
struct Movimentos
{
    QHash<QString, QStringList> linhas;
    QSet<QString> pedidos;
    QSet<QString> ligados;
    QSet<QString> pedidosLigados;

    QString assinatura(const QString& codigo) const
    {
        QStringList l = linhas.value(codigo);
        l.sort();
        return l.join(QLatin1Char('\n'));
    }
};

std::optional<Movimentos> leMovimentos(QSqlDatabase& db, const QString& tabela, bool comPedidos)
{
    QStringList cols{QStringLiteral("CODIGO"), comPedidos ? QStringLiteral("B24") : QStringLiteral("''"),
                     QStringLiteral("PEDIDO"), QStringLiteral("REFERENCIA"),
                     QStringLiteral("QTDA"),   QStringLiteral("VALOR")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        cols << QStringLiteral("X%1").arg(n);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), tabela)))
        return std::nullopt;
    Movimentos m;
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        if (!q.value(1).toString().trimmed().isEmpty())
            m.pedidos.insert(codigo);
        const QString pedido = q.value(2).toString();
        if (!pedido.isEmpty()) {
            m.ligados.insert(codigo);
            m.pedidosLigados.insert(pedido);
        }
        QStringList linha{q.value(3).toString()};
        for (int i = 4; i < cols.size(); ++i)
            linha << QString::number(q.value(i).toDouble(), 'g', 17);
        m.linhas[codigo] << linha.join(QLatin1Char('|'));
    }
    return m;
}

// Links to its order each movement an earlier version of the program posted from one without saying so: of
// the exits (and the entries) not linked yet and not orders themselves, the first whose lines are exactly an
// order's and whose number is after the order's (an exit never takes the order's own number; an entry takes
// it when free, else the next free one, which is higher) becomes that order's posting, one per order and
// per file. Orders that have their posting already, and movements linked already, are left as they are.
bool ligaAosPedidos(QSqlDatabase& db)
{
    const auto saidas = leMovimentos(db, QStringLiteral("SAI"), true);
    const auto entradas = leMovimentos(db, QStringLiteral("ENTRA"), false);
    if (!saidas || !entradas)
        return false;
    QStringList pedidos(saidas->pedidos.cbegin(), saidas->pedidos.cend());
    std::sort(pedidos.begin(), pedidos.end());
    for (const auto& [tabela, movimentos] :
         {std::pair{QStringLiteral("SAI"), &*saidas}, std::pair{QStringLiteral("ENTRA"), &*entradas}}) {
        const bool saida = tabela == QLatin1String("SAI");
        QHash<QString, QStringList> candidatos;
        for (auto it = movimentos->linhas.cbegin(); it != movimentos->linhas.cend(); ++it) {
            if (!movimentos->ligados.contains(it.key()) && !(saida && saidas->pedidos.contains(it.key())))
                candidatos[movimentos->assinatura(it.key())] << it.key();
        }
        for (QStringList& c : candidatos)
            std::sort(c.begin(), c.end());
        for (const QString& pedido : std::as_const(pedidos)) {
            if (movimentos->pedidosLigados.contains(pedido))
                continue;
            QStringList& lista = candidatos[saidas->assinatura(pedido)];
            const auto achado = std::find_if(lista.begin(), lista.end(), [&](const QString& c) {
                return c.size() == pedido.size() && (saida ? c > pedido : c >= pedido);
            });
            if (achado == lista.end())
                continue;
            QSqlQuery u(db);
            u.prepare(QStringLiteral("UPDATE %1 SET PEDIDO = ? WHERE CODIGO = ?").arg(tabela));
            u.addBindValue(pedido);
            u.addBindValue(*achado);
            if (!u.exec())
                return false;
            lista.erase(achado);
        }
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
    // themselves): an order is posted once as an exit and once as an entry, and its exit takes its pieces
    // out of the stock in its place.
    t.colunas += {{QStringLiteral("PEDIDO"), Tipo::Texto}};
    return t;
}

} // namespace

QList<DefTabela> estoque()
{
    DefTabela saidas = movimento(QStringLiteral("SAI"), true);
    DefTabela entradas = movimento(QStringLiteral("ENTRA"), false);
    // The entries are the last to get the link: a store without it has never had its earlier postings
    // linked, in either file (the exits are brought up to date first, so both columns are there by then).
    entradas.preenchimentos = {{QStringLiteral("PEDIDO"), ligaAosPedidos}};
    return {saidas, entradas};
}

} // namespace tavra::tabelas
