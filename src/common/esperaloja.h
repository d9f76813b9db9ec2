#pragma once

#include <QString>

namespace tavra {

// Says on the window the clerk works in that a save waits for another terminal (or program) holding the store:
// the window is frozen meanwhile, and a frozen window with no word looks hung. Painted at once, while the wait
// goes on; gone once the program is back at its work. At the start, before the program has any window, the notice
// is a window of its own. The keys typed and the codes scanned meanwhile wait in the window system's queue
// (TeclasEspera says where they go once the save is done or refused).
class EsperaLoja
{
public:
    static constexpr int MostraAposMs = 150;

    // From then on every wait of the store is told.
    static void instala();
    static void desinstala();

    // The text shown after `esperadoMs` of waiting.
    static QString texto(int esperadoMs);
    // Takes the notice away at once (the start's, shown on a window of its own before any other window exists,
    // once the store is open).
    static void tiraAviso();

private:
    static void enquantoEspera(int esperadoMs, bool desiste);
};

} // namespace tavra
