#pragma once

namespace tavra::relatoriosvenda {

// Makes the windows of the exchanges and sales reports known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::relatoriosvenda
