#pragma once

#include <QString>
#include <optional>

namespace tavra {

// The next number of a numbered table (accounts, cash book) found through the index of its keys, so that
// settling an account in a store of hundreds of thousands reads a handful of keys, not all of them. It
// gives what the store's numbering rule gives (the highest key made of digits, no wider than the key,
// plus one): reading the keys from the highest text down, the first key of full width made of digits is
// the highest of its width, and no shorter key that sorts below it can be larger.
struct Numeracao
{
    // No value when the table cannot be read or the width is used up.
    static std::optional<QString> proxima(const QString& tabela, const QString& coluna, int largura);
};

} // namespace tavra
