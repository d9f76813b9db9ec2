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

    struct Resultado
    {
        bool ok = false;
        int examinadas = 0; // references looked at
        int linhas = 0;     // rows written
    };

    // Called with the number of references looked at so far, as the list is built.
    using Progresso = std::function<void(int)>;

    // Empties IMESTO and fills it again in one transaction: the table holds either the whole new list
    // or, on failure, the previous one. The stock of every reference comes from one grouped pass over
    // each movement table, so the list costs about the same whatever the number of references.
    static Resultado monta(Tipo tipo, const Progresso& progresso = {});
};

} // namespace tavra
