#pragma once

namespace tavra::shell {

// How a save of a record the screen loaded ended: stored; refused because another screen or terminal
// changed the stored rows since they were loaded (nothing stored); or failed (nothing stored).
enum class Gravacao { Gravada, AlteradaEmOutraTela, Falhou };

} // namespace tavra::shell
