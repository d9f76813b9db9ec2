/*
 * Timing helpers shared by the benchmarks: they time operations, reduce the run times to a median
 * or percentile, and print one tab-separated RESULT line per figure marked pass or FAIL. The
 * row-count and completeness variants all end in the same printing function, so every figure line
 * has one shape.
 */
#include "comum/medicao.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace tavra::bench {

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double percentil(std::vector<double> tempos, double p)
{
    std::sort(tempos.begin(), tempos.end());
    // The index is size × p rounded down and capped at the last slot: with 4 runs, p = 0.5 picks
    // index 2, the upper of the two middle values, and p = 1 is capped to index 3.
    return tempos[std::min(tempos.size() - 1, size_t(double(tempos.size()) * p))];
}

double mediana(const std::vector<double>& tempos)
{
    return percentil(tempos, 0.5);
}

double mediana(int vezes, const std::function<void()>& operacao)
{
    std::vector<double> tempos;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        operacao();
        tempos.push_back(ms(t));
    }
    return mediana(tempos);
}

bool resultado(const char* figura, double medianaMs, double metaMs)
{
    return resultadoCompleto(figura, medianaMs, metaMs, true);
}

bool resultadoCompleto(const char* figura, double medianaMs, double metaMs, bool completo)
{
    // An incomplete figure fails even when its median is under the goal.
    const bool ok = completo && medianaMs < metaMs;
    std::printf("RESULT\t%s\t< %g ms\t%.2f ms\t%s\n", figura, metaMs, medianaMs, ok ? "pass" : "FAIL");
    // Flushed at once so that each line is out even when stdout is a buffered pipe.
    std::fflush(stdout);
    return ok;
}

bool resultado(const char* figura, double medianaMs, double metaMs, long long linhas)
{
    return resultadoCompleto(figura, medianaMs, metaMs, linhas, true);
}

bool resultadoCompleto(const char* figura, double medianaMs, double metaMs, long long linhas, bool completo)
{
    // The row count goes into the figure's name, as "name (120 rows)".
    return resultadoCompleto(
        QStringLiteral("%1 (%2 rows)").arg(QString::fromUtf8(figura)).arg(linhas).toUtf8().constData(), medianaMs,
        metaMs, completo);
}

bool resultadoRazao(const char* figura, double razao, double metaRazao)
{
    const bool ok = razao < metaRazao;
    std::printf("RESULT\t%s\t< %gx\t%.2fx\t%s\n", figura, metaRazao, razao, ok ? "pass" : "FAIL");
    std::fflush(stdout);
    return ok;
}

double memoriaResidenteMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmRSS:"))
                return linha.mid(6).simplified().split(' ').value(0).toDouble() / 1024;
    // Zero when the file cannot be opened or has no VmRSS line.
    return 0;
}

} // namespace tavra::bench
