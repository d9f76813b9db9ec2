// The support window's browser, a program of its own. The browser's libraries are the largest the program
// uses, and they need the window system's GL set up before the application starts: in the program itself
// that cost would come with every start, for a window few users open. The support window starts this
// program when the clerk connects and stops it when the window closes.
//
//   tavra-navegador [--lugar X,Y,LARGURA,ALTURA] ADDRESS
//
// The browser is a window of its own, "Suporte On-Line", at the place the support window gives it (beside
// itself), shown without taking the keyboard from whatever window has it (the "Aguarde" box of the support
// window, for one); its pages, its own error pages included, are asked for and shown in Portuguese. Once its
// window is on the screen it writes "aberta" on its standard output: a browser that ends before that could
// not start. TAVRA_NAVEGADOR_AVISA set: "janela X Y LARGURA ALTURA" (where the window went), "carregada 1"
// (or 0) once the page has loaded (or failed to) and "texto" with the text the page shows are written too. The browser
// ends with the program that started it, however that one ends: TAVRA_NAVEGADOR_PAI names that program's process.
#include <QApplication>
#include <QLocale>
#include <QRect>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// "X,Y,LARGURA,ALTURA"; an empty rectangle for anything else.
QRect lugar(const QString& texto)
{
    const QStringList partes = texto.split(QLatin1Char(','));
    if (partes.size() != 4)
        return {};
    int v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = partes.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(v[0], v[1], v[2], v[3]);
}

void escreve(const QByteArray& linha)
{
    std::fputs(linha.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything else: building the application and the browser takes seconds on a busy machine, and the
    // program that started this one may die meanwhile. From here on its end ends this one too; if it has
    // already ended, this one was handed to another parent and has nothing to show.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const QByteArray pai = qgetenv("TAVRA_NAVEGADOR_PAI");
    if (!pai.isEmpty() && pai.toLongLong() != static_cast<long long>(getppid()))
        return 0;

    // The browser refuses to start as root with its sandbox on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The browser's own pages (a site that cannot be reached, for one) in the store's language.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    QByteArray opcoes = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    opcoes += " --lang=pt-BR";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", opcoes.trimmed());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    QStringList argumentos = QCoreApplication::arguments();
    argumentos.removeFirst();
    QRect onde;
    if (argumentos.size() >= 2 && argumentos.first() == QLatin1String("--lugar")) {
        onde = lugar(argumentos.at(1));
        argumentos.remove(0, 2);
    }
    if (argumentos.size() != 1) {
        std::fputs("uso: tavra-navegador [--lugar X,Y,LARGURA,ALTURA] ENDEREÇO\n", stderr);
        return 2;
    }
    const bool avisa = !qEnvironmentVariableIsEmpty("TAVRA_NAVEGADOR_AVISA");

    QWebEngineProfile::defaultProfile()->setHttpAcceptLanguage(QStringLiteral("pt-BR,pt;q=0.9"));
    QWebEngineView navegador;
    navegador.setObjectName(QStringLiteral("WebBrowser1"));
    navegador.setWindowTitle(QStringLiteral("Suporte On-Line"));
    if (onde.isValid())
        navegador.setGeometry(onde);
    else
        navegador.resize(640, 560);
    // The clerk may be answering a box of the program when this window appears: it must not take the keys.
    navegador.setAttribute(Qt::WA_ShowWithoutActivating);
    if (avisa)
        QObject::connect(&navegador, &QWebEngineView::loadFinished, [&navegador](bool ok) {
            escreve(ok ? "carregada 1" : "carregada 0");
            // The text of the page as shown; a failed load shows the browser's own page a moment later.
            QTimer::singleShot(ok ? 0 : 1000, &navegador, [&navegador] {
                navegador.page()->toPlainText(
                    [](const QString& texto) { escreve("texto " + texto.simplified().toUtf8()); });
            });
        });
    navegador.load(QUrl::fromUserInput(argumentos.first()));
    navegador.show();
    QTimer::singleShot(0, &navegador, [&navegador, avisa] {
        if (avisa) {
            const QRect g = navegador.geometry();
            escreve(QStringLiteral("janela %1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toUtf8());
        }
        escreve("aberta");
    });
    return app.exec();
}
