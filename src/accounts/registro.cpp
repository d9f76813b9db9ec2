#include "accounts/registro.h"

#include "common/janelas.h"

namespace tavra::contas {

void registraJanelas() {}

} // namespace tavra::contas
