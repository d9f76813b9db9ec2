#pragma once

namespace tavra {

// Registers the windows of every subsystem by name.
void registraTodasJanelas();

} // namespace tavra
