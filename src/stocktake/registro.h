#pragma once

namespace tavra::balancoestoque {

// Makes the stock-taking window known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::balancoestoque
