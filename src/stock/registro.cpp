#include "stock/registro.h"

namespace tavra::estoque {

void registraJanelas() {}

} // namespace tavra::estoque
