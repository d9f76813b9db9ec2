#include "people/registro.h"

namespace tavra::pessoas {

// The customer register and its look-ups.
void registraJanelasClientes() {}

} // namespace tavra::pessoas
