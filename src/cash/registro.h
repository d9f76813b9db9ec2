#pragma once

namespace tavra::caixa {

// Makes the windows of the cash book known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::caixa
