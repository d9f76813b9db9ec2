/*
 * Registers the stock-taking screen under the name "balanco"; each call of the lambda builds a new
 * one.
 */
#include "stocktake/registro.h"

#include "common/janelas.h"
#include "stocktake/balanco.h"

namespace tavra::balancoestoque {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("balanco"), [] { return new balanco; });
}

} // namespace tavra::balancoestoque
