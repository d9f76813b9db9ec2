/*
 * Registers the ENTRADA and deve windows by name with Janelas, each factory building a new window
 * per call.
 */
#include "stock/registro.h"

#include "common/janelas.h"
#include "stock/deve.h"
#include "stock/entrada.h"

namespace tavra::estoque {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("ENTRADA"), [] { return new ENTRADA; });
    Janelas::registra(QStringLiteral("deve"), [] { return new deve; });
}

} // namespace tavra::estoque
