#pragma once

#include <QObject>

class QWidget;

namespace tavra {

// Where every command the clerk starts begins: a key of the window (a function key, a menu entry's letter with
// Alt, a button's letter, any shortcut), a menu entry chosen with the mouse, with Enter or by its letter (the
// menu bar reached with Alt included), a button clicked. Before
// the command acts, the field being typed is finished as leaving it would finish it: the keys a scan reader held
// back reach it, a drop-down completes what was typed into it, and the field's own check runs (its amount's or
// count's rule, the questions above a count's or an amount's bound). A refusal there stops the command: the clerk
// is told and stays in the field. So a command given a few milliseconds after the last letter stores the same as
// one given after Tab.
class InicioComando : public QObject
{
public:
    // Watches every window of the program, once (later calls do nothing).
    static void instala();

    // What the window of the field with the focus does before a command: false when the command must stop.
    static bool comeca();

    // The control the clerk is typing in, in the active window: the one with the focus, or, while the menu bar has
    // it (Alt, the arrows), the one the clerk left for the bar.
    static QWidget* campoComTeclado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    InicioComando() = default;
};

} // namespace tavra
