#include "iniciocomando.h"

#include "leitorcodigos.h"
#include "saidacampo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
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

// The entry a release of the mouse, or an Enter, runs in a menu or a menu bar: none when it opens a sub-menu.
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
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
            a = menu ? menu->activeAction() : barra->activeAction();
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

bool InicioComando::comeca()
{
    QWidget* janela = QApplication::activeWindow();
    QWidget* campo = janela ? janela->focusWidget() : QApplication::focusWidget();
    // A box's answer is the box's own: no field of the window is being typed in then.
    if (!campo || qobject_cast<QMessageBox*>(campo->window()) || qobject_cast<QInputDialog*>(campo->window()))
        return true;
    LeitorCodigos::antesDoComando(campo);
    // Completing a drop-down may have told its window, which may have moved the focus.
    QWidget* agora = janela ? janela->focusWidget() : QApplication::focusWidget();
    return SaidaCampo::confereAntesDoComando(agora ? agora : campo);
}

bool InicioComando::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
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
                barra->setActiveAction(nullptr);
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
