#include "salesreports/analisevendas.h"

#include "common/banco.h"
#include "common/procedimentos.h"
#include "products/consultaproduto.h"
#include "stockquery/saldoestoque.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace tavra {

namespace {

// The unit cost of every reference of the register, read at once: an analysis of a year meets thousands.
std::optional<QHash<QString, Money>> custos()
{
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT GR, CUSTO FROM (%1)").arg(ConsultaProduto::sqlReferenciasParaListas()));
    if (!q.isActive())
        return std::nullopt;
    QHash<QString, Money> r;
    while (q.next()) {
        const QString referencia = Banco::texto(q.value(0));
        if (!r.contains(referencia))
            r.insert(referencia, Money::fromDb(q.value(1)));
    }
    return r;
}

// An amount as plain decimal text: decimal comma, no thousands separator, no trailing zeros ("12,5", "10").
QString textoSimples(const Money& valor)
{
    QString t = valor.roundedToCentavos().toPlainString();
    while (t.endsWith(QLatin1Char('0')) && t.contains(QLatin1Char(',')))
        t.chop(1);
    if (t.endsWith(QLatin1Char(',')))
        t.chop(1);
    return t;
}

Money linha(double quantidade, const Money& unitario)
{
    return unitario.times(quantidade).roundedToCentavos();
}

LinhaResumo resumo(double quantidade, const QString& referencia, const QString& produto, const Money& custo,
                   const Money& venda)
{
    LinhaResumo l;
    l.quantidade = quantidade;
    l.referencia = referencia;
    l.produto = produto;
    l.custo = custo;
    l.totalCusto = linha(quantidade, custo);
    l.venda = venda;
    l.totalVenda = linha(quantidade, venda);
    return l;
}

QVariantList periodo(const QDate& de, const QDate& ate)
{
    return {de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
}

} // namespace

QString AnaliseVendas::textoQuantidade(double quantidade)
{
    return textoSaldo(quantidade);
}

QDate AnaliseVendas::dataDigitada(const QString& digitos, const QDate& senao)
{
    const QDate d = digitos.size() == 8 ? DataSQL(digitos) : QDate();
    return d.isValid() ? d : senao;
}

std::optional<AnaliseVendas::Resultado> AnaliseVendas::periodo(const QDate& de, const QDate& ate)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;

    // One pass over the period's items gives all four views: reading the rows once costs less than grouping
    // them four times.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT QTDA, CODIGO, V1, V2, V3, VALOR, REFERENCIA, VENDEDOR, DATA,"
                                            " NOME, PAGAMENTO FROM VENDA WHERE DATA BETWEEN ? AND ?"
                                            " ORDER BY DATA, rowid"),
                             ::tavra::periodo(de, ate));
    if (!q.isActive())
        return std::nullopt;

    struct Grupo
    {
        QString produto, tamanho, referencia;
        Money venda;
        double quantidade = 0;
    };
    struct Posicao
    {
        double quantidade = 0;
        QString produto;
        Money venda;
    };
    QHash<QString, Grupo> grupos;
    QHash<QString, Posicao> ranking;
    QHash<QString, Money> vendas; // sale -> the total it was closed at
    Resultado r;
    while (q.next()) {
        LinhaDetalhe d;
        d.quantidade = q.value(0).toDouble();
        d.venda = Banco::texto(q.value(1));
        d.produto = Banco::texto(q.value(2));
        const QString tamanho = Banco::texto(q.value(3));
        const Money unitario = Money::fromDb(q.value(4));
        const Money total = Money::fromDb(q.value(5));
        const QString referencia = Banco::texto(q.value(6));
        d.valor = linha(d.quantidade, unitario);
        d.vendedor = Banco::texto(q.value(7));
        d.data = QDate::fromString(Banco::texto(q.value(8)), Qt::ISODate);
        d.cliente = Banco::texto(q.value(9));
        d.pagamento = Banco::texto(q.value(10));

        // Every item of a sale repeats the sale's figures: one total per sale.
        vendas.insert(d.venda + QLatin1Char('\x1f') + QString::number(total.raw()) + QLatin1Char('\x1f') +
                          d.data.toString(Qt::ISODate) + QLatin1Char('\x1f') + d.cliente + QLatin1Char('\x1f') +
                          d.vendedor + QLatin1Char('\x1f') + d.pagamento,
                      total);

        const QString chave = d.produto + QLatin1Char('\x1f') + QString::number(unitario.raw()) + QLatin1Char('\x1f') +
                              referencia + QLatin1Char('\x1f') + tamanho;
        Grupo& g = grupos[chave];
        if (g.quantidade == 0 && g.produto.isEmpty()) {
            g.produto = d.produto;
            g.tamanho = tamanho;
            g.referencia = referencia;
            g.venda = unitario;
        }
        g.quantidade += d.quantidade;

        // A reference ranks with the pieces of all its sizes and prices, shown under its first code.
        Posicao& p = ranking[referencia];
        if (p.produto.isEmpty() || d.produto < p.produto || (d.produto == p.produto && unitario < p.venda)) {
            p.produto = d.produto;
            p.venda = unitario;
        }
        p.quantidade += d.quantidade;

        r.detalhe.append(d);
    }

    QList<Grupo> ordem = grupos.values();
    std::sort(ordem.begin(), ordem.end(), [](const Grupo& a, const Grupo& b) {
        if (a.produto != b.produto)
            return a.produto < b.produto;
        if (a.venda != b.venda)
            return a.venda < b.venda;
        if (a.referencia != b.referencia)
            return a.referencia < b.referencia;
        return a.tamanho < b.tamanho;
    });
    for (const Grupo& g : ordem) {
        const auto c = custo->constFind(g.referencia);
        if (c == custo->cend())
            continue;
        r.resumo.append(resumo(g.quantidade, g.referencia, g.produto + QLatin1Char('-') + g.tamanho, *c, g.venda));
        r.totalCusto += r.resumo.last().totalCusto;
        r.vendasSemDesconto += r.resumo.last().totalVenda;
    }
    for (const Money& v : vendas)
        r.vendasComDesconto += v;

    for (auto it = ranking.cbegin(); it != ranking.cend(); ++it)
        r.ranking.append({it->quantidade, it.key(), it->produto});
    std::sort(r.ranking.begin(), r.ranking.end(), [](const LinhaRanking& a, const LinhaRanking& b) {
        if (a.quantidade != b.quantidade)
            return a.quantidade > b.quantidade;
        return a.referencia < b.referencia;
    });

    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM TMPK")))
        return std::nullopt;
    for (const LinhaRanking& l : r.ranking) {
        const QString quantidade = textoQuantidade(l.quantidade);
        if (!Banco::insere(QStringLiteral("TMPK"),
                           {{QStringLiteral("A1"), quantidade.rightJustified(5, QLatin1Char('0'))},
                            {QStringLiteral("A2"), l.referencia},
                            {QStringLiteral("A3"), l.produto}}))
            return std::nullopt;
    }
    if (!t.confirma())
        return std::nullopt;
    return r;
}

