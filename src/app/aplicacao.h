#pragma once

class QApplication;

namespace tavra {

// The look every window shares: Fusion style and Liberation Sans (metric-compatible with Arial) at 8 pt.
void aplicaAparencia(QApplication& app);

// Registers the windows of every subsystem by name.
void registraTodasJanelas();

} // namespace tavra
