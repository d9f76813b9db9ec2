#include "sales/registro.h"

#include "common/janelas.h"
#include "sales/vendaimpre.h"

namespace tavra::vendas {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("vendaimpre"), [] { return new vendaimpre; });
}

} // namespace tavra::vendas
