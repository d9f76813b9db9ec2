#include <QTest>

class Tstbanco : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tstbanco)
#include "tst_banco.moc"
