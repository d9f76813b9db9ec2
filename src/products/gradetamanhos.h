#pragma once

#include "common/resultado.h"
#include "common/tamanhos.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

namespace tavra {

// The store's size grid: the names of the fifty size positions. Every per-size figure of the store is
// kept by position; these names are only the captions shown beside them. Every screen and print reads
// the names here, so they all show the same ones.
class GradeTamanhos
{
public:
    // The names of positions 1 .. 50 from the grid's row (the first in order of A1 when, from old data,
    // there are several), a Null name as empty text. An empty list when the table has no row; no value when
    // it cannot be read (a screen then says so, a print or a sale does not go on with blank names).
    static std::optional<QStringList> le();

    // The fingerprint of the stored grid, kept by the grid screen when it loads the names; no value
    // when the table cannot be read.
    static std::optional<QByteArray> assinatura();

    // Writes the fifty names, exactly as typed, into that row; a grid without a row gets one, so typed
    // names are never lost. False when nothing could be stored.
    static bool grava(const QStringList& nomes);

    // The same, from a screen that loaded the grid with this fingerprint: when the stored grid changed
    // since, nothing is stored. `nova` gets the stored grid's fingerprint after a save.
    static Resultado grava(const QStringList& nomes, const QByteArray& carregada, QByteArray* nova = nullptr);
};

} // namespace tavra
