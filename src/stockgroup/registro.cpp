/*
 * Registers GRUPOS by name so Janelas can create a new window on request.
 */
#include "stockgroup/registro.h"

#include "common/janelas.h"
#include "stockgroup/grupos.h"

namespace tavra::estoquegrupo {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("GRUPOS"), [] { return new GRUPOS; });
}

} // namespace tavra::estoquegrupo
