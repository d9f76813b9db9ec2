#pragma once

#include <QString>
#include <array>

namespace tavra {

// The stock of a reference is never stored: it is always what came in (entry lines) minus what was
// sold (sale items) minus what went out (exit and order lines), per size position 1..50.
using SaldoPorTamanho = std::array<double, 50>;

// Stock of a reference in every size position (index 0 is size position 1). A reference without
// movements has 0 everywhere; a balance may be negative.
SaldoPorTamanho SaldoEstoque(const QString& referencia);
// Stock of a reference in one size position (1..50).
double SaldoEstoque(const QString& referencia, int posicao);
// Stock of a reference over its line quantities (QTDA).
double SaldoEstoqueTotal(const QString& referencia);

} // namespace tavra
