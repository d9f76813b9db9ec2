#include "common/tabelas.h"

// Owner: stock
#include "common/tamanhos.h"

#include <QHash>
#include <QMap>
#include <QSet>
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
    // An exit's row has an id of its own, first among its columns: an order's line is pointed at by what was
    // delivered of it.
    if (comPedido)
        t.colunas.prepend({QStringLiteral("LINHA"), Tipo::Id});
    return t;
}

} // namespace

namespace {

// An order's line as the update finds it: its id, what is still open of it in the file being posted, and the
// movement its old mark names.
struct LinhaAntiga
{
    qint64 linha = 0;
    QString referencia;
    std::array<double, NumeroTamanhos> aberto{};
    QString marca;
};

// The lines of an order, with the mark of the file (SAIDA for the exits, ENTRADA for the entries) where the store
// kept marks; empty when the order is not there.
std::optional<QList<LinhaAntiga>> leLinhasAntigas(QSqlDatabase& db, const QString& arquivo, const QString& pedido,
                                                  bool comMarcas)
{
    const QString marca = !comMarcas                        ? QStringLiteral("''")
                          : arquivo == QLatin1String("SAI") ? QStringLiteral("IFNULL(SAIDA, '')")
                                                            : QStringLiteral("IFNULL(ENTRADA, '')");
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT rowid, REFERENCIA, %1, %2 FROM SAI WHERE CODIGO = ? AND IFNULL(B24, '') > '' "
                             "ORDER BY rowid")
                  .arg(marca, colunasTamanhos()));
    q.addBindValue(pedido);
    if (!q.exec())
        return std::nullopt;
    QList<LinhaAntiga> l;
    while (q.next()) {
        LinhaAntiga p;
        p.linha = q.value(0).toLongLong();
        p.referencia = q.value(1).toString();
        p.marca = q.value(2).toString();
        for (int n = 0; n < NumeroTamanhos; ++n)
            p.aberto[n] = q.value(3 + n).toDouble();
        l.append(p);
    }
    // What postings kept already took of each line is not open.
    QSqlQuery j(db);
    j.prepare(
        QStringLiteral("SELECT LINHA, %1 FROM LANCAPEDIDO WHERE PEDIDO = ? AND ARQUIVO = ?").arg(colunasTamanhos()));
    j.addBindValue(pedido);
    j.addBindValue(arquivo);
    if (!j.exec())
        return std::nullopt;
    while (j.next())
        for (LinhaAntiga& p : l)
            if (p.linha == j.value(0).toLongLong())
                for (int n = 0; n < NumeroTamanhos; ++n)
                    p.aberto[n] -= j.value(1 + n).toDouble();
    return l;
}

// A size as the order names it (the grid's names it kept), by its place where it kept none.
QString nomeTamanhoDoPedido(QSqlDatabase& db, const QString& pedido, int n)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT A%1 FROM SAI WHERE CODIGO = ? AND IFNULL(B24, '') > '' LIMIT 1").arg(n + 1));
    q.addBindValue(pedido);
    if (q.exec() && q.next() && !q.value(0).toString().trimmed().isEmpty())
        return q.value(0).toString().trimmed();
    return QString::number(n + 1);
}

// One line of a movement posted from an order, on its way to the order's lines.
struct LinhaLancada
{
    QString arquivo;
    QString movimento;
    int ordem = 0;
    QString pedido;
    QString referencia;
    std::array<double, NumeroTamanhos> resta{};
};

// Posts what the movement's line still holds onto one order line, as much of it as the line has open; false
// when the posting cannot be written.
bool lancaNaLinha(QSqlQuery& ins, LinhaLancada& m, LinhaAntiga& p)
{
    std::array<double, NumeroTamanhos> toma{};
    double soma = 0;
    for (int n = 0; n < NumeroTamanhos; ++n) {
        toma[n] = std::max(0.0, std::min(m.resta[n], p.aberto[n]));
        m.resta[n] -= toma[n];
        p.aberto[n] -= toma[n];
        soma += toma[n];
    }
    if (soma <= 0)
        return true;
    ins.bindValue(0, p.linha);
    ins.bindValue(1, m.pedido);
    ins.bindValue(2, m.arquivo);
    ins.bindValue(3, m.movimento);
    ins.bindValue(4, m.ordem);
    ins.bindValue(5, p.referencia);
    ins.bindValue(6, soma);
    for (int n = 0; n < NumeroTamanhos; ++n)
        ins.bindValue(7 + n, toma[n]);
    return ins.exec();
}

