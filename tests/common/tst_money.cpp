#include <QTest>

class Tstmoney : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tstmoney)
#include "tst_money.moc"
