#include "common/tabelas.h"

// Owner: stocktake

namespace tavra::tabelas {

QList<DefTabela> balanco()
{
    // The stock-taking count list: one row per count, kept until the store clears it. Every field is the
    // text the count showed: counted quantity, registered stock, difference, code and description, size.
    DefTabela bala{QStringLiteral("bala"), serie(QStringLiteral("a"), 1, 5, Tipo::Texto), {}, {}};
    return {bala};
}

} // namespace tavra::tabelas
