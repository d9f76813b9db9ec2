#include "stock/editorquantidade.h"

#include "common/teclado.h"

#include <QLineEdit>

namespace tavra {

QWidget* EditorQuantidade::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("editorQuantidade"));
    aplicaSoDigitos(e, 6);
    // Enter finishes the cell; it does not move on to another field.
    e->setProperty("enterTab", false);
    return e;
}

} // namespace tavra
