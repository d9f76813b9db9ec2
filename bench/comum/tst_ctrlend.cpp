// The Ctrl+End figure of the benchmarks: a press that does not end on the last row fails the figure, however
// quick it was; a grid that answers Ctrl+End passes a generous goal.

#include "comum/loja.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace tavra;

namespace {

// Swallows Ctrl+End: the grid stays where it was, as a grid that misses the last row does.
class SemFim : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        return k->key() == Qt::Key_End && (k->modifiers() & Qt::ControlModifier);
    }
};

} // namespace

class TstCtrlEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void figura_data()
    {
        QTest::addColumn<QList<bool>>("erra");
        QTest::addColumn<bool>("cumprida");
        QTest::newRow("every press on the last row") << QList<bool>{false, false, false} << true;
        QTest::newRow("one press of three missed") << QList<bool>{false, true, false} << false;
        QTest::newRow("every press missed") << QList<bool>{true, true, true} << false;
    }
    void figura()
    {
        QFETCH(QList<bool>, erra);
        QFETCH(bool, cumprida);
        QStandardItemModel modelo(20, 2);
        QTableView grade;
        grade.setModel(&modelo);
        grade.show();
        QApplication::setActiveWindow(&grade);
        SemFim semFim;
        int vez = 0;
        const bool r =
            bench::resultadoCtrlEnd("test grid: Ctrl+End", 60000, int(erra.size()), [&]() -> QAbstractItemView* {
                grade.setCurrentIndex(modelo.index(0, 0));
                grade.removeEventFilter(&semFim);
                if (erra.at(vez++))
                    grade.installEventFilter(&semFim);
                return &grade;
            });
        QCOMPARE(r, cumprida);
    }
};

QTEST_MAIN(TstCtrlEnd)
#include "tst_ctrlend.moc"
