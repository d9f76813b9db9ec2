#include "app/aplicacao.h"

#include "app/registro.h"
#include "people/registro.h"
#include "products/registro.h"
#include "stock/registro.h"
#include "stockquery/registro.h"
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
}

} // namespace tavra
