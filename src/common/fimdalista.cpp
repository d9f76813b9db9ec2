/*
 * Installs a key filter on a grid. On Ctrl+End, or a plain End where whole rows are selected, the
 * filter first has the given function read the rest of the list, then moves the current cell to
 * the last row. The filter is a child of the grid and is destroyed with it.
 */
#include "common/fimdalista.h"

#include "common/modelopaginado.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace tavra {

namespace {

class FimDaLista : public QObject
{
public:
    FimDaLista(QAbstractItemView* grade, std::function<void()> leResto)
        : QObject(grade), m_grade(grade), m_leResto(std::move(leResto))
    {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != m_grade || evento->type() != QEvent::KeyPress)
            return false;
        // A cell being corrected has its own editor, which gets the keys: this sees the grid's own.
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_End)
            return false;
        // The keypad flag is dropped, so the End key of the numeric keypad counts the same as the
        // other one.
        const Qt::KeyboardModifiers mods = tecla->modifiers() & ~Qt::KeypadModifier;
        const bool porLinha = m_grade->selectionBehavior() == QAbstractItemView::SelectRows;
        if (mods != Qt::ControlModifier && !(mods == Qt::NoModifier && porLinha))
            return false;
        QAbstractItemModel* modelo = m_grade->model();
        if (!modelo)
            return false;
        // Runs before the rows are counted, so the count includes the rows just read; the current
        // column is kept on the last row.
        m_leResto();
        const int linhas = modelo->rowCount(m_grade->rootIndex());
        if (linhas > 0) {
            const QModelIndex atual = m_grade->currentIndex();
            const QModelIndex alvo =
                modelo->index(linhas - 1, atual.isValid() ? atual.column() : 0, m_grade->rootIndex());
            m_grade->setCurrentIndex(alvo);
            m_grade->scrollTo(alvo);
        }
        // The key is consumed even when the list is empty.
        return true;
    }

private:
    QAbstractItemView* m_grade;
    std::function<void()> m_leResto;
};

} // namespace

void fimDaLista(QAbstractItemView* grade, std::function<void()> leResto)
{
    grade->installEventFilter(new FimDaLista(grade, std::move(leResto)));
}

void fimDaLista(QAbstractItemView* grade, ModeloPaginado* modelo)
{
    fimDaLista(grade, [modelo] { modelo->leFim(); });
}

} // namespace tavra
