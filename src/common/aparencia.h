#pragma once

class QApplication;

namespace tavra {

// The look every window shares: Fusion style and Liberation Sans (metric-compatible with Arial, the
// face the screens were laid out for) at 8 pt, so captions fit the places the screens give them; Qt's
// own buttons and dialogs in Brazilian Portuguese.
void aplicaAparencia(QApplication& app);

} // namespace tavra
