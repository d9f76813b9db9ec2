/*
 * Works out the store's numbers from what its tables hold: the highest full-width number a column
 * keeps, the next number to propose above that and above the highest ever given, and a typed
 * number padded as the store writes it. Each query goes through Banco, and no value comes back
 * when a table cannot be read.
 */
#include "common/numeracao.h"

#include "common/banco.h"

#include <QSqlQuery>

#include <algorithm>

namespace tavra {

std::optional<qint64> maiorNumeroGravado(const QString& tabela, const QString& coluna, int largura)
{
    const QString c = Banco::identificador(coluna);
    // Only all-digit texts of exactly largura characters count; with largura 5 the bounds are
    // "00000" and "99999", so "0012A" fails the GLOB and "123" fails the length.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM %2 WHERE %1 BETWEEN ? AND ? AND length(%1) = ? "
                                            "AND %1 NOT GLOB '*[^0-9]*' ORDER BY %1 DESC LIMIT 1")
                                 .arg(c, Banco::identificador(tabela)),
                             {QString(largura, QLatin1Char('0')), QString(largura, QLatin1Char('9')), largura});
    if (!q.isActive())
        return std::nullopt;
    return q.next() ? q.value(0).toString().toLongLong() : 0;
}

std::optional<QString> proximoNumeroDado(const QString& tabela, const QString& coluna, int largura,
                                         const QString& tabelaNumero)
{
    const std::optional<QString> seguinte = Banco::proximoCodigo(tabela, coluna, largura);
    if (!seguinte)
        return std::nullopt;
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT MAX(ULTIMO) FROM %1 WHERE length(ULTIMO) = ? AND ULTIMO NOT GLOB '*[^0-9]*'")
                       .arg(Banco::identificador(tabelaNumero)),
                   {largura});
    if (!q.isActive() || !q.next())
        return std::nullopt;
    const qint64 dado = q.value(0).isNull() ? 0 : q.value(0).toString().toLongLong();
    // With seguinte "00008": dado 12 gives "00013", dado 5 gives "00008".
    if (dado < seguinte->toLongLong())
        return seguinte;
    const QString r = QStringLiteral("%1").arg(dado + 1, largura, 10, QLatin1Char('0'));
    // largura 3 with dado 999 makes "1000", one digit too many: none.
    if (r.size() > largura)
        return std::nullopt;
    return r;
}

QString numeroDaLoja(const QString& digitado, int largura)
{
    const QString t = digitado.trimmed();
    const bool soDigitos = !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    // "2" with largura 5 becomes "00002"; "12a", or digits already largura long or longer, stay as
    // typed.
    return soDigitos && t.size() < largura ? t.rightJustified(largura, QLatin1Char('0')) : t;
}

} // namespace tavra
