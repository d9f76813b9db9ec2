#pragma once

#include <QString>
#include <optional>

namespace tavra {

// The store's name and phone as its settings keep them: the heading of every print and the signature of
// its letters. Read here, below every subsystem, so that none has to read the settings table itself.
struct DadosLoja
{
    QString nome;
    QString telefone;
    // The two lines of the store's address, as printed under its name on receipts and bills.
    QString endereco1;
    QString endereco2;
    // Whether the settings row exists (a store that never saved its settings has none).
    bool cadastrada = false;

    // The settings row (the first in the order of names); empty texts when there is none, no value
    // when it cannot be read.
    static std::optional<DadosLoja> le();
};

} // namespace tavra
