#pragma once

class QApplication;

namespace tavra {

// The look every window shares: Fusion style and Liberation Sans (metric-compatible with Arial, the
// face the screens were laid out for) at 8 pt, so captions fit the places the screens give them; Qt's
// own buttons and dialogs in Brazilian Portuguese. The control that has the focus, whatever its kind,
// is framed in a strong colour, so the clerk sees at a glance where the next key goes; and an Alt chord
// that no control answers types nothing.
void aplicaAparencia(QApplication& app);

// The colour of the frame around the control that has the focus.
inline constexpr unsigned CorMarcaFoco = 0x0046b4;

} // namespace tavra
