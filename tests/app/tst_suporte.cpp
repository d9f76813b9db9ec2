#include "app/msn.h"
#include "app/registro.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tavra;

class TesteSuporte : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The support window: the browser area stays hidden until the clerk connects; connecting starts the
    // browser program on the support address; closing the window stops it.
    void conecta()
    {
        teste::Ambiente amb;
        QFile site(QDir(amb.pasta()).filePath(QStringLiteral("site.txt")));
        QVERIFY(site.open(QIODevice::WriteOnly));
        site.write("http://127.0.0.1:9/suporte\nhttp://outra\n");
        site.close();
        shell::registraJanelas();

        QWidget* janela = Janelas::abre(QStringLiteral("msn"));
        QCOMPARE(janela->windowTitle(), QStringLiteral("Suporte On-Line"));
        QWidget* area = teste::acha(janela, QStringLiteral("WebBrowser1"));
        QVERIFY(!area->isVisible());
        QVERIFY(!janela->findChild<QProcess*>(QStringLiteral("programaNavegador")));
        QVERIFY(teste::acha(janela, QStringLiteral("Label1"))->isVisible());

        teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
        QVERIFY(area->isVisible());
        QPointer<QProcess> navegador = janela->findChild<QProcess*>(QStringLiteral("programaNavegador"));
        QVERIFY(navegador);
        QVERIFY(navegador->waitForStarted(10000));
        QCOMPARE(QFileInfo(navegador->program()).fileName(), QStringLiteral("tavra-navegador"));
        QCOMPARE(navegador->arguments().value(0), QStringLiteral("http://127.0.0.1:9/suporte"));
        QCOMPARE(navegador->arguments().size(), 1);
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});

        // Closed and opened again: the browser program has stopped, and the area is hidden until the next
        // connect.
        janela->close();
        teste::processa();
        QTRY_VERIFY(!navegador);
        janela = Janelas::abre(QStringLiteral("msn"));
        QVERIFY(!teste::acha(janela, QStringLiteral("WebBrowser1"))->isVisible());

        // From the keyboard: Enter on the connect button connects, as a button does on every screen.
        amb.limpaMensagens();
        teste::foca(teste::acha(janela, QStringLiteral("Command1")));
        teste::enter(teste::acha(janela, QStringLiteral("Command1")));
        QVERIFY(teste::acha(janela, QStringLiteral("WebBrowser1"))->isVisible());
        QVERIFY(janela->findChild<QProcess*>(QStringLiteral("programaNavegador")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});
        Janelas::limpaRegistro();
    }

    // The browser program itself shows the page it is given.
    void navegadorMostraPagina()
    {
        QTemporaryDir pasta;
        QFile pagina(QDir(pasta.path()).filePath(QStringLiteral("suporte.html")));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body><h1>Suporte</h1></body></html>");
        pagina.close();
        QProcess navegador;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRA_NAVEGADOR_AVISA"), QStringLiteral("1"));
        navegador.setProcessEnvironment(env);
        navegador.start(QStringLiteral(TAVRA_NAVEGADOR), {pagina.fileName()});
        QByteArray saida;
        QElapsedTimer t;
        t.start();
        while (!saida.contains("carregada") && t.elapsed() < 60000 && navegador.state() != QProcess::NotRunning) {
            navegador.waitForReadyRead(100);
            saida += navegador.readAllStandardOutput();
        }
        navegador.kill();
        navegador.waitForFinished();
        QCOMPARE(saida.trimmed(), QByteArray("carregada 1"));
    }
};

QTEST_MAIN(TesteSuporte)
#include "tst_suporte.moc"
