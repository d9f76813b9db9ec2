#include "app/registro.h"

namespace tavra::shell {

void registraJanelas() {}

} // namespace tavra::shell