// The statement lancaNaLinha writes a posting with.
bool preparaLancamento(QSqlQuery& ins)
{
    return ins.prepare(QStringLiteral("INSERT INTO LANCAPEDIDO (LINHA, PEDIDO, ARQUIVO, MOVIMENTO, ORDEM, REFERENCIA, "
                                      "QTDA, %1) VALUES (?, ?, ?, ?, ?, ?, ?%2)")
                           .arg(colunasTamanhos(), QStringLiteral(", ?").repeated(NumeroTamanhos)));
}

// Tells the clerk (AVISOPEDIDOS) of the pieces of a movement's line that found no line of its order to post on.
bool avisaNaoLancado(QSqlDatabase& db, const LinhaLancada& m)
{
    QStringList pecas;
    for (int n = 0; n < NumeroTamanhos; ++n)
        if (m.resta[n] > 0)
            pecas << nomeTamanhoDoPedido(db, m.pedido, n) + QLatin1Char(' ') + QString::number(m.resta[n], 'g', 15);
    const bool saida = m.arquivo == QLatin1String("SAI");
    const QString texto =
        QStringLiteral("O pedido %1: %2 %3 %5 %4 (%6) na sua linha %7, e nenhuma linha %4 do pedido tem essas peças "
                       "em aberto. Confira o pedido antes de entregá-lo: essas peças não ficaram lançadas nele.")
            .arg(m.pedido, saida ? QStringLiteral("a saída") : QStringLiteral("a entrada"), m.movimento, m.referencia,
                 saida ? QStringLiteral("entregou") : QStringLiteral("recebeu"), pecas.join(QLatin1String(", ")))
            .arg(m.ordem);
    QSqlQuery a(db);
    a.prepare(QStringLiteral("INSERT INTO AVISOPEDIDOS (PEDIDO, TEXTO) VALUES (?, ?)"));
    a.addBindValue(m.pedido);
    a.addBindValue(texto);
    return a.exec();
}

// The movements of a file that have postings already; no value when they cannot be read.
std::optional<QSet<QString>> movimentosLancados(QSqlDatabase& db, const QString& arquivo)
{
    QSqlQuery l(db);
    l.prepare(QStringLiteral("SELECT DISTINCT MOVIMENTO FROM LANCAPEDIDO WHERE ARQUIVO = ?"));
    l.addBindValue(arquivo);
    if (!l.exec())
        return std::nullopt;
    QSet<QString> r;
    while (l.next())
        r.insert(l.value(0).toString());
    return r;
}

