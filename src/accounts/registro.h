#pragma once

namespace tavra::contas {

// Makes the windows of the accounts to pay and to receive known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::contas
