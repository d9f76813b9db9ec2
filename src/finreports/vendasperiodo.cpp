/*
 * Computes a period's totals from the stored sales, the list of payment forms and the staff
 * commission list, and writes a search's rows into the commission report's work table. Sales are
 * grouped by chaveNome, and each running sum is rounded at every step. The search fails as a whole
 * when any of its three sources cannot be read.
 */
#include "finreports/vendasperiodo.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"
#include "people/salafuncionarios.h"
#include "sales/vendagravada.h"

#include <QHash>
#include <QSqlQuery>

namespace tavra {

namespace {

// A running total as the store keeps it: rounded to whole centavos after every sale added.
void soma(Money& total, Money valor)
{
    // Because it rounds at each addition, the total is the sum of rounded steps, which can differ
    // from rounding once at the end.
    total = (total + valor).roundedToCentavos();
}

} // namespace

std::optional<VendasPeriodo> VendasPeriodo::busca(const QDate& de, const QDate& ate)
{
    const std::optional<QList<VendaPesquisada>> vendas = GravaVenda::pesquisa(de, ate);
    if (!vendas)
        return std::nullopt;
    VendasPeriodo r;
    const std::optional<QStringList> formas = GravaVenda::formasPagamento();
    if (!formas)
        return std::nullopt;
    QHash<QString, Money> porForma;
    QHash<QString, Money> porVendedor;
    for (const VendaPesquisada& v : *vendas) {
        // operator[] creates a zero entry for a new key. Every sale is added under both its form
        // and its salesperson.
        soma(porForma[chaveNome(v.pagamento)], v.valor);
        soma(porVendedor[chaveNome(v.vendedor)], v.valor);
    }
    for (const QString& forma : *formas)
        r.formas.append({forma, porForma.value(chaveNome(forma))});
    const std::optional<QList<SalaFuncionarios::Comissao>> equipe = SalaFuncionarios::comissoes();
    if (!equipe)
        return std::nullopt;
    for (const auto& [nome, taxa] : *equipe) {
        const Money total = porVendedor.value(chaveNome(nome));
        r.vendedores.append(
            {nome, total, Money::fromRaw(taxa.raw()).toPlainString(), taxa.de(total).roundedToCentavos()});
    }
    return r;
}

bool VendasPeriodo::preencheRelatorio(const QList<QStringList>& linhas, const QString& inicio, const QString& fim)
{
    TabelaTrabalho relatorio(QStringLiteral("TMP2"),
                             {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4"),
                              QStringLiteral("DI"), QStringLiteral("DF")});
    for (const QStringList& l : linhas) {
        // A row shorter than four cells fills the missing columns with empty text.
        const auto celula = [&l](int i) { return i < l.size() ? l.at(i) : QString(); };
        // The first failed row stops before conclui, so a partial table is never concluded.
        if (!relatorio.adicionaNaOrdem({celula(0), celula(1), celula(2), celula(3), inicio, fim}))
            return false;
    }
    return relatorio.conclui();
}

QString chaveNome(const QString& nome)
{
    return Banco::dobra(nome.trimmed());
}

} // namespace tavra
