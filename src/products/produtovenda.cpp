/*
 * Reads the sale counter's view of one product reference from GRUPO: carrega takes the first
 * stored row of the key, and preco turns a null or blank price column into no price.
 */
#include "products/produtovenda.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

std::optional<Money> preco(const QVariant& v)
{
    if (v.isNull() || Banco::texto(v).trimmed().isEmpty())
        return std::nullopt;
    return Money::fromDb(v);
}

} // namespace

ProdutoVenda::Consulta ProdutoVenda::carrega(const QString& referencia)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT GR, E2, E4, E9, E11 FROM GRUPO WHERE GR = ? ORDER BY rowid LIMIT 1"), {referencia});
    // A failed query reports Falhou, kept apart from a key that has no row.
    if (!q.isActive())
        return {Estado::Falhou, std::nullopt};
    if (!q.next())
        return {Estado::NaoEncontrado, std::nullopt};
    ProdutoVenda p;
    p.referencia = Banco::texto(q.value(0));
    p.descricao = Banco::texto(q.value(1));
    p.foto = Banco::texto(q.value(2));
    p.aVista = preco(q.value(3));
    p.aPrazo = preco(q.value(4));
    return {Estado::Encontrado, p};
}

} // namespace tavra
