#include "stock/editorquantidade.h"

#include <QLineEdit>

namespace tavra {

QWidget* EditorQuantidade::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("editorQuantidade"));
    // Whatever is typed reaches the line, which refuses anything but whole pieces with a message: a
    // filter dropping a comma or a minus sign would store "1,5" as 15 and "-3" as 3.
    // Enter finishes the cell; it does not move on to another field.
    e->setProperty("enterTab", false);
    return e;
}

} // namespace tavra
