/*
 * Sends the clerk's clicks and Alt chords to the X display through XTest, and works out which keys
 * reach a menu bar entry. Each sender opens its own connection, fakes the events, waits for the
 * server to process them, then closes it. teclasDaBarra counts only the entries the keyboard stops
 * at.
 */
#include "gestosx.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tavra::teste {

void clicaX(const QWidget* controle)
{
    Display* d = XOpenDisplay(nullptr);
    // With no display to open, nothing is sent and the call just returns.
    if (!d)
        return;
    // On the test's X server one of Qt's pixels is one of the screen's.
    const QPoint p = controle->mapToGlobal(controle->rect().center());
    XTestFakeMotionEvent(d, -1, p.x(), p.y(), 0);
    // Button 1 is the left button; the press and the release each come 40 ms after the event
    // before.
    XTestFakeButtonEvent(d, 1, True, 40);
    XTestFakeButtonEvent(d, 1, False, 40);
    // Waits until the server has processed the events, so the caller can count on the click being
    // taken.
    XSync(d, False);
    XCloseDisplay(d);
}

void atalhoX(const QString& tecla)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
    // `tecla` must be an X keysym name in Latin-1, such as "1" or "F2".
    const KeyCode codigo = XKeysymToKeycode(d, XStringToKeysym(tecla.toLatin1().constData()));
    // Alt goes down first and up last, so the key is seen with Alt held.
    XTestFakeKeyEvent(d, alt, True, 0);
    XTestFakeKeyEvent(d, codigo, True, 30);
    XTestFakeKeyEvent(d, codigo, False, 30);
    XTestFakeKeyEvent(d, alt, False, 30);
    XSync(d, False);
    XCloseDisplay(d);
}

namespace {

// The entries the keyboard stops at, in order: Qt's menus pass over separators and hidden or disabled entries.
QList<QAction*> paradas(const QList<QAction*>& acoes)
{
    QList<QAction*> r;
    for (QAction* a : acoes)
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            r << a;
    return r;
}

} // namespace

QStringList teclasDaBarra(const QWidget* janela, const QAction* acao)
{
    const auto* barra = janela->findChild<QMenuBar*>();
    if (!barra || !acao)
        return {};
    const QList<QAction*> topo = paradas(barra->actions());
    // Example: the third stop of the second bar menu gives Alt_L, Right, Return, Down, Down,
    // Return.
    for (qsizetype i = 0; i < topo.size(); ++i) {
        QStringList teclas{QStringLiteral("Alt_L")};
        for (qsizetype k = 0; k < i; ++k)
            teclas << QStringLiteral("Right");
        if (topo.at(i) == acao)
            return teclas << QStringLiteral("Return");
        if (!topo.at(i)->menu())
            continue;
        const QList<QAction*> itens = paradas(topo.at(i)->menu()->actions());
        const qsizetype j = itens.indexOf(acao);
        if (j < 0)
            continue;
        teclas << QStringLiteral("Return");
        // The menu opens on its first entry.
        for (qsizetype k = 0; k < j; ++k)
            teclas << QStringLiteral("Down");
        return teclas << QStringLiteral("Return");
    }
    // Only the menus sitting directly on the bar are searched, not their submenus.
    return {};
}

} // namespace tavra::teste
