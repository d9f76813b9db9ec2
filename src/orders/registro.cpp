/*
 * Registers a factory that builds the order screen under the name PEDIDO.
 */
#include "orders/registro.h"

#include "common/janelas.h"
#include "orders/pedido.h"

namespace tavra::pedidos {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("PEDIDO"), [] { return new PEDIDO; });
}

} // namespace tavra::pedidos
