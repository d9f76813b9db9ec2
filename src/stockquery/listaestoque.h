#pragma once

#include <functional>

namespace tavra {

// The stock lists of the whole store: the work table IMESTO rebuilt with one row per reference and
// its total stock, for the printed lists to read.
class ListaEstoque
{
public:
    enum class Tipo {
        Geral,   // every reference, with its stock and the stock's value at cost
        Compras, // only the references whose stock is below their minimum, with that minimum
    };

    struct Montagem
    {
        bool ok = false;
        int examinadas = 0; // references looked at
        int linhas = 0;     // rows written
    };

    // Told the number of references looked at once the list is built (the whole store takes a
    // fraction of a second, so there is no finer count worth painting).
    using Progresso = std::function<void(int)>;

    // Empties IMESTO and fills it again in one transaction: the table holds either the whole new list
    // or, on failure, the previous one. The stock of every reference comes from one grouped pass over
    // each movement table, not from one balance per reference.
    static Montagem monta(Tipo tipo, const Progresso& progresso = {});
};

} // namespace tavra
