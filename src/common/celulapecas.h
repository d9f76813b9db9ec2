#pragma once

#include <QtCore/qnamespace.h>
#include <QtGlobal>

namespace tavra {

// How a grid's model tells the windows the count rule of its cells of pieces, and how it is told that the
// clerk said "Sim" to a count above the limit. The rule is the model's; the question is the cell editor's
// (EditorQuantidade), asked before any value reaches the model, whatever ended the edit.
namespace CelulaPecas {

// The most pieces a clerk types into one count without a word.
inline constexpr qint64 LimitePadrao = 9999;

// data(): the pieces the cell takes without a word (0: a cell with no such limit).
inline constexpr int PapelLimite = Qt::UserRole + 40;
// data(): the most pieces the cell takes at all.
inline constexpr int PapelMaximo = Qt::UserRole + 41;
// setData(): a count above the limit the clerk said "Sim" to. A count above the limit given as the cell's
// plain value (Qt::EditRole) is never stored.
inline constexpr int PapelConfirmada = Qt::UserRole + 42;

} // namespace CelulaPecas

} // namespace tavra