// Posts a line of a movement onto the lines of its order of its reference: the lines the movement marked (all of
// them when it marked none), then, when it marked some, the lines no movement marked; what fits none of them is
// listed for the clerk when it is of the order's goods. False when a posting or a notice cannot be written.
bool lancaNoPedido(QSqlDatabase& db, QSqlQuery& ins, LinhaLancada& m, QList<LinhaAntiga>& doPedido)
{
    const bool marcou =
        std::any_of(doPedido.cbegin(), doPedido.cend(), [&m](const LinhaAntiga& p) { return p.marca == m.movimento; });
    for (LinhaAntiga& p : doPedido)
        if (p.referencia == m.referencia && (!marcou || p.marca == m.movimento) && !lancaNaLinha(ins, m, p))
            return false;
    if (marcou)
        for (LinhaAntiga& p : doPedido)
            if (p.referencia == m.referencia && p.marca.isEmpty() && !lancaNaLinha(ins, m, p))
                return false;
    const bool sobrou = std::any_of(m.resta.cbegin(), m.resta.cend(), [](double x) { return x > 0; });
    const bool daReferencia = std::any_of(doPedido.cbegin(), doPedido.cend(),
                                          [&m](const LinhaAntiga& p) { return p.referencia == m.referencia; });
    return !sobrou || !(marcou || daReferencia) || avisaNaoLancado(db, m);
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
    // posts only its own pieces. What a movement that marked lines holds beyond them goes to the order's lines
    // of its reference that no movement marked (a delivered line the clerk typed again lost its mark); what is
    // left even then is listed for the clerk, never dropped.
    QSqlQuery c(db);
    if (!c.exec(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('SAI') WHERE name IN ('SAIDA', 'ENTRADA')")) ||
        !c.next())
        return false;
    const bool comMarcas = c.value(0).toInt() == 2;
    const QString xs = colunasTamanhos();
    // The order's lines with what is still open of them in each file, read once per order and file.
    QHash<QString, QList<LinhaAntiga>> pedidos;
    const auto linhasDoPedido = [&](const QString& arquivo, const QString& pedido) -> QList<LinhaAntiga>* {
        const QString chave = arquivo + QLatin1Char(' ') + pedido;
        auto it = pedidos.find(chave);
        if (it != pedidos.end())
            return &it.value();
        const auto lidas = leLinhasAntigas(db, arquivo, pedido, comMarcas);
        return lidas ? &pedidos.insert(chave, *lidas).value() : nullptr;
    };
    QSqlQuery ins(db);
    if (!preparaLancamento(ins))
        return false;
    for (const QString& arquivo : {QStringLiteral("SAI"), QStringLiteral("ENTRA")}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The exits posted from an order, never the orders themselves; in number order, the earlier posting first.
        // A movement that has postings already keeps them: a store loaded back from its SQL text has lost its
        // version, and this step runs again over it.
        const auto lancados = movimentosLancados(db, arquivo);
        if (!lancados)
            return false;
        if (!q.exec(
                QStringLiteral("SELECT CODIGO, PEDIDO, REFERENCIA, %1 FROM %2 WHERE PEDIDO > ''%3 "
                               "ORDER BY CODIGO, rowid")
                    .arg(xs, arquivo,
                         arquivo == QLatin1String("SAI") ? QStringLiteral(" AND IFNULL(B24, '') = ''") : QString())))
            return false;
        LinhaLancada m;
        m.arquivo = arquivo;
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            if (lancados->contains(codigo))
                continue;
            m.ordem = codigo == m.movimento ? m.ordem + 1 : 1;
            m.movimento = codigo;
            m.pedido = q.value(1).toString();
            m.referencia = q.value(2).toString();
            for (int n = 0; n < NumeroTamanhos; ++n)
                m.resta[n] = q.value(3 + n).toDouble();
            QList<LinhaAntiga>* doPedido = linhasDoPedido(arquivo, m.pedido);
            if (!doPedido)
                return false;
            if (!lancaNoPedido(db, ins, m, *doPedido))
                return false;
        }
    }
    return true;
}

