#include <QTest>

class Tstformulario : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(Tstformulario)
#include "tst_formulario.moc"
