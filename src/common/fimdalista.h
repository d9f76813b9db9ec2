#pragma once

#include <functional>

class QAbstractItemView;

namespace tavra {

class ModeloPaginado;

// Ctrl+End on a paged grid (and End, where the grid selects whole rows) goes to the last row of the whole
// list, as the clerk expects, and not to the last row of the pages read so far: `leFim` makes the last row
// held first (the model's own, where it is given one).
void fimDaLista(QAbstractItemView* grade, std::function<void()> leFim);
void fimDaLista(QAbstractItemView* grade, ModeloPaginado* modelo);

} // namespace tavra
