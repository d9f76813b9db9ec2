#include "editorquantidade.h"

#include "celulapecas.h"
#include "limitepecas.h"
#include "saidacampo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace tavra {

QWidget* EditorQuantidade::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const qint64 limite = index.data(CelulaPecas::PapelLimite).toLongLong();
    if (limite <= 0)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("editorQuantidade"));
    // Whatever is typed reaches the model, which refuses anything but whole pieces with a message: a filter
    // dropping a comma or a minus sign would store "1,5" as 15 and "-3" as 3.
    // Enter finishes the cell; it does not move on to another field.
    e->setProperty("enterTab", false);
    LimitePecas::aplica(e, limite, index.data(CelulaPecas::PapelMaximo).toLongLong());
    return e;
}

void EditorQuantidade::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* linha = qobject_cast<QLineEdit*>(editor);
    const qint64 limite = index.data(CelulaPecas::PapelLimite).toLongLong();
    if (!linha || limite <= 0) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const QString texto = linha->text();
    // Asked here, whatever ended the edit, before anything is stored. The box takes the keyboard from the editor
    // without putting it away (see eventFilter), so the answer always comes back to it.
    if (!LimitePecas::confirma(linha)) {
        m_recusado = editor;
        m_voltaPendente = true;
        voltaACelula(index, texto);
        return;
    }
    bool numero = false;
    const qint64 pecas = texto.trimmed().toLongLong(&numero);
    model->setData(index, texto, numero && pecas > limite ? CelulaPecas::PapelConfirmada : int(Qt::EditRole));
}

void EditorQuantidade::voltaACelula(const QPersistentModelIndex& celula, const QString& texto) const
{
    auto* eu = const_cast<EditorQuantidade*>(this);
    QTimer::singleShot(0, eu, [eu, celula, texto] {
        if (!eu->m_voltaPendente)
            return;
        eu->m_voltaPendente = false;
        auto* grade = qobject_cast<QAbstractItemView*>(eu->parent());
        if (!grade || !celula.isValid() || !grade->isVisible())
            return;
        auto* linha = qobject_cast<QLineEdit*>(grade->indexWidget(celula));
        if (!linha || !linha->isVisible()) {
            // The gesture put the cell away and may have opened another (Tab goes on to the next cell): that one
            // is put away untouched, and the refused cell opened again on what was typed.
            if (QWidget* outro = grade->indexWidget(grade->currentIndex()); outro && outro->isVisible())
                Q_EMIT eu->closeEditor(outro, QAbstractItemDelegate::NoHint);
            grade->setCurrentIndex(celula);
            grade->scrollTo(celula);
            grade->edit(celula);
            linha = qobject_cast<QLineEdit*>(grade->indexWidget(celula));
            if (!linha)
                return;
        }
        // A cell opened afresh by the gesture (Shift+Tab may land back on it) shows the stored value: it gets
        // what was typed.
        if (linha->text() != texto)
            linha->setText(texto);
        linha->setFocus(Qt::OtherFocusReason);
        linha->selectAll();
    });
}

bool EditorQuantidade::conclui(QAbstractItemView* grade, bool ficaNaCelula)
{
    auto* delegado = qobject_cast<EditorQuantidade*>(grade->itemDelegate());
    QWidget* editor = grade->indexWidget(grade->currentIndex());
    if (!editor || !editor->isVisible() || !delegado) {
        if (editor && editor->isVisible()) {
            Q_EMIT grade->itemDelegate()->commitData(editor);
            Q_EMIT grade->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
        // A refusal of the same gesture (a click on a button left the cell) still has to put the clerk back.
        if (delegado && delegado->m_voltaPendente) {
            if (!ficaNaCelula)
                delegado->m_voltaPendente = false;
            return false;
        }
        return true;
    }
    delegado->m_recusado = nullptr;
    Q_EMIT delegado->commitData(editor);
    const bool recusado = delegado->m_recusado == editor;
    if (recusado && ficaNaCelula)
        return false;
    if (recusado)
        delegado->m_voltaPendente = false;
    Q_EMIT delegado->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !recusado;
}

bool EditorQuantidade::eventFilter(QObject* objeto, QEvent* evento)
{
    auto* editor = qobject_cast<QWidget*>(objeto);
    // The window lost the keyboard (a box, the question's own, a menu, another program): the cell stays open and
    // nothing is stored. Left to the item views' rule, the editor would be committed and put away under the box.
    if (editor && evento->type() == QEvent::FocusOut && !SaidaCampo::saidaVerdadeira(evento))
        return true;
    // Enter stores the cell at once, while its key is handled: the store may keep the save waiting, and the keys
    // typed meanwhile are then seen to (taken after the save, or named as not used after a refusal) before the
    // grid reads any of them. Left to a later turn of the events, as the item views do by default, the next
    // digits would reach the grid first and start another correction behind a refused one. A refused value
    // leaves the cell open.
    if (editor && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            m_recusado = nullptr;
            Q_EMIT commitData(editor);
            if (m_recusado != editor)
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

} // namespace tavra
