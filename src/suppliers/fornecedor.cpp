#include "fornecedor.h"

namespace tavra {

const QStringList& Fornecedor::colunas()
{
    static const QStringList c{QStringLiteral("a1"),  QStringLiteral("a2"),  QStringLiteral("a3"),
                               QStringLiteral("a4"),  QStringLiteral("a5"),  QStringLiteral("a6"),
                               QStringLiteral("a7"),  QStringLiteral("a8"),  QStringLiteral("a9"),
                               QStringLiteral("a10"), QStringLiteral("a11"), QStringLiteral("a14"),
                               QStringLiteral("a15"), QStringLiteral("a16"), QStringLiteral("a17"),
                               QStringLiteral("a18"), QStringLiteral("a19"), QStringLiteral("a20"),
                               QStringLiteral("a21"), QStringLiteral("a24"), QStringLiteral("a34")};
    return c;
}

} // namespace tavra
