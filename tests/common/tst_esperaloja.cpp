#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/motivofalha.h"
#include "common/sqlite.h"
#include "testkit/ambiente.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace tavra;

namespace {

// Notes what the wait's notice showed when it was painted.
class VigiaAviso : public QObject
{
public:
    QStringList pintados;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("esperaLoja"))
            if (auto* l = qobject_cast<QLabel*>(o); l && (pintados.isEmpty() || pintados.last() != l->text()))
                pintados << l->text();
        return false;
    }
};

} // namespace

class TstEsperaLoja : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A save that finds the store held waits for it, and the window says so, painted while it waits, naming
    // the holder when it is another copy of the program; the wait either ends in the save or in a refusal
    // that names the holder and says what was kept. The notice is gone once the program is back at its work.
    void esperaDitaNaJanela_data()
    {
        QTest::addColumn<bool>("terminal"); // the holder is another copy of the program
        QTest::addColumn<int>("seguraMs");
        QTest::addColumn<bool>("grava");
        QTest::newRow("outro terminal, solta a tempo") << true << 700 << true;
        QTest::newRow("outro programa, solta a tempo") << false << 700 << true;
        QTest::newRow("outro terminal, além da espera") << true << 1600 << false;
    }
    void esperaDitaNaJanela()
    {
        QFETCH(bool, terminal);
        QFETCH(int, seguraMs);
        QFETCH(bool, grava);
        teste::Ambiente amb;
        QWidget w;
        auto* campo = new QLineEdit(&w);
        w.resize(500, 300);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QApplication::setActiveWindow(&w);
        campo->setFocus();
        EsperaLoja::instala();
        // The wait shortened as the other terminals of the tests shorten it: 1.2 s, not 5.
        sqlite::defineEsperaOcupadoMs(1200);
        const auto desinstala = qScopeGuard([] {
            EsperaLoja::desinstala();
            sqlite::defineEsperaOcupadoMs(0);
        });
        VigiaAviso vigia;
        qApp->installEventFilter(&vigia);

        const QString arquivo = Banco::arquivoBanco();
        const QString marca = QDir(Banco::pasta()).filePath(QStringLiteral("tavra.gravando"));
        std::promise<void> travou;
        std::thread outra([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
                db.setDatabaseName(arquivo);
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                // Another copy of the program marks its write as this one does.
                const int fd = terminal ? ::open(QFile::encodeName(marca).constData(), O_RDWR | O_CREAT, 0644) : -1;
                if (fd >= 0)
                    ::flock(fd, LOCK_EX);
                travou.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(seguraMs));
                q.exec(QStringLiteral("COMMIT"));
                if (fd >= 0)
                    ::close(fd);
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        });
        travou.get_future().wait();
        bool iniciou = false;
        bool confirmou = false;
        {
            Transacao t;
            iniciou = t.iniciada();
            confirmou = iniciou && t.confirma();
        }
        const QString motivo = MotivoFalha::toma();
        outra.join();
        qApp->removeEventFilter(&vigia);

        QCOMPARE(iniciou, grava);
        QCOMPARE(confirmou, grava);
        QVERIFY(!vigia.pintados.isEmpty());
        const QString quem = terminal ? QStringLiteral("Outro terminal está gravando")
                                      : QStringLiteral("Os dados da loja estão em uso por outro programa");
        QVERIFY2(vigia.pintados.first().startsWith(quem), qPrintable(vigia.pintados.first()));
        QVERIFY(vigia.pintados.first().contains(QStringLiteral("o que for digitado agora não será usado")));
        if (!grava) {
            QVERIFY2(motivo.startsWith(QStringLiteral("Outro terminal está gravando nos dados da loja")),
                     qPrintable(motivo));
            QVERIFY(motivo.contains(QStringLiteral("foi mantido")));
            QVERIFY(!motivo.contains(QStringLiteral("alguns instantes")));
        }
        QTRY_VERIFY(!w.findChild<QLabel*>(QStringLiteral("esperaLoja")));
    }

    // A start that finds the store held by another terminal has no window yet: the notice is a window of its
    // own, painted while the start waits, and gone once the store is open.
    void esperaDitaNaAbertura()
    {
        teste::Ambiente amb;
        Banco::fecha();
        EsperaLoja::instala();
        const auto desinstala = qScopeGuard([] { EsperaLoja::desinstala(); });
        VigiaAviso vigia;
        qApp->installEventFilter(&vigia);
        const QString arquivo = QDir(amb.pasta()).filePath(QStringLiteral("tavra.db"));
        std::promise<void> travou;
        std::thread outra([&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outra"));
                db.setDatabaseName(arquivo);
                db.open();
                QSqlQuery q(db);
                q.exec(QStringLiteral("BEGIN IMMEDIATE"));
                travou.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(900));
                q.exec(QStringLiteral("ROLLBACK"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("outra"));
        });
        travou.get_future().wait();
        const bool abriu = Banco::abre(amb.pasta());
        outra.join();
        QVERIFY(abriu);
        qApp->removeEventFilter(&vigia);
        QVERIFY(!vigia.pintados.isEmpty());
        QVERIFY2(vigia.pintados.first().contains(QStringLiteral("aguardando")), qPrintable(vigia.pintados.first()));
        EsperaLoja::tiraAviso();
        const auto janelas = QApplication::topLevelWidgets();
        for (QWidget* j : janelas)
            QVERIFY(j->objectName() != QLatin1String("esperaLoja") || !j->isVisible());
    }
};

QTEST_MAIN(TstEsperaLoja)
#include "tst_esperaloja.moc"
