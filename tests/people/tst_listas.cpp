#include <QTest>
class TstListas : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TstListas)
#include "tst_listas.moc"
