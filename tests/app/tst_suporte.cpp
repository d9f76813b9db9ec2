#include "app/msn.h"
#include "app/registro.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

using namespace tavra;

namespace {

// The support address written in the data folder, as the store's set-up leaves it.
void enderecoSuporte(const teste::Ambiente& amb, const QByteArray& endereco)
{
    QFile site(QDir(amb.pasta()).filePath(QStringLiteral("site.txt")));
    QVERIFY(site.open(QIODevice::WriteOnly));
    site.write(endereco + "\n");
}

// Whether the process is still there (a zombie nobody reaps counts as gone).
bool vivo(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray linha = stat.readAll();
    const qsizetype fim = linha.lastIndexOf(')');
    return fim > 0 && linha.mid(fim + 2, 1) != "Z";
}

// What a started program writes, until `ate` shows or it ends (a minute at most).
QByteArray leAte(QProcess& programa, const QByteArray& ate)
{
    QByteArray saida;
    QElapsedTimer t;
    t.start();
    while (!saida.contains(ate) && t.elapsed() < 60000 && programa.state() != QProcess::NotRunning) {
        programa.waitForReadyRead(20);
        saida += programa.readAllStandardOutput();
    }
    return saida;
}

// The browser program run by hand, with its reports on; its output until `ate` shows or it ends.
QByteArray rodaNavegador(const QStringList& argumentos, const QByteArray& ate, QProcess& navegador)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRA_NAVEGADOR_AVISA"), QStringLiteral("1"));
    navegador.setProcessEnvironment(env);
    navegador.start(QStringLiteral(TAVRA_NAVEGADOR), argumentos);
    return leAte(navegador, ate);
}

// The program as the clerk runs it, in a process of its own: the support window opened and "Conectar" pressed.
// It writes its data folder and the browser's process number, then waits to be killed.
int conectaEEspera(int argc, char** argv)
{
    QApplication app(argc, argv);
    auto* amb = new teste::Ambiente;
    enderecoSuporte(*amb, qgetenv("TAVRA_SUPORTE_ENDERECO"));
    shell::registraJanelas();
    QWidget* janela = Janelas::abre(QStringLiteral("msn"));
    teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
    auto* navegador = janela->findChild<QProcess*>(QStringLiteral("programaNavegador"));
    std::printf("pasta %s\nnavegador %lld\n", qPrintable(amb->pasta()), navegador ? navegador->processId() : 0LL);
    std::fflush(stdout);
    return app.exec();
}

// Writes each message box as it comes on the screen ("mostra: texto") and as it goes ("esconde: texto").
class OlhoNasCaixas : public QObject
{
public:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        auto* caixa = qobject_cast<QMessageBox*>(objeto);
        if (caixa && (evento->type() == QEvent::Show || evento->type() == QEvent::Hide)) {
            std::printf("%s: %s\n", evento->type() == QEvent::Show ? "mostra" : "esconde",
                        qPrintable(caixa->text().replace(QLatin1Char('\n'), QLatin1Char(' '))));
            std::fflush(stdout);
        }
        return false;
    }
};

