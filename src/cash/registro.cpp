#include "cash/registro.h"

#include "common/janelas.h"

namespace tavra::caixa {

void registraJanelas() {}

} // namespace tavra::caixa
