#include "products/registro.h"

namespace tavra::produtos {

void registraJanelas() {}

} // namespace tavra::produtos
