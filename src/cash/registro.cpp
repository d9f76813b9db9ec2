/*
 * Registers the four cash-book windows by name with Janelas, each with a factory that creates a
 * new instance whenever that name is asked for.
 */
#include "cash/registro.h"

#include "cash/abrecx.h"
#include "cash/buscaixa.h"
#include "cash/caixa.h"
#include "cash/fechacx.h"
#include "common/janelas.h"

namespace tavra::caixa {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("CAIXA"), [] { return new CAIXA; });
    Janelas::registra(QStringLiteral("ABRECX"), [] { return new ABRECX; });
    Janelas::registra(QStringLiteral("FECHACX"), [] { return new FECHACX; });
    Janelas::registra(QStringLiteral("BUSCAIXA"), [] { return new BUSCAIXA; });
}

} // namespace tavra::caixa
