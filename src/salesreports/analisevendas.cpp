#include "salesreports/analisevendas.h"

#include "common/banco.h"
#include "common/procedimentos.h"
#include "products/consultaproduto.h"
#include "salesreports/leitura.h"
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
    const QVariantList limites = ::tavra::periodo(de, ate);

    // The summary: the pieces of each product code, price, reference and size, in that order.
    QSqlQuery q = leituraSequencial(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2 FROM VENDA"
                                                   " WHERE DATA BETWEEN ? AND ? GROUP BY V1, V3, REFERENCIA, V2"
                                                   " ORDER BY V1, V3, REFERENCIA, V2"),
                                    limites);
    if (!q.isActive())
        return std::nullopt;
    struct Posicao
    {
        double quantidade = 0;
        QString produto;
    };
    // The groups come in order of code: the first group of a reference is its first code sold.
    QHash<QString, Posicao> ranking;
    Resultado r;
    while (q.next()) {
        const double quantidade = q.value(0).toDouble();
        const QString produto = Banco::texto(q.value(1));
        const Money venda = Money::fromDb(q.value(2));
        const QString referencia = Banco::texto(q.value(3));

        Posicao& p = ranking[referencia];
        if (p.produto.isEmpty())
            p.produto = produto;
        p.quantidade += quantidade;

        const auto c = custo->constFind(referencia);
        if (c == custo->cend())
            continue;
        r.resumo.append(
            resumo(quantidade, referencia, produto + QLatin1Char('-') + Banco::texto(q.value(4)), *c, venda));
        r.totalCusto += r.resumo.last().totalCusto;
        r.vendasSemDesconto += r.resumo.last().totalVenda;
    }

    // Every item of a sale repeats the total the sale was closed at: one total per sale.
    const QVariant vendas = Banco::valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM (SELECT VALOR FROM VENDA"
                                                        " WHERE DATA BETWEEN ? AND ? GROUP BY DATA, CODIGO, VALOR)"),
                                         limites);
    if (!vendas.isValid())
        return std::nullopt;
    r.vendasComDesconto = Money::fromDb(vendas);

    // By pieces sold, counted as numbers, then by reference.
    r.ranking.reserve(ranking.size());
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
    QSqlQuery insere(Banco::db());
    if (!insere.prepare(QStringLiteral("INSERT INTO TMPK (A1, A2, A3) VALUES (?, ?, ?)")))
        return std::nullopt;
    for (const LinhaRanking& l : r.ranking) {
        insere.bindValue(0, textoQuantidade(l.quantidade).rightJustified(5, QLatin1Char('0')));
        insere.bindValue(1, l.referencia);
        insere.bindValue(2, l.produto);
        if (!insere.exec())
            return std::nullopt;
    }
    if (!t.confirma())
        return std::nullopt;
    return r;
}

std::optional<QList<LinhaDetalhe>> AnaliseVendas::detalhe(const QDate& de, const QDate& ate)
{
    QSqlQuery q =
        leituraSequencial(QStringLiteral("SELECT QTDA, CODIGO, V1, V3, VENDEDOR, DATA, NOME, PAGAMENTO FROM VENDA"
                                         " WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid"),
                          ::tavra::periodo(de, ate));
    if (!q.isActive())
        return std::nullopt;
    QList<LinhaDetalhe> r;
    DiasLidos dias;
    while (q.next()) {
        LinhaDetalhe d;
        d.quantidade = q.value(0).toDouble();
        d.venda = Banco::texto(q.value(1));
        d.produto = Banco::texto(q.value(2));
        d.valor = linha(d.quantidade, Money::fromDb(q.value(3)));
        d.vendedor = Banco::texto(q.value(4));
        d.data = dias.dia(q.value(5));
        d.cliente = Banco::texto(q.value(6));
        d.pagamento = Banco::texto(q.value(7));
        r.append(d);
    }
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
    QSqlQuery q = leituraSequencial(
        QStringLiteral("SELECT SUM(QTDA), V3, CODIGO FROM VENDA"
                       " WHERE DATA BETWEEN ? AND ? AND REFERENCIA = ?"
                       " GROUP BY V1, V3, REFERENCIA, V2, CODIGO ORDER BY V1, V3, REFERENCIA, V2, CODIGO"),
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
    QSqlQuery q = leituraSequencial(QStringLiteral("SELECT SUM(QTDA), V1, V3, V2, REFERENCIA, VENDEDOR FROM VENDA"
                                                   " WHERE DATA BETWEEN ? AND ?"
                                                   " GROUP BY REFERENCIA, V1, V2, V3, VENDEDOR"
                                                   " ORDER BY REFERENCIA, V1, V2, V3, VENDEDOR"),
                                    ::tavra::periodo(de, ate));
    if (!q.isActive())
        return std::nullopt;
    const QString inicio = de.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = ate.toString(QStringLiteral("dd/MM/yyyy"));
    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM Rela14")))
        return std::nullopt;
    QSqlQuery insere(Banco::db());
    if (!insere.prepare(QStringLiteral("INSERT INTO Rela14 (CODIGO, NOME, VALOR, EMPE, DI, DF, A1, A2, A3, A4, A5)"
                                       " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return std::nullopt;
    int linhas = 0;
    Money soma;
    while (q.next()) {
        const QString referencia = Banco::texto(q.value(4));
        const auto c = custo->constFind(referencia);
        if (c == custo->cend())
            continue;
        const LinhaResumo l = resumo(q.value(0).toDouble(), referencia, {}, *c, Money::fromDb(q.value(2)));
        const QVariantList valores{referencia,
                                   Banco::texto(q.value(1)) + QLatin1Char('-') + Banco::texto(q.value(3)),
                                   l.quantidade,
                                   Banco::texto(q.value(5)),
                                   inicio,
                                   fim,
                                   l.custo.toDb(),
                                   l.totalCusto.toDb(),
                                   l.venda.toDb(),
                                   l.totalVenda.toDb(),
                                   textoSimples(l.resultado())};
        for (int i = 0; i < valores.size(); ++i)
            insere.bindValue(i, valores.at(i));
        if (!insere.exec())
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
