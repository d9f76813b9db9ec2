/*
 * Lists the references of one product group by column E1, compared under Banco::Colacao and
 * ordered by key, each row built by Referencia::deRegistro; a failed query gives no value.
 */
#include "products/referenciasgrupo.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

std::optional<QList<Referencia>> referenciasDoGrupo(const QString& grupo)
{
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT * FROM GRUPO WHERE E1 = ? COLLATE %1 ORDER BY GR").arg(QLatin1String(Banco::Colacao)),
        {grupo});
    if (!q.isActive())
        return std::nullopt;
    QList<Referencia> r;
    while (q.next())
        r.append(Referencia::deRegistro(q.record()));
    return r;
}

} // namespace tavra
