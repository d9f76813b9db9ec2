#include "cliente.h"

namespace tavra {

const QStringList& Cliente::colunasTela()
{
    static const QStringList colunas{
        QStringLiteral("A1"),  QStringLiteral("A3"),  QStringLiteral("A4"),  QStringLiteral("A9"),
        QStringLiteral("A11"), QStringLiteral("A12"), QStringLiteral("A13"), QStringLiteral("A14"),
        QStringLiteral("A23"), QStringLiteral("A24"), QStringLiteral("A25"), QStringLiteral("A26"),
        QStringLiteral("A27"), QStringLiteral("A28"), QStringLiteral("A29"), QStringLiteral("A30"),
        QStringLiteral("A31"), QStringLiteral("A34"), QStringLiteral("A36"), QStringLiteral("D1"),
        QStringLiteral("D2"),  QStringLiteral("D3"),  QStringLiteral("D5"),  QStringLiteral("D7"),
        QStringLiteral("D8"),  QStringLiteral("D16"), QStringLiteral("D17"), QStringLiteral("D18")};
    return colunas;
}

} // namespace tavra
