#include "people/registro.h"

#include "people/cadastro.h"

#include "common/janelas.h"

namespace tavra::pessoas {

// The customer register and its look-ups.
void registraJanelasClientes()
{
    Janelas::registra(QStringLiteral("Cadastro"), [] { return new Cadastro; });
}

} // namespace tavra::pessoas
