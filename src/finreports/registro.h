#pragma once

namespace tavra::relatoriosfinanceiros {

// Makes the windows of the financial reports known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::relatoriosfinanceiros
