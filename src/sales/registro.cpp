#include "sales/registro.h"

#include "common/janelas.h"

namespace tavra::vendas {

void registraJanelas() {}

} // namespace tavra::vendas
