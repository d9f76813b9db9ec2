#pragma once

#include <QString>

namespace tavra {

// Registers the windows of every subsystem by name.
void registraTodasJanelas();

// Before the application exists: the program shows its windows through the X window system whenever there is
// one (a Wayland session offers one too), where the keys typed behind a save are taken until its outcome is on
// screen. A platform chosen by the one who starts the program is left as chosen. Returns what to tell when there is
// no screen to show the windows on.
QString escolhePlataforma();

} // namespace tavra
