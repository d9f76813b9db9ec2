/*
 * Registers one factory for each of the three windows under its name, which Janelas lookups such
 * as "IMPEREFE" depend on.
 */
#include "stockquery/registro.h"

#include "common/janelas.h"
#include "stockquery/consulta.h"
#include "stockquery/imperefe.h"
#include "stockquery/psest.h"

namespace tavra::consultaestoque {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("CONSULTA"), [] { return new CONSULTA; });
    Janelas::registra(QStringLiteral("IMPEREFE"), [] { return new IMPEREFE; });
    Janelas::registra(QStringLiteral("PSEST"), [] { return new PSEST; });
}

} // namespace tavra::consultaestoque
