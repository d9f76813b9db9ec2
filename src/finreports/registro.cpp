/*
 * Registers three report windows under the names Janelas opens them by; each factory lambda builds
 * a new window every time it is called.
 */
#include "finreports/registro.h"

#include "common/janelas.h"
#include "finreports/impecon.h"
#include "finreports/impecon2.h"
#include "finreports/impecon4.h"

namespace tavra::relatoriosfinanceiros {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("Impecon"), [] { return new Impecon; });
    Janelas::registra(QStringLiteral("IMPECON2"), [] { return new IMPECON2; });
    Janelas::registra(QStringLiteral("IMPECON4"), [] { return new IMPECON4; });
}

} // namespace tavra::relatoriosfinanceiros
