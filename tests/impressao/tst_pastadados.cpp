#include "testkit/ambiente.h"

#include "app/programa.h"
#include "common/banco.h"
#include "common/impressao/impressao.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace tavra;

// A new store's data folder gets the report templates at the program's first start, where the store
// may adjust them; a later start keeps the adjusted ones.
class TestePastaDados : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelosNaPrimeiraPartida();
};

void TestePastaDados::modelosNaPrimeiraPartida()
{
    teste::Ambiente amb;
    const QString grade = QDir(amb.pasta()).filePath(QStringLiteral("templates/GRADE.json"));
    QVERIFY(!QFile::exists(grade));
    shell::preparaPastaDados();
    QVERIFY(QFile::exists(grade));
    QVERIFY(QFile::exists(QDir(amb.pasta()).filePath(QStringLiteral("templates/R1.json"))));

    QFile f(grade);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ \"ajustado\": true }");
    f.close();
    shell::preparaPastaDados();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("{ \"ajustado\": true }"));
}

QTEST_MAIN(TestePastaDados)
#include "tst_pastadados.moc"
