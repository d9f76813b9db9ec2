#include "tecladox.h"

#include <QStringList>

#include <X11/XKBlib.h>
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

void TecladoX::digita(const QString& texto, int intervaloMs, int pausaMs)
{
    QStringList nomes;
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            nomes << QStringLiteral("Return");
        else if (c == QLatin1Char('\t'))
            nomes << QStringLiteral("Tab");
        else if (c == QLatin1Char('\b'))
            nomes << QStringLiteral("BackSpace");
        else if (c == QLatin1Char(' '))
            nomes << QStringLiteral("space");
        else
            nomes << QString(c);
    }
    teclas(nomes, intervaloMs, pausaMs);
}

void TecladoX::teclas(const QStringList& nomes, int intervaloMs, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    if (!d)
        return;
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    bool primeira = true;
    for (const QString& nome : nomes) {
        const KeySym simbolo = XStringToKeysym(nome.toLatin1().constData());
        const KeyCode codigo = simbolo == NoSymbol ? 0 : XKeysymToKeycode(d, simbolo);
        if (!codigo)
            continue;
        // A capital letter is the key of the small one with Shift held.
        const bool maiuscula =
            XkbKeycodeToKeysym(d, codigo, 0, 0) != simbolo && XkbKeycodeToKeysym(d, codigo, 0, 1) == simbolo;
        const auto atraso = static_cast<unsigned long>(primeira ? pausaMs : intervaloMs);
        primeira = false;
        // The server waits the delay before each press: the delays add up, as a scanner's keys do.
        if (maiuscula)
            XTestFakeKeyEvent(d, shift, True, atraso);
        XTestFakeKeyEvent(d, codigo, True, maiuscula ? 0 : atraso);
        XTestFakeKeyEvent(d, codigo, False, 0);
        if (maiuscula)
            XTestFakeKeyEvent(d, shift, False, 0);
    }
    XFlush(d);
}

} // namespace tavra::teste
