#include "accounts/registro.h"

#include "contas.h"

#include "common/janelas.h"

namespace tavra::contas {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("Contas"), [] { return new Contas; });
}

} // namespace tavra::contas
