#include "iniciocomando.h"

#include "leitorcodigos.h"
#include "saidacampo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QToolButton>

namespace tavra {

namespace {

// The control the clerk left for the menu bar (Alt, a click on the bar): the bar takes the keyboard for a while,
// and what was typed there is still to be finished by the command chosen on it.
QPointer<QWidget>& campoAntesDaBarra()
{
    static QPointer<QWidget> campo;
    return campo;
}

// A command of the bar stopped: the bar lets go of the keyboard, and the clerk is back in the field he left for it,
// where the check that stopped the command has sent him.
void deixaBarra(QMenuBar* barra)
{
    if (QWidget* campo = campoAntesDaBarra(); barra->hasFocus() && campo && campo->window() == barra->window())
        campo->setFocus(Qt::MenuBarFocusReason);
    barra->setActiveAction(nullptr);
}

// The entry of a drop-down menu whose letter was typed: the one entry it underlines; none when none or several
// share it (the letter then only moves between them).
QAction* entradaDaLetra(QMenu* menu, const QKeyEvent* k)
{
    if (k->text().size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return nullptr;
    const QKeySequence letra(QKeyCombination(Qt::AltModifier, Qt::Key(k->text().at(0).toUpper().unicode())));
    QAction* achada = nullptr;
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator() || QKeySequence::mnemonic(a->text()) != letra)
            continue;
        if (achada)
            return nullptr;
        achada = a;
    }
    return achada;
}

// The entry a release of the mouse, an Enter or an entry's letter runs in a menu or a menu bar: none when it opens
// a sub-menu.
QAction* entradaDoMenu(QObject* objeto, QEvent* evento)
{
    QAction* a = nullptr;
    auto* menu = qobject_cast<QMenu*>(objeto);
    auto* barra = qobject_cast<QMenuBar*>(objeto);
    // Only a window's menu bar and its drop-down menus hold commands: a field's own menu (Paste, Undo) works on
    // the field.
    bool daBarra = barra != nullptr;
    for (QWidget* w = menu; w && !daBarra; w = w->parentWidget())
        daBarra = qobject_cast<QMenuBar*>(w) != nullptr;
    if (!daBarra)
        return nullptr;
    if (evento->type() == QEvent::MouseButtonRelease) {
        const QPoint ponto = static_cast<QMouseEvent*>(evento)->position().toPoint();
        a = menu ? menu->actionAt(ponto) : barra->actionAt(ponto);
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            a = menu ? menu->activeAction() : barra->activeAction();
        else if (menu)
            a = entradaDaLetra(menu, k);
    }
    return a && a->isEnabled() && !a->menu() && !a->isSeparator() ? a : nullptr;
}

// A push button (a picture button among them) that a release of the mouse clicks.
QAbstractButton* botaoClicado(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton)
        return nullptr;
    auto* b = qobject_cast<QAbstractButton*>(objeto);
    if (!b || (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) || !b->isDown() ||
        !b->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint()))
        return nullptr;
    return b;
}

} // namespace

void InicioComando::instala()
{
    static QPointer<InicioComando> filtro;
    if (filtro || !qApp)
        return;
    filtro = new InicioComando;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

QWidget* InicioComando::campoComTeclado()
{
    QWidget* janela = QApplication::activeWindow();
    QWidget* campo = janela ? janela->focusWidget() : QApplication::focusWidget();
    QWidget* antes = campoAntesDaBarra();
    if (qobject_cast<QMenuBar*>(campo) && antes && antes->window() == campo->window() && antes->isVisible())
        return antes;
    return campo;
}

bool InicioComando::comeca()
{
    QWidget* janela = QApplication::activeWindow();
    QWidget* campo = campoComTeclado();
    // A box's answer is the box's own: no field of the window is being typed in then.
    if (!campo || qobject_cast<QMessageBox*>(campo->window()) || qobject_cast<QInputDialog*>(campo->window()))
        return true;
    LeitorCodigos::antesDoComando(campo);
    // Completing a drop-down may have told its window, which may have moved the focus.
    QWidget* agora = janela && !qobject_cast<QMenuBar*>(janela->focusWidget()) ? janela->focusWidget() : campo;
    return SaidaCampo::aceita(agora ? agora : campo);
}

bool InicioComando::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(evento)->reason() == Qt::MenuBarFocusReason && objeto->isWidgetType() &&
            !qobject_cast<QMenuBar*>(objeto))
            campoAntesDaBarra() = static_cast<QWidget*>(objeto);
        return false;
    case QEvent::Shortcut:
        // An ambiguous key runs nothing: it only moves between the commands that share it.
        if (static_cast<QShortcutEvent*>(evento)->isAmbiguous())
            return false;
        return !comeca();
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
        if (entradaDoMenu(objeto, evento)) {
            if (comeca())
                return false;
            if (auto* menu = qobject_cast<QMenu*>(objeto))
                menu->close();
            else if (auto* barra = qobject_cast<QMenuBar*>(objeto))
                deixaBarra(barra);
            return true;
        }
        if (QAbstractButton* b = botaoClicado(objeto, evento)) {
            if (comeca())
                return false;
            b->setDown(false);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace tavra
