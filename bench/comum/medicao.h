#pragma once

#include <QElapsedTimer>
#include <functional>
#include <vector>

namespace tavra::bench {

// Elapsed time of a started timer, in milliseconds with the fraction.
double ms(const QElapsedTimer& t);

// The time under which a share p (0 to 1) of the runs fall.
double percentil(std::vector<double> tempos, double p);

double mediana(const std::vector<double>& tempos);

// The median time of a number of runs of one operation, in milliseconds: a single run is at the mercy
// of whatever else the machine is doing.
double mediana(int vezes, const std::function<void()>& operacao);

// One line of the table that bench/run-all.sh gathers from every benchmark: the figure, its goal and the
// measured median, met when the median is under the goal. Also returns whether it was met.
bool resultado(const char* figura, double medianaMs, double metaMs);
// The same with the number of rows the figure went through beside it: a period that holds no data is
// timed in no time, and the count shows it.
bool resultado(const char* figura, double medianaMs, double metaMs, long long linhas);
// The same for a goal given as a ratio to another figure ("within 1.5x of the plain pass").
bool resultadoRazao(const char* figura, double razao, double metaRazao);
// The same as resultado, but a figure whose runs did not all do what was timed (a sale not recorded, a
// burst with an item missing) fails whatever its time.
bool resultadoCompleto(const char* figura, double medianaMs, double metaMs, bool completo);
// The same with the number of rows the figure went through beside it.
bool resultadoCompleto(const char* figura, double medianaMs, double metaMs, long long linhas, bool completo);

// The process's resident memory (VmRSS), in MB.
double memoriaResidenteMb();

} // namespace tavra::bench
