#include "common/tabelas.h"

// Owner: products

namespace tavra::tabelas {

QList<DefTabela> impressao()
{
    // The printed list of the size grid: one row per size position in use.
    DefTabela imgrade{QStringLiteral("IMGRADE"),
                      colunas({QStringLiteral("POSICAO"), QStringLiteral("TAMANHO")}, Tipo::Texto),
                      {},
                      {}};
    return {imgrade};
}

} // namespace tavra::tabelas
