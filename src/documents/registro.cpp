/*
 * Registers with Janelas one factory per document window, under the window's name (RECIBO,
 * BUSRECI, NP, DUPLI, BUDP); each call of a factory builds a new window.
 */
#include "documents/registro.h"

#include "common/janelas.h"
#include "documents/budp.h"
#include "documents/busreci.h"
#include "documents/dupli.h"
#include "documents/np.h"
#include "documents/recibo.h"

namespace tavra::documentos {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("RECIBO"), [] { return new RECIBO; });
    Janelas::registra(QStringLiteral("BUSRECI"), [] { return new BUSRECI; });
    Janelas::registra(QStringLiteral("NP"), [] { return new NP; });
    Janelas::registra(QStringLiteral("DUPLI"), [] { return new DUPLI; });
    Janelas::registra(QStringLiteral("BUDP"), [] { return new BUDP; });
}

} // namespace tavra::documentos