namespace {

// The orders a posting of which stands on no line of the order of its reference, or on a line that holds less than
// was posted on it in its file; no value when they cannot be read. Read over the lines' row numbers.
std::optional<QStringList> pedidosForaDasLinhas(QSqlDatabase& db)
{
    QStringList acima;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        acima << QStringLiteral("TOTAL(l.X%1) > MAX(IFNULL(s.X%1, 0))").arg(n);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT l.PEDIDO FROM LANCAPEDIDO l LEFT JOIN SAI s ON s.rowid = l.LINHA AND "
                               "s.CODIGO = l.PEDIDO AND IFNULL(s.B24, '') > '' AND s.REFERENCIA = l.REFERENCIA "
                               "WHERE s.rowid IS NULL UNION SELECT l.PEDIDO FROM LANCAPEDIDO l JOIN SAI s ON "
                               "s.rowid = l.LINHA GROUP BY l.LINHA, l.ARQUIVO HAVING %1 ORDER BY 1")
                    .arg(acima.join(QLatin1String(" OR ")))))
        return std::nullopt;
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Places the postings of each order that lost its lines again on the order's lines of their reference, each as
// much as a line has open in its file, in the order the movements and their lines were made; what fits no line is
// named for the clerk.
bool reassentaLancamentos(QSqlDatabase& db)
{
    const auto pedidos = pedidosForaDasLinhas(db);
    if (!pedidos)
        return false;
    QSqlQuery ins(db);
    if (!pedidos->isEmpty() && !preparaLancamento(ins))
        return false;
    for (const QString& pedido : *pedidos) {
        QList<LinhaLancada> lancadas;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT ARQUIVO, MOVIMENTO, ORDEM, REFERENCIA, %1 FROM LANCAPEDIDO WHERE "
                                     "PEDIDO = ? ORDER BY ARQUIVO, MOVIMENTO, ORDEM")
                          .arg(colunasTamanhos()));
            q.addBindValue(pedido);
            if (!q.exec())
                return false;
            while (q.next()) {
                LinhaLancada m;
                m.arquivo = q.value(0).toString();
                m.movimento = q.value(1).toString();
                m.ordem = q.value(2).toInt();
                m.pedido = pedido;
                m.referencia = q.value(3).toString();
                for (int n = 0; n < NumeroTamanhos; ++n)
                    m.resta[n] = q.value(4 + n).toDouble();
                lancadas.append(m);
            }
        }
        QSqlQuery apaga(db);
        apaga.prepare(QStringLiteral("DELETE FROM LANCAPEDIDO WHERE PEDIDO = ?"));
        apaga.addBindValue(pedido);
        if (!apaga.exec())
            return false;
        QHash<QString, QList<LinhaAntiga>> linhas;
        for (LinhaLancada& m : lancadas) {
            auto it = linhas.find(m.arquivo);
            if (it == linhas.end()) {
                const auto lidas = leLinhasAntigas(db, m.arquivo, pedido, false);
                if (!lidas)
                    return false;
                it = linhas.insert(m.arquivo, *lidas);
            }
            for (LinhaAntiga& p : *it)
                if (p.referencia == m.referencia && !lancaNaLinha(ins, m, p))
                    return false;
            if (std::any_of(m.resta.cbegin(), m.resta.cend(), [](double x) { return x > 0; }) &&
                !avisaNaoLancado(db, m))
                return false;
        }
    }
    return true;
}

// A movement's line a posting came from, by its file, number and place.
struct LinhaDoMovimento
{
    QString referencia;
    std::array<double, NumeroTamanhos> pecas{};
};

// The postings of one line of a movement, and what each holds above the line.
struct Excesso
{
    QString arquivo;
    QString movimento;
    int ordem = 0;
    QString pedido;
    QString referencia;
    std::optional<LinhaDoMovimento> linha;
    QList<qint64> lancamentos; // the postings' row numbers, the last order line first
    QList<std::array<double, NumeroTamanhos>> pecas;
    std::array<double, NumeroTamanhos> acima{};
};

