/*
 * Reads the store's settings row and trims each field, keeping a failed query apart from a table
 * that has no row.
 */
#include "dadosloja.h"

#include "banco.h"

#include <QSqlQuery>

namespace tavra {

std::optional<DadosLoja> DadosLoja::le()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT A1, A2, A3, A4 FROM EMPE ORDER BY A1 COLLATE %1 LIMIT 1")
                                 .arg(QLatin1String(Banco::Colacao)));
    if (!q.isActive())
        return std::nullopt;
    // A table with no row gives empty texts with cadastrada left false.
    if (!q.next())
        return DadosLoja{};
    return DadosLoja{Banco::texto(q.value(0)).trimmed(), Banco::texto(q.value(1)).trimmed(),
                     Banco::texto(q.value(2)).trimmed(), Banco::texto(q.value(3)).trimmed(), true};
}

} // namespace tavra
