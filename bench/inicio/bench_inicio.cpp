// The program's start as the shop owner meets it: from launching the program to its main menu on the
// screen, on a small store and, when a folder is given, on that store (run it on a copy: the program brings
// the store up to date when it opens it).
//
//   bench_inicio [store folder]
//
// The program is build-bench/src/app/tavra beside this benchmark, or the one TAVRA_BENCH_APP names. It runs
// on an X server: the one DISPLAY names, else an Xvfb the benchmark starts (with the openbox window manager
// when it is installed), for a start on a real display loads what the window system needs, which a start
// without a screen never does. The program runs with TAVRA_INICIO_MEDIDO set: it then writes "menu pintado"
// and its resident memory once the main menu has been painted (on X: mapped and exposed), and quits. The
// time runs from the launch to that line, so it takes in loading the program's libraries as well as its
// own start. The same start without a screen (offscreen) is timed too.

#include "comum/medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct Inicio
{
    double ms = -1; // negative: the menu was never painted
    double mb = 0;  // resident memory at the main menu
};

// The display the starts run on: "" for no screen (offscreen).
Inicio umInicio(const QString& programa, const QString& pasta, const QString& tela)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRA_DIR"), pasta);
    env.insert(QStringLiteral("TAVRA_INICIO_MEDIDO"), QStringLiteral("1"));
    if (tela.isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    } else {
        env.insert(QStringLiteral("DISPLAY"), tela);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    }
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, {});
    Inicio r;
    QByteArray saida;
    while (t.elapsed() < 60000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(20);
        saida += p.readAllStandardOutput();
        const qsizetype linha = saida.indexOf("menu pintado");
        if (linha >= 0 && saida.indexOf('\n', linha) > 0) {
            r.ms = tavra::bench::ms(t);
            // "menu pintado NNN kB"
            const QList<QByteArray> campos = saida.mid(linha, saida.indexOf('\n', linha) - linha).split(' ');
            r.mb = campos.size() > 2 ? campos.at(2).toDouble() / 1024.0 : 0;
            break;
        }
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    if (r.ms < 0)
        std::fprintf(stderr, "no menu painted: %s\n", (saida + p.readAllStandardError()).constData());
    return r;
}

bool mede(const char* oque, const QString& programa, const QString& pasta, const QString& tela)
{
    // The first start of a folder makes its store (or brings it up to date: new indexes, the planner's
    // statistics) and fills the disk cache.
    const Inicio primeiro = umInicio(programa, pasta, tela);
    if (primeiro.ms < 0)
        return false;
    std::printf("%s, first start (store made or brought up to date): %.1f ms\n", oque, primeiro.ms);
    std::vector<double> tempos;
    std::vector<double> memorias;
    for (int i = 0; i < 5; ++i) {
        const Inicio r = umInicio(programa, pasta, tela);
        if (r.ms < 0)
            return false;
        tempos.push_back(r.ms);
        memorias.push_back(r.mb);
    }
    std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms; resident memory at the menu %.1f MB\n", oque,
                tavra::bench::mediana(tempos), tavra::bench::percentil(tempos, 0.0),
                tavra::bench::percentil(tempos, 1.0), tavra::bench::mediana(memorias));
    tavra::bench::resultado(oque, tavra::bench::mediana(tempos), 300);
    if (!tela.isEmpty()) {
        const QByteArray figura = QByteArray(oque) + ", resident memory at the menu (MB as ms)";
        tavra::bench::resultado(figura.constData(), tavra::bench::mediana(memorias), 60);
    }
    return true;
}

// An X server for the starts when none is given: Xvfb on a display of its own, with openbox when it is
// installed. Stopped with the benchmark.
class ServidorX
{
public:
    ~ServidorX()
    {
        for (QProcess* p : {&m_janelas, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished();
                }
            }
        }
    }

    // The display name, or "" when no X server could be started.
    QString inicia()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            return {};
        // Xvfb picks a free display and writes its number on the descriptor given.
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                      QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray numero;
        QElapsedTimer t;
        t.start();
        while (!numero.contains('\n') && t.elapsed() < 10000 && m_xvfb.state() != QProcess::NotRunning) {
            m_xvfb.waitForReadyRead(100);
            numero += m_xvfb.readAllStandardOutput();
        }
        if (!numero.contains('\n'))
            return {};
        const QString tela = QLatin1Char(':') + QString::fromLatin1(numero.trimmed());
        if (!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DISPLAY"), tela);
            m_janelas.setProcessEnvironment(env);
            m_janelas.start(QStringLiteral("openbox"), {});
            m_janelas.waitForStarted(5000);
            QThread::msleep(500); // the window manager takes the screen before the first start
            std::printf("X server %s (Xvfb) with openbox\n", qPrintable(tela));
        } else {
            std::printf("X server %s (Xvfb), no window manager\n", qPrintable(tela));
        }
        return tela;
    }

private:
    QProcess m_xvfb;
    QProcess m_janelas;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString programa = qEnvironmentVariable("TAVRA_BENCH_APP");
    if (programa.isEmpty())
        programa = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../../src/app/tavra"));
    if (!QFileInfo(programa).isExecutable()) {
        std::fprintf(stderr, "program not found: %s\n", qPrintable(programa));
        return 1;
    }
    ServidorX servidor;
    QString tela = qEnvironmentVariable("DISPLAY");
    if (tela.isEmpty())
        tela = servidor.inicia();
    if (tela.isEmpty()) {
        std::fprintf(stderr, "no X server: DISPLAY is unset and Xvfb could not be started\n");
        return 1;
    }
    QTemporaryDir pequena;
    if (!mede("start-up to the main menu on an X display, small store", programa, pequena.path(), tela) ||
        !mede("start-up to the painted main menu without a screen, small store", programa, pequena.path(), {}))
        return 1;
    if (argc > 1 && !mede("start-up to the main menu on an X display, given store", programa,
                          QString::fromLocal8Bit(argv[1]), tela))
        return 1;
    return 0;
}
