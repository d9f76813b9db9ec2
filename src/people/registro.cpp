/*
 * Registers every window of the people module: the customer windows first, then the staff ones.
 */
#include "people/registro.h"

namespace tavra::pessoas {

void registraJanelasClientes();
void registraJanelasEquipe();

void registraJanelas()
{
    registraJanelasClientes();
    registraJanelasEquipe();
}

} // namespace tavra::pessoas
