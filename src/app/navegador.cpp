// The support window's browser, a program of its own. The browser's libraries are the largest the program
// uses, and they need the window system's GL set up before the application starts: in the program itself
// that cost would come with every start, for a window few users open. The support window starts this
// program when the clerk connects and stops it when the window closes.
//
//   tavra-navegador ADDRESS
//
// The browser is a window of its own, "Suporte On-Line", beside the support window. TAVRA_NAVEGADOR_AVISA set:
// "carregada 1" (or 0) is written on the standard output once the page has loaded (or failed to). The browser
// ends with the program that started it, however that one ends.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The browser refuses to start as root with its sandbox on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    const QStringList argumentos = QCoreApplication::arguments();
    if (argumentos.size() < 2) {
        std::fputs("uso: tavra-navegador ENDEREÇO\n", stderr);
        return 2;
    }
    QWebEngineView navegador;
    navegador.setObjectName(QStringLiteral("WebBrowser1"));
    navegador.setWindowTitle(QStringLiteral("Suporte On-Line"));
    navegador.resize(640, 560);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (!qEnvironmentVariableIsEmpty("TAVRA_NAVEGADOR_AVISA"))
        QObject::connect(&navegador, &QWebEngineView::loadFinished, [](bool ok) {
            std::printf("carregada %d\n", ok ? 1 : 0);
            std::fflush(stdout);
        });
    navegador.load(QUrl::fromUserInput(argumentos.at(1)));
    navegador.show();
    return app.exec();
}
