/*
 * Registers three window names, each with a factory that builds a new window, so other code can
 * create them by name.
 */
#include "sales/registro.h"

#include "common/janelas.h"
#include "sales/bnome.h"
#include "sales/vendabalcao.h"
#include "sales/vendaimpre.h"

namespace tavra::vendas {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("VENDA"), [] { return new VENDA; });
    Janelas::registra(QStringLiteral("BNOME"), [] { return new BNOME; });
    Janelas::registra(QStringLiteral("vendaimpre"), [] { return new vendaimpre; });
}

} // namespace tavra::vendas
