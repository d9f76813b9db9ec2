/*
 * Registers four product windows with Janelas, each name paired with a lambda that builds a new
 * instance of its class when asked.
 */
#include "products/registro.h"

#include "common/janelas.h"
#include "products/fornecod.h"
#include "products/fotos.h"
#include "products/grade.h"
#include "products/produto.h"

namespace tavra::produtos {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("GRADE"), [] { return new GRADE; });
    Janelas::registra(QStringLiteral("PRODUTO"), [] { return new PRODUTO; });
    Janelas::registra(QStringLiteral("FORNECOD"), [] { return new FORNECOD; });
    Janelas::registra(QStringLiteral("fotos"), [] { return new fotos; });
}

} // namespace tavra::produtos
