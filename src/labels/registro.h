#pragma once

namespace tavra::etiquetas {

// Makes this subsystem's windows known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::etiquetas
