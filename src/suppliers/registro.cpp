#include "suppliers/registro.h"

namespace tavra::fornecedores {

void registraJanelas() {}

} // namespace tavra::fornecedores
