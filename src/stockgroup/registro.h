#pragma once

namespace tavra::estoquegrupo {

// Makes the stock-by-group window known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::estoquegrupo
