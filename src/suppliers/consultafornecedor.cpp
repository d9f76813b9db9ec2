/*
 * Lists column a2 of every CLI row, sorted with the PTBR collation, or no value when the query
 * does not run.
 */
#include "suppliers/consultafornecedor.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

std::optional<QStringList> ConsultaFornecedor::nomes()
{
    QStringList r;
    // COALESCE makes a null name an empty string, so every row still gives one entry.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT COALESCE(a2, '') AS N FROM CLI ORDER BY N COLLATE PTBR"));
    if (!q.isActive())
        return std::nullopt;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace tavra
