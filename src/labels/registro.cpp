/*
 * Registers the name "ETI" with a factory that builds a new ETI window.
 */
#include "labels/registro.h"

#include "common/janelas.h"
#include "labels/eti.h"

namespace tavra::etiquetas {

void registraJanelas()
{
    Janelas::registra(QStringLiteral("ETI"), [] { return new ETI; });
}

} // namespace tavra::etiquetas
