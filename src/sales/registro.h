#pragma once

namespace tavra::vendas {

// Makes the windows of the counter sale known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::vendas
