#include <QTest>

class Tstprocedimentos : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tstprocedimentos)
#include "tst_procedimentos.moc"
