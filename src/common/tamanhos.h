#pragma once

#include <QString>
#include <QStringList>

namespace tavra {

// The store's size grid has fifty positions: size position n is column n of every per-size quantity
// (X1..X50) and of every per-size flag of a product (A1..A50).
inline constexpr int NumeroTamanhos = 50;

// The per-size quantity columns of a statement in the grid's order, each written as `forma` says (%1: the size's
// position), joined by `separador`: "X1,X2,..." to read a line's sizes, "COALESCE(X1, 0)+..." to add them up.
inline QString colunasTamanhos(const QString& forma = QStringLiteral("X%1"), QChar separador = QLatin1Char(','))
{
    QStringList colunas;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        colunas << forma.arg(n);
    return colunas.join(separador);
}

} // namespace tavra
