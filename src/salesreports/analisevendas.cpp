#include "salesreports/analisevendas.h"

#include "common/banco.h"
#include "common/procedimentos.h"
#include "common/tabelatrabalho.h"
#include "products/consultaproduto.h"
#include "sales/itensperiodo.h"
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

std::optional<AnaliseVendas::Analise> AnaliseVendas::periodo(const QDate& de, const QDate& ate)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;

    // The summary: the pieces of each product code, price, reference and size, in that order.
    struct Posicao
    {
        double quantidade = 0;
        QString produto;
    };
    // The groups come in order of code: the first group of a reference is its first code sold.
    QHash<QString, Posicao> ranking;
    Analise r;
    // A product's code begins with its reference, so the groups of one reference mostly come one after the
    // other: its place in the ranking and its cost are looked up when the reference changes (looking them up
    // for every group took a fifth of the time of reading the groups).
    QString referencia;
    Posicao* p = nullptr;
    QHash<QString, Money>::const_iterator c;
    const bool lidos = ItensPeriodo::porProduto(de, ate, [&](const ItensPeriodo::Grupo& g) {
        if (!p || g.referencia != referencia) {
            referencia = g.referencia;
            p = &ranking[referencia];
            c = custo->constFind(referencia);
        }
        if (p->produto.isEmpty())
            p->produto = g.produto;
        p->quantidade += g.quantidade;

        if (c == custo->cend())
            return true;
        r.resumo.append(resumo(g.quantidade, g.referencia, g.produto + QLatin1Char('-') + g.tamanho, *c, g.unitario));
        r.totalCusto += r.resumo.last().totalCusto;
        r.vendasSemDesconto += r.resumo.last().totalVenda;
        return true;
    });
    if (!lidos)
        return std::nullopt;

    const std::optional<Money> vendas = ItensPeriodo::totalFechado(de, ate);
    if (!vendas)
        return std::nullopt;
    r.vendasComDesconto = *vendas;

    // By pieces sold, counted as numbers, then by reference.
    r.ranking.reserve(ranking.size());
    for (auto it = ranking.cbegin(); it != ranking.cend(); ++it)
        r.ranking.append({it->quantidade, it.key(), it->produto});
    std::sort(r.ranking.begin(), r.ranking.end(), [](const LinhaRanking& a, const LinhaRanking& b) {
        if (a.quantidade != b.quantidade)
            return a.quantidade > b.quantidade;
        return a.referencia < b.referencia;
    });

    // A year ranks thousands of references: their rows go to the ranking's work table dozens at a time.
    QList<QVariantList> linhas;
    linhas.reserve(r.ranking.size());
    for (const LinhaRanking& l : r.ranking)
        linhas.append({textoQuantidade(l.quantidade).rightJustified(5, QLatin1Char('0')), l.referencia, l.produto});
    TabelaTrabalho tabela(QStringLiteral("TMPK"), {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
    if (!tabela.adicionaLinhas(linhas) || !tabela.conclui())
        return std::nullopt;
    return r;
}

std::optional<QList<LinhaDetalhe>> AnaliseVendas::detalhe(const QDate& de, const QDate& ate)
{
    QList<LinhaDetalhe> r;
    const bool lidos = ItensPeriodo::itens(de, ate, [&r](const ItensPeriodo::Item& i) {
        LinhaDetalhe d;
        d.quantidade = i.quantidade;
        d.venda = i.venda;
        d.produto = i.produto;
        d.valor = linha(d.quantidade, i.unitario);
        d.vendedor = i.vendedor;
        d.data = i.data;
        d.cliente = i.cliente;
        d.pagamento = i.pagamento;
        r.append(d);
        return true;
    });
    if (!lidos)
        return std::nullopt;
    return r;
}

std::optional<AnaliseVendas::Analise> AnaliseVendas::referencia(const QDate& de, const QDate& ate,
                                                                const QString& referencia)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;
    Analise r;
    // A reference that is not in the register has no cost: its sales are not summed against one.
    const auto c = custo->constFind(referencia);
    const bool lidos = ItensPeriodo::porVenda(de, ate, referencia, [&](const ItensPeriodo::Grupo& g) {
        if (c == custo->cend())
            return true;
        r.resumo.append(resumo(g.quantidade, referencia, QStringLiteral("Nr. Venda: ") + g.venda, *c, g.unitario));
        r.totalCusto += r.resumo.last().totalCusto;
        r.vendasSemDesconto += r.resumo.last().totalVenda;
        return true;
    });
    if (!lidos)
        return std::nullopt;
    return r;
}

std::optional<int> AnaliseVendas::preencheImpressao(const QDate& de, const QDate& ate, Money* resultado)
{
    const std::optional<QHash<QString, Money>> custo = custos();
    if (!custo)
        return std::nullopt;
    const QString inicio = de.toString(QStringLiteral("dd/MM/yyyy"));
    const QString fim = ate.toString(QStringLiteral("dd/MM/yyyy"));
    // clang-format off
    TabelaTrabalho relatorio(QStringLiteral("Rela14"), {
        QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("EMPE"),
        QStringLiteral("DI"), QStringLiteral("DF"), QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"),
        QStringLiteral("A4"), QStringLiteral("A5")});
    // clang-format on
    Money soma;
    const bool lidos = ItensPeriodo::porVendedor(de, ate, [&](const ItensPeriodo::Grupo& g) {
        const auto c = custo->constFind(g.referencia);
        if (c == custo->cend())
            return true;
        const LinhaResumo l = resumo(g.quantidade, g.referencia, {}, *c, g.unitario);
        const bool ok = relatorio.adicionaNaOrdem({g.referencia, g.produto + QLatin1Char('-') + g.tamanho, l.quantidade,
                                                   g.vendedor, inicio, fim, l.custo.toDb(), l.totalCusto.toDb(),
                                                   l.venda.toDb(), l.totalVenda.toDb(), textoSimples(l.resultado())});
        if (!ok)
            return false;
        soma += l.resultado();
        return true;
    });
    if (!lidos || !relatorio.conclui())
        return std::nullopt;
    if (resultado)
        *resultado = soma;
    return relatorio.linhas();
}

} // namespace tavra
