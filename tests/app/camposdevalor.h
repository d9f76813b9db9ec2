#pragma once

// The places of a window where the clerk types a count or an amount, found as the window's own control table and
// set-up made them: the tests that hold every such place to a rule take them from here, so a field or a grid added
// later is covered without anyone remembering it.

#include "common/teclado.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QList>
#include <QWidget>

namespace tavra::teste {

// The count and money fields of a window: the named line edits its set-up gave a largest count or amount.
inline QList<QLineEdit*> camposDeValor(QWidget* janela)
{
    QList<QLineEdit*> r;
    for (QLineEdit* l : janela->findChildren<QLineEdit*>())
        if ((l->property(PropriedadeQuantidadeMaxima).isValid() || l->property(PropriedadeValorMaximo).isValid()) &&
            !l->objectName().isEmpty())
            r << l;
    return r;
}

// The grids of a window the clerk can type into: item views whose cells open an editor, not the list of a
// drop-down, one popping up to complete what is typed or a grid's headings.
inline QList<QAbstractItemView*> gradesEditaveis(const QWidget* janela)
{
    QList<QAbstractItemView*> grades;
    for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
        bool deLista = v->window() != janela->window() || qobject_cast<QHeaderView*>(v);
        for (QWidget* p = v->parentWidget(); p && !deLista; p = p->parentWidget())
            deLista = qobject_cast<QComboBox*>(p);
        if (!deLista && v->model() && v->editTriggers() != QAbstractItemView::NoEditTriggers)
            grades << v;
    }
    return grades;
}

} // namespace tavra::teste
