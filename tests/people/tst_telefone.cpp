#include <QTest>
class TstTelefone : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(TstTelefone)
#include "tst_telefone.moc"
