#include "sales/itensperiodo.h"

#include "common/banco.h"
#include "sales/leitura.h"

#include <QSqlRecord>

namespace tavra {

namespace {

QVariantList periodo(const QDate& de, const QDate& ate)
{
    return {de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
}

// A grouped read of a period's items whose columns are, in this order, the pieces, the product, the unit
// price, the reference, the size, and where the grouping has them the salesperson and the sale (an empty
// text where it has the sale alone; a grouping with neither reads five columns, the fewer the quicker).
bool leGrupos(const QString& sql, const QVariantList& valores,
              const std::function<bool(const ItensPeriodo::Grupo&)>& cada)
{
    QSqlQuery q = leituraSequencial(sql, valores);
    if (!q.isActive())
        return false;
    const bool porPessoaOuVenda = q.record().count() > 5;
    ItensPeriodo::Grupo g;
    while (q.next()) {
        g.quantidade = q.value(0).toDouble();
        g.produto = Banco::texto(q.value(1));
        g.unitario = Money::fromDb(q.value(2));
        g.referencia = Banco::texto(q.value(3));
        g.tamanho = Banco::texto(q.value(4));
        if (porPessoaOuVenda) {
            g.vendedor = Banco::texto(q.value(5));
            g.venda = Banco::texto(q.value(6));
        }
        if (!cada(g))
            return false;
    }
    return true;
}

} // namespace

bool ItensPeriodo::porProduto(const QDate& de, const QDate& ate, const std::function<bool(const Grupo&)>& cada)
{
    return leGrupos(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2 FROM VENDA"
                                   " WHERE DATA BETWEEN ? AND ? GROUP BY V1, V3, REFERENCIA, V2"
                                   " ORDER BY V1, V3, REFERENCIA, V2"),
                    periodo(de, ate), cada);
}

bool ItensPeriodo::porVenda(const QDate& de, const QDate& ate, const QString& referencia,
                            const std::function<bool(const Grupo&)>& cada)
{
    return leGrupos(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2, '', CODIGO FROM VENDA"
                                   " WHERE DATA BETWEEN ? AND ? AND REFERENCIA = ?"
                                   " GROUP BY V1, V3, REFERENCIA, V2, CODIGO ORDER BY V1, V3, REFERENCIA, V2, CODIGO"),
                    periodo(de, ate) << referencia, cada);
}

bool ItensPeriodo::porVendedor(const QDate& de, const QDate& ate, const std::function<bool(const Grupo&)>& cada)
{
    return leGrupos(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2, VENDEDOR, '' FROM VENDA"
                                   " WHERE DATA BETWEEN ? AND ?"
                                   " GROUP BY REFERENCIA, V1, V2, V3, VENDEDOR"
                                   " ORDER BY REFERENCIA, V1, V2, V3, VENDEDOR"),
                    periodo(de, ate), cada);
}

bool ItensPeriodo::itens(const QDate& de, const QDate& ate, const std::function<bool(const Item&)>& cada)
{
    QSqlQuery q =
        leituraSequencial(QStringLiteral("SELECT QTDA, CODIGO, V1, V3, VENDEDOR, DATA, NOME, PAGAMENTO FROM VENDA"
                                         " WHERE DATA BETWEEN ? AND ? ORDER BY DATA, rowid"),
                          periodo(de, ate));
    if (!q.isActive())
        return false;
    DiasLidos dias;
    Item i;
    while (q.next()) {
        i.quantidade = q.value(0).toDouble();
        i.venda = Banco::texto(q.value(1));
        i.produto = Banco::texto(q.value(2));
        i.unitario = Money::fromDb(q.value(3));
        i.vendedor = Banco::texto(q.value(4));
        i.data = dias.dia(q.value(5));
        i.cliente = Banco::texto(q.value(6));
        i.pagamento = Banco::texto(q.value(7));
        if (!cada(i))
            return false;
    }
    return true;
}

std::optional<Money> ItensPeriodo::totalFechado(const QDate& de, const QDate& ate)
{
    // The database keeps the sales of each day summed (VENDADIA: one total per day, number and total, as
    // below), so a year's analysis does not read its items a second time; the totals stored otherwise than
    // as whole numbers are read from the items of the days that have some, each as the items give it.
    const QVariantList dias = periodo(de, ate);
    const auto soma = Banco::somaDinheiro(
        {QStringLiteral("SELECT COUNT(*), SUM(SOMA), SUM(OUTROS) FROM VENDADIA WHERE DIA BETWEEN ? AND ?"), dias},
        {QStringLiteral("SELECT V FROM (SELECT VALOR AS V FROM VENDA WHERE DATA BETWEEN ? AND ? AND DATA IN "
                        "(SELECT DIA FROM VENDADIA WHERE DIA BETWEEN ? AND ? AND OUTROS > 0) GROUP BY DATA, CODIGO, "
                        "VALOR) WHERE typeof(V) NOT IN ('integer', 'null')"),
         dias + dias});
    if (!soma)
        return std::nullopt;
    return soma->total;
}

} // namespace tavra
