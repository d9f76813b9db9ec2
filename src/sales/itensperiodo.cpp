#include "sales/itensperiodo.h"

#include "common/banco.h"
#include "sales/leitura.h"

namespace tavra {

namespace {

QVariantList periodo(const QDate& de, const QDate& ate)
{
    return {de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
}

// A grouped read of a period's items whose columns are, in this order, the pieces, the product, the unit
// price, the reference, the size, the salesperson and the sale (an empty text where the grouping has none).
bool leGrupos(const QString& sql, const QVariantList& valores,
              const std::function<bool(const ItensPeriodo::Grupo&)>& cada)
{
    QSqlQuery q = leituraSequencial(sql, valores);
    if (!q.isActive())
        return false;
    ItensPeriodo::Grupo g;
    while (q.next()) {
        g.quantidade = q.value(0).toDouble();
        g.produto = Banco::texto(q.value(1));
        g.unitario = Money::fromDb(q.value(2));
        g.referencia = Banco::texto(q.value(3));
        g.tamanho = Banco::texto(q.value(4));
        g.vendedor = Banco::texto(q.value(5));
        g.venda = Banco::texto(q.value(6));
        if (!cada(g))
            return false;
    }
    return true;
}

} // namespace

bool ItensPeriodo::porProduto(const QDate& de, const QDate& ate, const std::function<bool(const Grupo&)>& cada)
{
    return leGrupos(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2, '', '' FROM VENDA"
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
    const QVariant vendas = Banco::valor(QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM (SELECT VALOR FROM VENDA"
                                                        " WHERE DATA BETWEEN ? AND ? GROUP BY DATA, CODIGO, VALOR)"),
                                         periodo(de, ate));
    if (!vendas.isValid())
        return std::nullopt;
    return Money::fromDb(vendas);
}

} // namespace tavra
