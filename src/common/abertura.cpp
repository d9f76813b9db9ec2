/*
 * Two event filters shape how a small window opens. SobreDono, on each Show the program itself
 * causes, centres the window over whichever window is active, kept inside that screen's free area.
 * ListaNaAbertura notes the window's Show and opens the drop-down's list at the drop-down's next
 * focus-in. Both filters are children of the object they watch, so they go with it, and both
 * return false so every event still arrives.
 */
#include "common/abertura.h"

#include "common/teclado.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tavra {

namespace {

class SobreDono : public QObject
{
public:
    explicit SobreDono(QWidget* janela) : QObject(janela), m_janela(janela) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_janela && e->type() == QEvent::Show && !e->spontaneous())
            centraliza();
        return false;
    }

private:
    QWidget* m_janela;

    void centraliza()
    {
        QWidget* dono = QApplication::activeWindow();
        // With no other visible active window to centre over, the screen-wide centring is used
        // instead.
        if (!dono || dono == m_janela || !dono->isVisible()) {
            CentralizaForm(m_janela);
            return;
        }
        const QSize tam = m_janela->frameGeometry().size();
        QPoint canto = dono->frameGeometry().center() - QPoint(tam.width() / 2, tam.height() / 2);
        if (QScreen* tela = dono->screen()) {
            const QRect area = tela->availableGeometry();
            // Worked example: the owner's centre at (500,400) and a 300x200 window give a corner
            // at (350,300); with the area's right edge at 1279, x is held at or below 979. qMax
            // keeps the upper bound from dropping below the lower one when the window is wider
            // than the area.
            canto.setX(qBound(area.left(), canto.x(), qMax(area.left(), area.right() - tam.width())));
            canto.setY(qBound(area.top(), canto.y(), qMax(area.top(), area.bottom() - tam.height())));
        }
        m_janela->move(canto);
    }
};

class ListaNaAbertura : public QObject
{
public:
    ListaNaAbertura(QComboBox* combo, QWidget* janela) : QObject(combo), m_combo(combo), m_janela(janela) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Compared as plain objects: the drop-down or its window may be in their destructors, no longer what
        // they were.
        if (o == m_janela && e->type() == QEvent::Show && !e->spontaneous())
            m_recemAberta = true;
        else if (o == m_combo && e->type() == QEvent::FocusIn && m_recemAberta &&
                 static_cast<QFocusEvent*>(e)->reason() != Qt::MenuBarFocusReason) {
            // Cleared at once, so only the first focus after a Show opens the list.
            m_recemAberta = false;
            QPointer<QComboBox> combo = qobject_cast<QComboBox*>(o);
            // Deferred until the focus event is done; the QPointer and the checks skip a drop-down
            // that is gone, lost the focus, or already shows its list.
            QTimer::singleShot(0, o, [combo] {
                if (combo && combo->hasFocus() && !combo->view()->isVisible())
                    combo->showPopup();
            });
        }
        return false;
    }

private:
    QObject* m_combo;
    QObject* m_janela;
    bool m_recemAberta = false;
};

} // namespace

void CentralizaSobreDono(QWidget* janela)
{
    janela->installEventFilter(new SobreDono(janela));
}

void AbreListaNaAbertura(QComboBox* combo)
{
    // One filter watches both the window (for Show) and the drop-down (for FocusIn), so they share
    // the flag.
    auto* filtro = new ListaNaAbertura(combo, combo->window());
    combo->window()->installEventFilter(filtro);
    combo->installEventFilter(filtro);
}

} // namespace tavra
