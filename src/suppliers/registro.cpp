/*
 * Registers the supplier window, so asking for "FORNE" creates a new FORNE.
 */
#include "suppliers/registro.h"

#include "suppliers/forne.h"

#include "common/janelas.h"

namespace tavra::fornecedores {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("FORNE"), [] { return new FORNE; });
}

} // namespace tavra::fornecedores
