/*
 * Turns the stored layout choice into a main-menu window name, telling an unreadable table (no
 * value) apart from a missing, Null or unknown choice (empty name).
 */
#include "app/leiaute.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra::shell {

std::optional<QString> Leiaute::menu()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT lay FROM lay ORDER BY rowid LIMIT 1"));
    if (!q.isActive())
        return std::nullopt;
    if (!q.next() || q.value(0).isNull())
        return QString();
    const QString lay = q.value(0).toString();
    if (lay == QLatin1String("1"))
        return QStringLiteral("INICIO");
    if (lay == QLatin1String("2"))
        return QStringLiteral("ini2");
    return QString();
}

} // namespace tavra::shell
