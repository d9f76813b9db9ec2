/*
 * Registers each staff, phone book and customer-list window with Janelas under a name, together
 * with a function that builds a new window of that kind on request.
 */
#include "people/registro.h"

#include "fone.h"
#include "impe.h"
#include "nas.h"
#include "salacad.h"
#include "telefone.h"

#include "common/janelas.h"

namespace tavra::pessoas {

// Staff, phone book, customer lists and letters.
void registraJanelasEquipe()
{
    Janelas::registra(QStringLiteral("SALACAD"), [] { return new SALACAD; });
    Janelas::registra(QStringLiteral("TELEFONE"), [] { return new TELEFONE; });
    // This name is registered in lower case, as written.
    Janelas::registra(QStringLiteral("fone"), [] { return new fone; });
    Janelas::registra(QStringLiteral("Impe"), [] { return new Impe; });
    Janelas::registra(QStringLiteral("NAS"), [] { return new NAS; });
}

} // namespace tavra::pessoas
