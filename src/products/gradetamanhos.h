#pragma once

#include <QStringList>

namespace tavra {

// The store's size grid: the names of the fifty size positions. Every per-size figure of the store is
// kept by position; these names are only the captions shown beside them.
class GradeTamanhos
{
public:
    static constexpr int Posicoes = 50;

    // The names of positions 1 .. 50 from the grid's row (the first in order of A1 when, from old data,
    // there are several), a Null name as empty text. An empty list when the table has no row.
    static QStringList nomes();

    // Writes the fifty names, exactly as typed, into that row; a grid without a row gets one, so typed
    // names are never lost. False when nothing could be stored.
    static bool grava(const QStringList& nomes);
};

} // namespace tavra
