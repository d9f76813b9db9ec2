#pragma once

namespace tavra::consultaestoque {

// Makes this subsystem's windows known by name to the rest of the program.
void registraJanelas();

} // namespace tavra::consultaestoque
