// The program's start as the shop owner meets it: from launching the program to its main menu painted,
// on a small store and, when a folder is given, on that store (run it on a copy: the program brings the
// store up to date when it opens it).
//
//   bench_inicio [store folder]
//
// The program is build-bench/src/app/tavra beside this benchmark, or the one TAVRA_BENCH_APP names. It runs
// without a screen unless QT_QPA_PLATFORM says otherwise, with TAVRA_INICIO_MEDIDO set: it then writes
// "menu pintado" once the main menu has been painted, and quits. The time runs from the launch to that line,
// so it takes in loading the program's libraries as well as its own start.

#include "comum/medicao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// One start, in milliseconds, or a negative number when the menu was never painted.
double umInicio(const QString& programa, const QString& pasta)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TAVRA_DIR"), pasta);
    env.insert(QStringLiteral("TAVRA_INICIO_MEDIDO"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(programa, {});
    double tempo = -1;
    QByteArray saida;
    while (t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(50);
        saida += p.readAllStandardOutput();
        if (saida.contains("menu pintado")) {
            tempo = tavra::bench::ms(t);
            break;
        }
    }
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    if (tempo < 0)
        std::fprintf(stderr, "no menu painted: %s\n", (saida + p.readAllStandardError()).constData());
    return tempo;
}

bool mede(const char* oque, const QString& programa, const QString& pasta)
{
    // The first start of a folder makes its store (or brings it up to date: new indexes, the planner's
    // statistics) and fills the disk cache.
    const double primeiro = umInicio(programa, pasta);
    if (primeiro < 0)
        return false;
    std::printf("%s, first start (store made or brought up to date): %.1f ms\n", oque, primeiro);
    std::vector<double> tempos;
    for (int i = 0; i < 9; ++i) {
        const double t = umInicio(programa, pasta);
        if (t < 0)
            return false;
        tempos.push_back(t);
    }
    std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms\n", oque, tavra::bench::mediana(tempos),
                tavra::bench::percentil(tempos, 0.0), tavra::bench::percentil(tempos, 1.0));
    tavra::bench::resultado(oque, tavra::bench::mediana(tempos), 300);
    return true;
}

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
    QTemporaryDir pequena;
    if (!mede("start-up to the painted main menu, small store", programa, pequena.path()))
        return 1;
    if (argc > 1 && !mede("start-up to the painted main menu, given store", programa, QString::fromLocal8Bit(argv[1])))
        return 1;
    return 0;
}
