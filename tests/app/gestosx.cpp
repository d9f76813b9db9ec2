#include "gestosx.h"

#include <QPoint>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tavra::teste {

void clicaX(const QWidget* controle)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    // On the test's X server one of Qt's pixels is one of the screen's.
    const QPoint p = controle->mapToGlobal(controle->rect().center());
    XTestFakeMotionEvent(d, -1, p.x(), p.y(), 0);
    XTestFakeButtonEvent(d, 1, True, 40);
    XTestFakeButtonEvent(d, 1, False, 40);
    XSync(d, False);
    XCloseDisplay(d);
}

void atalhoX(const QString& tecla)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
    const KeyCode codigo = XKeysymToKeycode(d, XStringToKeysym(tecla.toLatin1().constData()));
    XTestFakeKeyEvent(d, alt, True, 0);
    XTestFakeKeyEvent(d, codigo, True, 30);
    XTestFakeKeyEvent(d, codigo, False, 30);
    XTestFakeKeyEvent(d, alt, False, 30);
    XSync(d, False);
    XCloseDisplay(d);
}

} // namespace tavra::teste
