#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program started as a Wayland desktop starts it (WAYLAND_DISPLAY set, its X server offered as DISPLAY): it
// shows its windows through X, where the keys are judged by the X server's clock. It says which window system it
// painted its main menu on when TAVRA_INICIO_MEDIDO is set.
class TstPlataformaX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
    }

    void sessaoWayland_data()
    {
        QTest::addColumn<QString>("plataforma"); // QT_QPA_PLATFORM as the session left it (empty: unset)
        QTest::newRow("escolha deixada ao Qt") << QString();
        QTest::newRow("sessão que nomeia o Wayland") << QStringLiteral("wayland");
    }
    void sessaoWayland()
    {
        QFETCH(QString, plataforma);
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRA_DIR"), pasta.path());
        env.insert(QStringLiteral("TAVRA_INICIO_MEDIDO"), QStringLiteral("1"));
        env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-tavra-teste"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!plataforma.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), plataforma);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TAVRA_PROGRAMA), {});
        QVERIFY2(p.waitForFinished(60000), "the program did not paint its menu and quit");
        const QString saida = QString::fromLocal8Bit(p.readAllStandardOutput());
        const qsizetype linha = saida.indexOf(QStringLiteral("menu pintado"));
        QVERIFY2(linha >= 0, qPrintable(saida + QString::fromLocal8Bit(p.readAllStandardError())));
        QCOMPARE(saida.mid(linha).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), -1),
                 QStringLiteral("xcb"));
    }
};

QTEST_MAIN(TstPlataformaX)
#include "tst_plataformax.moc"
