/*
 * Registers each window of the accounts module under a name, each name paired with a factory that
 * builds a new instance, so other code can open that window by its name.
 */
#include "accounts/registro.h"

#include "accounts/buscon.h"
#include "accounts/bxx.h"
#include "accounts/c2.h"
#include "accounts/conbx.h"
#include "accounts/conclie.h"
#include "accounts/contas.h"
#include "common/janelas.h"

namespace tavra::contas {

// Only records the factories, so no window exists until something opens it by its name.
void registraJanelas()
{
    Janelas::registra(QStringLiteral("Contas"), [] { return new Contas; });
    Janelas::registra(QStringLiteral("BUSCON"), [] { return new BUSCON; });
    Janelas::registra(QStringLiteral("bxx"), [] { return new bxx; });
    Janelas::registra(QStringLiteral("CONCLIE"), [] { return new CONCLIE; });
    Janelas::registra(QStringLiteral("CONBX"), [] { return new CONBX; });
    Janelas::registra(QStringLiteral("c2"), [] { return new c2; });
}

} // namespace tavra::contas
