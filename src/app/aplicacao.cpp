#include "app/aplicacao.h"

#include "app/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "stock/registro.h"
#include "stockgroup/registro.h"
#include "stockquery/registro.h"
#include "stocktake/registro.h"
#include "suppliers/registro.h"

namespace tavra {

void registraTodasJanelas()
{
    shell::registraJanelas();
    produtos::registraJanelas();
    fornecedores::registraJanelas();
    estoque::registraJanelas();
    consultaestoque::registraJanelas();
    pessoas::registraJanelas();
    estoquegrupo::registraJanelas();
    balancoestoque::registraJanelas();
}

} // namespace tavra
