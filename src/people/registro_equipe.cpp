#include "people/registro.h"

namespace tavra::pessoas {

// Staff, phone book, customer lists and letters.
void registraJanelasEquipe() {}

} // namespace tavra::pessoas
