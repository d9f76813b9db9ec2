#include "app/registro.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

using namespace tavra;

class TesteSuporte : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
        auto* navegador = janela->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
        QVERIFY(navegador);
        QVERIFY(!navegador->isVisible());
        QVERIFY(teste::acha(janela, QStringLiteral("Label1"))->isVisible());

        teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
        QVERIFY(navegador->isVisible());
        QCOMPARE(navegador->url(), QUrl(QStringLiteral("http://127.0.0.1:9/suporte")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});

        // Closed and opened again: the browser is hidden until the next connect.
        janela->close();
        teste::processa();
        janela = Janelas::abre(QStringLiteral("msn"));
        QVERIFY(!janela->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"))->isVisible());

        // From the keyboard: Enter on the connect button connects, as a button does on every screen.
        amb.limpaMensagens();
        teste::foca(teste::acha(janela, QStringLiteral("Command1")));
        teste::enter(teste::acha(janela, QStringLiteral("Command1")));
        QVERIFY(janela->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"))->isVisible());
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});
        Janelas::limpaRegistro();
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TesteSuporte t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_suporte.moc"
