#include "people/registro.h"

namespace tavra::pessoas {

void registraJanelas() {}

} // namespace tavra::pessoas
