#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace tavra {

// The cell editor of every grid whose cells hold pieces. The model says which cells those are and their rule
// (CelulaPecas: the limit, the most pieces); what the clerk types reaches the model here, and only here, however
// the edit ends: Enter, Tab, a click on another cell or another control, an arrow, a page key, a scan, the
// window closing. A count above the limit is asked about first, with nothing stored while the question is up;
// "Não" (the default) or Esc stores nothing and leaves the cell open on what was typed, selected, with the
// keyboard, wherever the gesture that ended the edit was taking the clerk. Cells of no limit are edited as any.
class EditorQuantidade : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Ends the edit of the grid's cell being typed, if any, as leaving it would (the value goes to the model,
    // asked about above the limit), before a command of the window acts. False when the value was refused:
    // the cell stays open on what was typed, with the keyboard (unless `ficaNaCelula` is false: then the cell
    // is put away, the typing dropped, for a scan that brings other lines); also false while a refusal of the
    // gesture under way is still to put the clerk back in the cell.
    static bool conclui(QAbstractItemView* grade, bool ficaNaCelula = true);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Back in the refused cell once the gesture that ended its edit is over: open on what was typed, selected.
    void voltaACelula(const QPersistentModelIndex& celula, const QString& texto) const;

    // The editor whose value was refused last, and whether the clerk is still to be put back in its cell.
    mutable QPointer<QWidget> m_recusado;
    mutable bool m_voltaPendente = false;
};

} // namespace tavra