// Every line of a movement that has postings above it, per size; no value when the files cannot be read.
std::optional<QList<Excesso>> lancamentosAcimaDasLinhas(QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT rowid, ARQUIVO, MOVIMENTO, ORDEM, PEDIDO, REFERENCIA, %1 FROM LANCAPEDIDO "
                               "ORDER BY ARQUIVO, MOVIMENTO, ORDEM, LINHA DESC, rowid DESC")
                    .arg(colunasTamanhos())))
        return std::nullopt;
    QList<Excesso> grupos;
    while (q.next()) {
        const QString arquivo = q.value(1).toString();
        const QString movimento = q.value(2).toString();
        const int ordem = q.value(3).toInt();
        if (grupos.isEmpty() || grupos.constLast().arquivo != arquivo || grupos.constLast().movimento != movimento ||
            grupos.constLast().ordem != ordem)
            grupos.append({arquivo, movimento, ordem, q.value(4).toString(), q.value(5).toString(), {}, {}, {}, {}});
        Excesso& e = grupos.last();
        std::array<double, NumeroTamanhos> x{};
        for (int n = 0; n < NumeroTamanhos; ++n)
            x[n] = q.value(6 + n).toDouble();
        e.lancamentos.append(q.value(0).toLongLong());
        e.pecas.append(x);
    }
    q.finish();
    QHash<QString, QList<LinhaDoMovimento>> movimentos;
    QList<Excesso> r;
    for (Excesso& e : grupos) {
        const QString chave = e.arquivo + QLatin1Char(' ') + e.movimento;
        auto it = movimentos.find(chave);
        if (it == movimentos.end()) {
            QSqlQuery l(db);
            l.prepare(
                QStringLiteral("SELECT REFERENCIA, %1 FROM %2 WHERE CODIGO = ?%3 ORDER BY rowid")
                    .arg(colunasTamanhos(),
                         e.arquivo == QLatin1String("SAI") ? QStringLiteral("SAI") : QStringLiteral("ENTRA"),
                         e.arquivo == QLatin1String("SAI") ? QStringLiteral(" AND IFNULL(B24, '') = ''") : QString()));
            l.addBindValue(e.movimento);
            if (!l.exec())
                return std::nullopt;
            QList<LinhaDoMovimento> linhas;
            while (l.next()) {
                LinhaDoMovimento d;
                d.referencia = l.value(0).toString();
                for (int n = 0; n < NumeroTamanhos; ++n)
                    d.pecas[n] = l.value(1 + n).toDouble();
                linhas.append(d);
            }
            it = movimentos.insert(chave, linhas);
        }
        if (e.ordem >= 1 && e.ordem <= it->size() && it->at(e.ordem - 1).referencia == e.referencia)
            e.linha = it->at(e.ordem - 1);
        bool acima = false;
        for (int n = 0; n < NumeroTamanhos; ++n) {
            double soma = 0;
            for (const auto& x : std::as_const(e.pecas))
                soma += x[n];
            e.acima[n] = std::max(0.0, soma - (e.linha ? e.linha->pecas[n] : 0.0));
            acima = acima || e.acima[n] > 0;
        }
        if (acima)
            r.append(e);
    }
    return r;
}

// Tells the clerk of the pieces cut from the postings of a movement's line.
bool avisaCorte(QSqlDatabase& db, const Excesso& e)
{
    const auto pecas = [&](const std::array<double, NumeroTamanhos>& x) {
        QStringList r;
        for (int n = 0; n < NumeroTamanhos; ++n)
            if (x[n] > 0)
                r << nomeTamanhoDoPedido(db, e.pedido, n) + QLatin1Char(' ') + QString::number(x[n], 'g', 15);
        return r.isEmpty() ? QStringLiteral("nenhuma peça") : r.join(QLatin1String(", "));
    };
    const bool saida = e.arquivo == QLatin1String("SAI");
    const QString movimento = (saida ? QStringLiteral("a saída ") : QStringLiteral("a entrada ")) + e.movimento;
    const QString tem =
        e.linha ? QStringLiteral("tem %1 (%2) na sua linha %3").arg(e.referencia, pecas(e.linha->pecas)).arg(e.ordem)
                : QStringLiteral("não tem mais %1 na sua linha %2").arg(e.referencia).arg(e.ordem);
    const QString texto =
        QStringLiteral("O pedido %1: %2 %3, menos do que estava lançado dela no pedido. O lançamento ficou com o que "
                       "%4 tem, e %5 voltou a ficar em aberto no pedido. Confira o pedido antes de entregá-lo.")
            .arg(e.pedido, movimento, tem, saida ? QStringLiteral("a saída") : QStringLiteral("a entrada"),
                 pecas(e.acima));
    QSqlQuery a(db);
    a.prepare(QStringLiteral("INSERT INTO AVISOPEDIDOS (PEDIDO, TEXTO) VALUES (?, ?)"));
    a.addBindValue(e.pedido);
    a.addBindValue(texto);
    return a.exec();
}

} // namespace

