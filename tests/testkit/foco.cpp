/*
 * Helpers that tell a test where the clerk's next key goes and whether the clerk can see it.
 * focaveis keeps the controls of one window that Tab can reach. recebeTexto and conteudoDe say
 * whether a key can change a control and what it holds now, so a test can compare the content
 * before and after a key. molduraAVista grabs the window as it is drawn and counts pixels of the
 * focus frame's colour along the control's edge. The functions share no state; molduraAVista reads
 * only what the window paints at the moment it is called.
 */
#include "foco.h"

#include "common/aparencia.h"
#include "common/formulario.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tavra::teste {

QList<QWidget*> focaveis(QWidget* janela)
{
    QList<QWidget*> r;
    // findChildren walks every descendant, including those of dialogs parented to this window; the
    // window() check keeps only this window's own controls, and a control with a focus proxy is
    // left out because the proxy takes its focus.
    for (QWidget* w : janela->findChildren<QWidget*>())
        if (w->window() == janela && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            r.append(w);
    return r;
}

QString descreve(const QWidget* w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

bool recebeTexto(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return !le->isReadOnly();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable();
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return !pt->isReadOnly();
    // A grid counts only when any key opens an editor on a cell; otherwise a typed key moves the
    // current cell or does nothing.
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return v->editTriggers() & QAbstractItemView::AnyKeyPressed;
    return qobject_cast<QAbstractSpinBox*>(w) != nullptr;
}

QString conteudoDe(QWidget* w)
{
    if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
        // An editor opened on a cell takes the focus from the grid.
        QWidget* foco = QApplication::focusWidget();
        const bool editando = foco && foco != v && v->isAncestorOf(foco);
        // Whether an editor is open and the current cell's text, joined by '|', so both a key that
        // opens an editor and one that moves the cell change the string.
        return QStringLiteral("%1|%2").arg(editando).arg(v->currentIndex().data().toString());
    }
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->toPlainText();
    if (auto* sp = qobject_cast<QAbstractSpinBox*>(w))
        return sp->text();
    return textoDe(w);
}

bool molduraAVista(QWidget* controle)
{
    QWidget* janela = controle->window();
    // A control that is its own window has no edge inside it, and one under 4 pixels wide or high
    // could not hold the two-pixel ring on each side.
    if (controle == janela || !controle->isVisible() || controle->width() < 4 || controle->height() < 4)
        return false;
    // The grab shows what is really on top, so a control covered by a sibling shows the sibling's
    // pixels and fails.
    const QImage img = janela->grab().toImage();
    const QRect r(controle->mapTo(janela, QPoint(0, 0)), controle->size());
    const QRgb cor = QRgb(CorMarcaFoco);
    const auto marcado = [&](int x, int y) {
        // Pixels outside the image, where the control is cut off by the window's edge, count as
        // unmarked.
        if (!img.rect().contains(x, y))
            return false;
        const QRgb p = img.pixel(x, y);
        // A pixel matches when its three channel differences sum to less than 60; one off by 20 in
        // each channel sums to 60 and does not count.
        return qAbs(qRed(p) - qRed(cor)) + qAbs(qGreen(p) - qGreen(cor)) + qAbs(qBlue(p) - qBlue(cor)) < 60;
    };
    // The frame is two pixels wide along the edge; a grid's cells cover the inner one, leaving the outer one.
    int marcados = 0;
    int total = 0;
    for (int x = r.left(); x <= r.right(); ++x) {
        total += 2;
        marcados +=
            (marcado(x, r.top()) || marcado(x, r.top() + 1)) + (marcado(x, r.bottom()) || marcado(x, r.bottom() - 1));
    }
    for (int y = r.top(); y <= r.bottom(); ++y) {
        total += 2;
        marcados +=
            (marcado(r.left(), y) || marcado(r.left() + 1, y)) + (marcado(r.right(), y) || marcado(r.right() - 1, y));
    }
    // At least three quarters of the ring. For a 40x20 control: total = 2*40 + 2*20 = 120, so 90
    // marked points are needed; the corners are counted in both passes.
    return marcados * 4 >= total * 3;
}

} // namespace tavra::teste
