#pragma once

#include <QStyledItemDelegate>

namespace tavra {

// The cell editor of a size quantity in the adjustment grid; the line it edits takes whole pieces only.
class EditorQuantidade : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace tavra