bool limitaLancamentosAsLinhas(QSqlDatabase& db)
{
    const auto acima = lancamentosAcimaDasLinhas(db);
    if (!acima)
        return false;
    QStringList xs;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        xs << QStringLiteral("X%1 = ?").arg(n);
    for (const Excesso& e : *acima) {
        // The cut comes off the postings on the order's last lines first.
        std::array<double, NumeroTamanhos> corta = e.acima;
        for (int k = 0; k < e.lancamentos.size(); ++k) {
            std::array<double, NumeroTamanhos> x = e.pecas.at(k);
            double soma = 0;
            for (int n = 0; n < NumeroTamanhos; ++n) {
                const double tira = std::min(corta[n], x[n]);
                x[n] -= tira;
                corta[n] -= tira;
                soma += x[n];
            }
            QSqlQuery u(db);
            if (soma <= 0) {
                u.prepare(QStringLiteral("DELETE FROM LANCAPEDIDO WHERE rowid = ?"));
            } else {
                u.prepare(QStringLiteral("UPDATE LANCAPEDIDO SET %1, QTDA = ? WHERE rowid = ?")
                              .arg(xs.join(QLatin1String(", "))));
                for (int n = 0; n < NumeroTamanhos; ++n)
                    u.addBindValue(x[n]);
                u.addBindValue(soma);
            }
            u.addBindValue(e.lancamentos.at(k));
            if (!u.exec())
                return false;
        }
        if (!avisaCorte(db, e))
            return false;
    }
    // The proof, read again from the store as it stands now.
    const auto depois = lancamentosAcimaDasLinhas(db);
    if (!depois || !depois->isEmpty()) {
        qWarning() << "postings above their movement's line after the update step:" << (depois ? depois->size() : -1);
        return false;
    }
    return true;
}

bool daIdAsLinhasDosPedidos(QSqlDatabase& db)
{
    // An order's line is pointed at by its postings: it gets an id of its own, its row's number until now, so
    // every posting stays on its line; the postings declare what they point at.
    const auto definicao = [](const QString& nome) {
        const QList<DefTabela> tabelas = estoque();
        return *std::find_if(tabelas.cbegin(), tabelas.cend(), [&nome](const DefTabela& t) { return t.nome == nome; });
    };
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM pragma_table_info('SAI') WHERE name = 'LINHA'), "
                               "(SELECT COUNT(*) FROM pragma_foreign_key_list('LANCAPEDIDO'))")) ||
        !q.next())
        return false;
    const bool temId = q.value(0).toInt() > 0;
    const bool temReferencia = q.value(1).toInt() > 0;
    q.finish();
    // The postings stand on the lines' row numbers until the lines get ids: a store loaded back from its SQL text
    // has its rows numbered anew, and postings that no longer fall on lines of their order are placed again.
    return (temId || (reassentaLancamentos(db) && refazTabela(db, definicao(QStringLiteral("SAI"))))) &&
           (temReferencia || refazTabela(db, definicao(QStringLiteral("LANCAPEDIDO"))));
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
    // pieces of a line of the order. LINHA is the order line's id in SAI (an order keeps its rows when it is
    // saved again, so the id is the line's lasting identity), PEDIDO the order, ARQUIVO the movement's file
    // (SAI for the exit that delivered, ENTRA for the entry that received the goods), MOVIMENTO its number and
    // ORDEM the place of its line (from 1); REFERENCIA, X1..X50 and QTDA are the pieces per size it took, never
    // more than the order's line holds. Written and deleted with the movement, in its transaction. The stock
    // gives back what the exits delivered (the order's rows count as gone from their save): an order reserves
    // what its lines hold less what was delivered of them.
    DefTabela lancados{
        QStringLiteral("LANCAPEDIDO"),
        {{QStringLiteral("LINHA"), Tipo::referencia(QStringLiteral("SAI (LINHA)"))},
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
