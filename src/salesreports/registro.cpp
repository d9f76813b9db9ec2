/*
 * Registers the troca, BUSVENDA and Prod windows with Janelas under their names. Each factory
 * builds a new, parentless window on every call.
 */
#include "salesreports/registro.h"

#include "common/janelas.h"
#include "salesreports/busvenda.h"
#include "salesreports/prod.h"
#include "salesreports/troca.h"

namespace tavra::relatoriosvenda {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("troca"), [] { return new troca; });
    Janelas::registra(QStringLiteral("BUSVENDA"), [] { return new BUSVENDA; });
    Janelas::registra(QStringLiteral("Prod"), [] { return new Prod; });
}

} // namespace tavra::relatoriosvenda
