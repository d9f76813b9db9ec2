/*
 * Reads the customer register CADA and the dependants table DEPE through Banco::sql. Rows come
 * back as maps keyed by column name, or as no value when the query does not run. The three list
 * reads share one helper that builds the column list and an optional fixed WHERE clause with bound
 * values. ficha reads every column of one row, and dependentes reads three columns of every row.
 */
#include "people/leituraclientes.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

namespace {

// condicao, when given, is a fixed condition of this file with bound values.
std::optional<QList<QVariantMap>> clientes(const QStringList& colunas, const QString& condicao = QString(),
                                           const QVariantList& valores = {})
{
    // Column names are joined into the SQL text, so they must be fixed names; the compared values
    // go as bound parameters. Ordering by CODIGO, then rowid, keeps customers that share a code in
    // the order they were stored.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM CADA%2 ORDER BY CODIGO, rowid")
                                 .arg(colunas.join(QLatin1String(", ")),
                                      condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao),
                             valores);
    if (!q.isActive())
        return std::nullopt;
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap c;
        // Values are keyed by the column names exactly as the caller passed them, so they are read
        // back under the same spelling.
        for (int i = 0; i < colunas.size(); ++i)
            c.insert(colunas.at(i), q.value(i));
        r.append(c);
    }
    return r;
}

} // namespace

std::optional<QList<QVariantMap>> LeituraClientes::emOrdemDeCodigo(const QStringList& colunas)
{
    return clientes(colunas);
}

std::optional<QList<QVariantMap>> LeituraClientes::comCodigo(const QStringList& colunas, const QString& codigo)
{
    return clientes(colunas, QStringLiteral("CODIGO = ?"), {codigo});
}

std::optional<QList<QVariantMap>> LeituraClientes::daClassificacao(const QStringList& colunas,
                                                                   const QString& classificacao)
{
    return clientes(colunas, QStringLiteral("A26 = ?"), {classificacao});
}

std::optional<QVariantMap> LeituraClientes::ficha(const QString& codigo)
{
    // Of several customers with the same code, rowid order and LIMIT 1 pick the first one stored.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CADA WHERE CODIGO = ? ORDER BY rowid LIMIT 1"), {codigo});
    if (!q.isActive())
        return std::nullopt;
    QVariantMap r;
    // An unknown code gives an empty map, which is kept apart from no value, the result of a query
    // that failed.
    if (!q.next())
        return r;
    const QSqlRecord registro = q.record();
    for (int i = 0; i < registro.count(); ++i)
        r.insert(registro.fieldName(i), q.value(i));
    return r;
}

std::optional<QList<LeituraClientes::Dependente>> LeituraClientes::dependentes()
{
    // Rows come in stored order, and their values go by position: A1 to cliente, NOME to nome,
    // DATA to data.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, NOME, DATA FROM DEPE ORDER BY rowid"));
    if (!q.isActive())
        return std::nullopt;
    QList<Dependente> r;
    while (q.next())
        r.append({q.value(0), q.value(1), q.value(2)});
    return r;
}

} // namespace tavra
