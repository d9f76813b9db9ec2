#pragma once

#include "common/impressao/impressao.h"

namespace tavra {

// The printed list of the store's size grid: each size position in use with its size name, from the
// template GRADE on the work table IMGRADE. false when the work table or the output fails.
bool imprimeListaGrade(Destino destino, const QString& arquivo = QString());

} // namespace tavra
