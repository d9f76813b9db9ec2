#include "tecladox.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tavra::teste {

TecladoX::TecladoX() : m_display(XOpenDisplay(nullptr)) {}

TecladoX::~TecladoX()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

void TecladoX::digita(const QString& teclas, int intervaloMs, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    if (!d)
        return;
    bool primeira = true;
    for (const QChar c : teclas) {
        KeySym simbolo = NoSymbol;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            simbolo = XK_Return;
        else if (c == QLatin1Char('\t'))
            simbolo = XK_Tab;
        else
            simbolo = XStringToKeysym(QString(c).toLatin1().constData());
        const KeyCode codigo = XKeysymToKeycode(d, simbolo);
        if (!codigo)
            continue;
        const auto atraso = static_cast<unsigned long>(primeira ? pausaMs : intervaloMs);
        primeira = false;
        // The server waits the delay before each press: the delays add up, as a scanner's keys do.
        XTestFakeKeyEvent(d, codigo, True, atraso);
        XTestFakeKeyEvent(d, codigo, False, 0);
    }
    XFlush(d);
}

} // namespace tavra::teste
