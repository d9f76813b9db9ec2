/*
 * Reads and writes the rows of table CAIXA as LancamentoCaixa values. daLinha turns a query record
 * into an entry. insere takes the next number and hands it to insereComo, which refuses an entry
 * without a valid day or a number already stored before it inserts. The sale lookups read entries
 * back by their VENDA column.
 */
#include "lancamentocaixa.h"

#include "common/banco.h"
#include "common/numeracao.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

const QString LancamentoCaixa::Credito = QStringLiteral("Crédito");
const QString LancamentoCaixa::Debito = QStringLiteral("Débito");

LancamentoCaixa LancamentoCaixa::daLinha(const QSqlRecord& r)
{
    LancamentoCaixa l;
    l.codigo = Banco::texto(r.value(QStringLiteral("codigo")));
    // Only the first ten characters are read as an ISO date, so a value stored with a time after
    // the day still gives that day; an unreadable one gives an invalid QDate.
    l.a1 = QDate::fromString(r.value(QStringLiteral("A1")).toString().left(10), Qt::ISODate);
    l.a2 = Banco::texto(r.value(QStringLiteral("A2")));
    l.a3 = Banco::texto(r.value(QStringLiteral("A3")));
    l.a4 = Banco::texto(r.value(QStringLiteral("A4")));
    l.a5 = Money::fromDb(r.value(QStringLiteral("A5")));
    l.a6 = Banco::texto(r.value(QStringLiteral("A6")));
    l.plano = Banco::texto(r.value(QStringLiteral("PLANO")));
    l.nome = Banco::texto(r.value(QStringLiteral("NOME")));
    l.venda = Banco::texto(r.value(QStringLiteral("VENDA")));
    return l;
}

ListaOpcoes LancamentoCaixa::listaTipos()
{
    return ListaOpcoes(QStringLiteral("C7"));
}

std::optional<QString> LancamentoCaixa::proximoCodigo()
{
    // Never a number an entry deleted since had: a settlement's receipt may still name it.
    return proximoNumeroDado(QStringLiteral("CAIXA"), QStringLiteral("codigo"), LarguraCodigo,
                             QStringLiteral("NUMEROCAIXA"));
}

bool LancamentoCaixa::insere(LancamentoCaixa& l)
{
    const std::optional<QString> codigo = proximoCodigo();
    // When no number can be had, nothing is inserted and the result is false.
    return codigo && insereComo(l, *codigo);
}

bool LancamentoCaixa::insereComo(LancamentoCaixa& l, const QString& codigo)
{
    // Checked before any read or write, so an entry with no day is never stored.
    if (!l.a1.isValid())
        return false;
    const std::optional<bool> usado = Banco::existe(QStringLiteral("SELECT 1 FROM CAIXA WHERE codigo = ?"), {codigo});
    // A check that could not run counts as a used number: false, and nothing is stored.
    if (!usado || *usado)
        return false;
    const bool ok = Banco::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), codigo},
                                                            {QStringLiteral("A1"), l.a1.toString(Qt::ISODate)},
                                                            {QStringLiteral("A2"), l.a2},
                                                            {QStringLiteral("A3"), l.a3},
                                                            {QStringLiteral("A4"), l.a4},
                                                            {QStringLiteral("A5"), l.a5.toDb()},
                                                            {QStringLiteral("A6"), l.a6},
                                                            {QStringLiteral("PLANO"), l.plano},
                                                            {QStringLiteral("NOME"), l.nome},
                                                            {QStringLiteral("VENDA"), l.venda}});
    // codigo changes only on success, so after a failure the entry keeps the number it had.
    if (ok)
        l.codigo = codigo;
    return ok;
}

std::optional<qint64> LancamentoCaixa::maiorVenda(int largura)
{
    return maiorNumeroGravado(QStringLiteral("CAIXA"), QStringLiteral("VENDA"), largura);
}

std::optional<bool> LancamentoCaixa::temVenda(const QString& venda)
{
    return Banco::existe(QStringLiteral("SELECT 1 FROM CAIXA WHERE VENDA = ? LIMIT 1"), {venda});
}

std::optional<QList<LancamentoCaixa>> LancamentoCaixa::daVenda(const QString& venda)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CAIXA WHERE VENDA = ? ORDER BY codigo"), {venda});
    // A query that could not run gives none rather than an empty list, so the caller can tell a
    // failed read from a sale with no entries.
    if (!q.isActive())
        return std::nullopt;
    QList<LancamentoCaixa> r;
    while (q.next())
        r.append(daLinha(q.record()));
    // An error met while stepping through the rows also gives none, so a partial list is never
    // returned.
    if (q.lastError().isValid())
        return std::nullopt;
    return r;
}

} // namespace tavra
