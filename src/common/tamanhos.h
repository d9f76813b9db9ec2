#pragma once

namespace tavra {

// The store's size grid has fifty positions: size position n is column n of every per-size quantity
// (X1..X50) and of every per-size flag of a product (A1..A50).
inline constexpr int NumeroTamanhos = 50;

} // namespace tavra
