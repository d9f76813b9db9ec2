#include <QTest>

class TstTelasProdutos : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TstTelasProdutos)
#include "tst_telasprodutos.moc"
