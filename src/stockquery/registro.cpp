#include "stockquery/registro.h"

namespace tavra::consultaestoque {

void registraJanelas() {}

} // namespace tavra::consultaestoque