std::optional<AnaliseVendas::Resultado> AnaliseVendas::referencia(const QDate& de, const QDate& ate,
                                                                  const QString& referencia)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;
    QVariantList valores = ::tavra::periodo(de, ate);
    valores << referencia;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT SUM(QTDA), V3, CODIGO FROM VENDA"
                                            " WHERE DATA BETWEEN ? AND ? AND REFERENCIA = ?"
                                            " GROUP BY V1, V3, REFERENCIA, V2, CODIGO ORDER BY V1, V3, V2, CODIGO"),
                             valores);
    if (!q.isActive())
        return std::nullopt;
    Resultado r;
    // A reference that is not in the register has no cost: its sales are not summed against one.
    const auto c = custo->constFind(referencia);
    if (c == custo->cend())
        return r;
    while (q.next()) {
        r.resumo.append(resumo(q.value(0).toDouble(), referencia,
                               QStringLiteral("Nr. Venda: ") + Banco::texto(q.value(2)), *c,
                               Money::fromDb(q.value(1))));
        r.totalCusto += r.resumo.last().totalCusto;
        r.vendasSemDesconto += r.resumo.last().totalVenda;
    }
    return r;
}

std::optional<int> AnaliseVendas::preencheImpressao(const QDate& de, const QDate& ate, Money* resultado)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT SUM(QTDA), V1, V3, V2, REFERENCIA, VENDEDOR FROM VENDA"
                                            " WHERE DATA BETWEEN ? AND ?"
                                            " GROUP BY V1, V2, REFERENCIA, V3, VENDEDOR"
                                            " ORDER BY REFERENCIA, V1, V2, V3, VENDEDOR"),
                             ::tavra::periodo(de, ate));
    if (!q.isActive())
        return std::nullopt;
    const QString inicio = de.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = ate.toString(QStringLiteral("dd/MM/yyyy"));
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM Rela14")))
        return std::nullopt;
    int linhas = 0;
    Money soma;
    while (q.next()) {
        const QString referencia = Banco::texto(q.value(4));
        const auto c = custo->constFind(referencia);
        if (c == custo->cend())
            continue;
        const LinhaResumo l = resumo(q.value(0).toDouble(), referencia, {}, *c, Money::fromDb(q.value(2)));
        if (!Banco::insere(
                QStringLiteral("Rela14"),
                {{QStringLiteral("CODIGO"), referencia},
                 {QStringLiteral("NOME"), Banco::texto(q.value(1)) + QLatin1Char('-') + Banco::texto(q.value(3))},
                 {QStringLiteral("VALOR"), l.quantidade},
                 {QStringLiteral("EMPE"), Banco::texto(q.value(5))},
                 {QStringLiteral("DI"), inicio},
                 {QStringLiteral("DF"), fim},
                 {QStringLiteral("A1"), l.custo.toDb()},
                 {QStringLiteral("A2"), l.totalCusto.toDb()},
                 {QStringLiteral("A3"), l.venda.toDb()},
                 {QStringLiteral("A4"), l.totalVenda.toDb()},
                 {QStringLiteral("A5"), textoSimples(l.resultado())}}))
            return std::nullopt;
        soma += l.resultado();
        ++linhas;
    }
    if (!t.confirma())
        return std::nullopt;
    if (resultado)
        *resultado = soma;
    return linhas;
}

} // namespace tavra
