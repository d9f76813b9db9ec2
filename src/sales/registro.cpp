#include "sales/registro.h"

#include "common/janelas.h"
#include "sales/bnome.h"
#include "sales/vendabalcao.h"

namespace tavra::vendas {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("VENDA"), [] { return new VENDA; });
    Janelas::registra(QStringLiteral("BNOME"), [] { return new BNOME; });
}

} // namespace tavra::vendas
