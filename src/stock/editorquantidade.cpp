#include "stock/editorquantidade.h"

#include "common/limitepecas.h"
#include "common/saidacampo.h"
#include "stock/linhasacerto.h"

#include <QKeyEvent>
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
    LimitePecas::aplica(e, LimitePecas::Padrao, LinhasAcerto::MaximoPecas);
    return e;
}

bool EditorQuantidade::eventFilter(QObject* objeto, QEvent* evento)
{
    // More pieces than a correction takes without a word are asked about before the cell is stored, whatever
    // would store it (Enter, Tab, a click elsewhere): "Não" leaves the pieces in the cell being typed, selected.
    auto* linha = qobject_cast<QLineEdit*>(objeto);
    if (linha && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        const bool guarda =
            tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab;
        if (guarda && !LimitePecas::confirma(linha))
            return true;
    } else if (linha && evento->type() == QEvent::FocusOut && !SaidaCampo::saidaVerdadeira(evento)) {
        // The window lost the keyboard (a box, the question's own, a menu, another program): the cell stays open
        // and nothing is stored. Left to the item views' rule, the editor would be committed and put away under
        // the box, storing the pieces before the answer (and the question then returned into a deleted editor).
        return true;
    } else if (linha && evento->type() == QEvent::FocusOut && SaidaCampo::saidaVerdadeira(evento) &&
               linha->isVisible() && !LimitePecas::confirma(linha)) {
        return true;
    }
    // Enter stores the cell at once, while its key is handled, as Tab does: the store may keep the save waiting,
    // and the keys typed meanwhile are then seen to (taken after the save, or named as not used after a refusal)
    // before the grid reads any of them. Left to a later turn of the events, as the item views do by default,
    // the next digits would reach the grid first and start another correction behind a refused one.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        auto* editor = qobject_cast<QWidget*>(objeto);
        if (editor && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace tavra