// The program as the clerk runs it, with real message boxes: the support window opened and "Conectar"
// pressed, each box written as it comes and goes. The box that says the page did not open is closed as the
// clerk closes it, and the program ends; a word to wait left on the screen is closed after twenty seconds, as
// a clerk tired of waiting would.
int conectaComCaixas(int argc, char** argv)
{
    QApplication app(argc, argv);
    teste::Ambiente amb;
    enderecoSuporte(amb, "http://127.0.0.1:9/suporte");
    Mensagem::removeRespondedor();
    shell::registraJanelas();
    QWidget* janela = Janelas::abre(QStringLiteral("msn"));
    OlhoNasCaixas olhoNasCaixas;
    app.installEventFilter(&olhoNasCaixas);
    QElapsedTimer desde;
    desde.start();
    QTimer clerk;
    QObject::connect(&clerk, &QTimer::timeout, &app, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caixa = qobject_cast<QMessageBox*>(w); caixa && caixa->isVisible()) {
                if (caixa->text().startsWith(shell::msn::TextoNaoAbriu)) {
                    caixa->done(QMessageBox::Ok);
                    QTimer::singleShot(500, &app, &QApplication::quit);
                } else if (desde.elapsed() > 20000) {
                    caixa->done(QMessageBox::Ok);
                }
            }
    });
    clerk.start(200);
    QTimer::singleShot(0, &app,
                       [janela] { teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1"))); });
    QTimer::singleShot(60000, &app, &QApplication::quit);
    return app.exec();
}

} // namespace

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
        QCOMPARE(navegador->arguments().size(), 3);
        QCOMPARE(navegador->arguments().value(2), QStringLiteral("http://127.0.0.1:9/suporte"));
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

    // The browser program itself shows the page it is given, at the place it is given.
    void navegadorMostraPagina()
    {
        QTemporaryDir pasta;
        QFile pagina(QDir(pasta.path()).filePath(QStringLiteral("suporte.html")));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.write("<html><body><h1>Suporte</h1></body></html>");
        pagina.close();
        QProcess navegador;
        const QByteArray saida = rodaNavegador(
            {QStringLiteral("--lugar"), QStringLiteral("392,40,400,500"), pagina.fileName()}, "carregada", navegador);
        navegador.kill();
        navegador.waitForFinished();
        QVERIFY2(saida.contains("janela 392 40 400 500\n"), saida.constData());
        QVERIFY2(saida.contains("aberta\n"), saida.constData());
        QVERIFY2(saida.contains("carregada 1\n"), saida.constData());
    }

    // Connecting places the browser beside the support window, inside the screen, never over it (on a screen
    // too narrow for both side by side, the support window moves to the left edge to make room).
    void navegadorAoLado()
    {
        teste::Ambiente amb;
        enderecoSuporte(amb, "http://127.0.0.1:9/suporte");
        shell::registraJanelas();
        QWidget* janela = Janelas::abre(QStringLiteral("msn"));
        teste::processa();
        teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
        auto* navegador = janela->findChild<QProcess*>(QStringLiteral("programaNavegador"));
        QVERIFY(navegador);
        const QStringList args = navegador->arguments();
        QCOMPARE(args.value(0), QStringLiteral("--lugar"));
        const QStringList n = args.value(1).split(QLatin1Char(','));
        QCOMPARE(n.size(), 4);
        teste::processa();
        // The place is the browser's window without the frame the window system adds, taken as wide as the
        // support window's own.
        const QRect suporte = janela->frameGeometry();
        const QMargins moldura(janela->geometry().left() - suporte.left(), janela->geometry().top() - suporte.top(),
                               suporte.right() - janela->geometry().right(),
                               suporte.bottom() - janela->geometry().bottom());
        const QRect lugar = QRect(n[0].toInt(), n[1].toInt(), n[2].toInt(), n[3].toInt()) + moldura;
        const QString onde = QStringLiteral("%1 beside %2,%3 %4x%5")
                                 .arg(args.value(1))
                                 .arg(suporte.x())
                                 .arg(suporte.y())
                                 .arg(suporte.width())
                                 .arg(suporte.height());
        const QRect tela = janela->screen()->availableGeometry();
        QVERIFY2(tela.contains(lugar), qPrintable(onde));
        QVERIFY2(!lugar.intersects(suporte), qPrintable(onde));
        QVERIFY2(tela.contains(suporte), qPrintable(onde));
        // Side by side: the browser starts where the support window ends.
        QVERIFY2(lugar.left() == suporte.right() + 1 || lugar.right() + 1 == suporte.left(), qPrintable(onde));
        QVERIFY(lugar.width() >= 320 && lugar.height() >= 400);
        QCOMPARE(args.value(2), QStringLiteral("http://127.0.0.1:9/suporte"));
        Janelas::limpaRegistro();
    }

    // The browser asks for the support page in Portuguese, and says in Portuguese that a site cannot be reached.
    void paginasEmPortugues()
    {
        QTcpServer servidor;
        QVERIFY(servidor.listen(QHostAddress::LocalHost));
        QByteArray pedido;
        connect(&servidor, &QTcpServer::newConnection, this, [&] {
            QTcpSocket* s = servidor.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [s, &pedido] {
                pedido += s->readAll();
                if (!pedido.contains("\r\n\r\n"))
                    return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: 22\r\nConnection: close\r\n\r\n"
                         "<html>Suporte</html>\r\n");
                s->disconnectFromHost();
            });
        });
        QProcess navegador;
        navegador.start(QStringLiteral(TAVRA_NAVEGADOR),
                        {QStringLiteral("http://127.0.0.1:%1/suporte").arg(servidor.serverPort())});
        QTRY_VERIFY_WITH_TIMEOUT(pedido.contains("\r\n\r\n"), 60000);
        navegador.kill();
        navegador.waitForFinished();
        const QByteArray lingua = pedido.mid(pedido.toLower().indexOf("accept-language:") + 16).split('\r').value(0);
        QVERIFY2(lingua.trimmed().startsWith("pt-BR"), pedido.constData());

        // Chromium's own page for a site that does not answer.
        QProcess semSite;
        const QByteArray saida = rodaNavegador({QStringLiteral("http://127.0.0.1:9/suporte")}, "texto ", semSite);
        semSite.kill();
        semSite.waitForFinished();
        QVERIFY2(saida.contains("carregada 0"), saida.constData());
        QVERIFY2(saida.contains("Não é possível acessar esse site"), saida.constData());
    }

    // A browser that cannot start is told to the clerk, after the usual word to wait, and the reason goes to
    // the log; the window stays usable and connects again.
    void navegadorQueNaoAbre()
    {
        teste::Ambiente amb;
        enderecoSuporte(amb, "http://127.0.0.1:9/suporte");
        shell::registraJanelas();
        QWidget* janela = Janelas::abre(QStringLiteral("msn"));
        // No window system for the browser: it stops before it can show anything.
        const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "nenhuma");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^suporte: a página de suporte não abriu: ")));
        teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
        qputenv("QT_QPA_PLATFORM", plataforma);
        QTRY_COMPARE_WITH_TIMEOUT(amb.textos().size(), 2, 60000);
        QCOMPARE(amb.textos(),
                 (QStringList{QStringLiteral("Aguarde alguns segundos para conectar."), shell::msn::TextoNaoAbriu}));
        // With the window system back, the same window connects.
        amb.limpaMensagens();
        teste::clica(teste::acha<QPushButton>(janela, QStringLiteral("Command1")));
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("Aguarde alguns segundos para conectar.")});
        auto* navegador = janela->findChild<QProcess*>(QStringLiteral("programaNavegador"));
        QVERIFY(navegador && navegador->state() == QProcess::Running);
        Janelas::limpaRegistro();
    }

    void navegadorQueNaoHa_data()
    {
        QTest::addColumn<bool>("instalado");
        QTest::newRow("navegador que sai logo") << true;
        QTest::newRow("programa instalado sem navegador") << false;
    }

    // The browser is the one installed beside the program, never another: a program installed without it tells
    // the clerk where it is missing, and a browser that stops at once is told after the word to wait is closed,
    // never on top of it.
    void navegadorQueNaoHa()
    {
        QFETCH(bool, instalado);
        QTemporaryDir pasta;
        const QString programa = QDir(pasta.path()).filePath(QStringLiteral("tavra"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), programa));
        if (instalado) {
            QFile navegador(QDir(pasta.path()).filePath(QStringLiteral("tavra-navegador")));
            QVERIFY(navegador.open(QIODevice::WriteOnly));
            navegador.write("#!/bin/sh\nexit 3\n");
            navegador.close();
            QVERIFY(navegador.setPermissions(navegador.permissions() | QFileDevice::ExeOwner));
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRA_SUPORTE_CAIXAS"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        p.start(programa, {});
        QVERIFY(p.waitForFinished(90000));
        QStringList caixas;
        for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
            if (linha.startsWith("mostra: ") || linha.startsWith("esconde: "))
                caixas << QString::fromUtf8(linha).trimmed();
        const QString aguarde = shell::msn::TextoAguarde;
        const QString semNavegador = shell::msn::TextoSemNavegador.arg(QFileInfo(programa).canonicalPath())
                                         .replace(QLatin1Char('\n'), QLatin1Char(' '));
        const auto vemEVai = [](const QString& texto) {
            return QStringList{QStringLiteral("mostra: ") + texto, QStringLiteral("esconde: ") + texto};
        };
        const QStringList esperadas =
            instalado ? vemEVai(aguarde) + vemEVai(shell::msn::TextoNaoAbriu) : vemEVai(semNavegador);
        QVERIFY2(caixas == esperadas, qPrintable(caixas.join(QStringLiteral(" // "))));
    }

    // The program killed right after "Conectar", while its browser is still starting: the browser ends with it
    // instead of staying on screen with no program behind it.
    void navegadorTerminaComOPrograma()
    {
        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAVRA_SUPORTE_CONECTA"), QStringLiteral("1"));
        env.insert(QStringLiteral("TAVRA_SUPORTE_ENDERECO"), QStringLiteral("http://127.0.0.1:9/suporte"));
        programa.setProcessEnvironment(env);
        programa.start(QCoreApplication::applicationFilePath(), {});
        const QByteArray saida = leAte(programa, "navegador ");
        programa.kill();
        programa.waitForFinished();
        const qint64 pid = saida.mid(saida.indexOf("navegador ") + 10).trimmed().toLongLong();
        QVERIFY2(pid > 0, saida.constData());
        const QByteArray pasta = saida.mid(saida.indexOf("pasta ") + 6).split('\n').value(0);
        QVERIFY(pasta.startsWith(QDir::tempPath().toUtf8()));
        QDir(QString::fromUtf8(pasta)).removeRecursively();
        QTRY_VERIFY_WITH_TIMEOUT(!vivo(pid), 30000);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("TAVRA_SUPORTE_CONECTA"))
        return conectaEEspera(argc, argv);
    if (qEnvironmentVariableIsSet("TAVRA_SUPORTE_CAIXAS"))
        return conectaComCaixas(argc, argv);
    QApplication app(argc, argv);
    TesteSuporte t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}
#include "tst_suporte.moc"
