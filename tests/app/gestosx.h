#pragma once

#include <QString>
#include <QStringList>

class QAction;
class QWidget;

namespace tavra::teste {

// The clerk's mouse and key chords on the real X display the tests run on (DISPLAY), sent by XTest: the window
// system delivers them as it delivers any click or key. Each returns once the server has taken them.

// A click of the left button in the middle of a control.
void clicaX(const QWidget* controle);
// A key pressed with Alt held ("1" for Alt+1), as X names the key.
void atalhoX(const QString& tecla);
// The keys, as X names them, that run an entry of a window's menu bar from the keyboard: Alt, Right to its place
// on the bar, Return (and in a drop-down menu, Down to the entry and Return). Empty when the bar has no such entry.
QStringList teclasDaBarra(const QWidget* janela, const QAction* acao);

} // namespace tavra::teste
