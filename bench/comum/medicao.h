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

} // namespace tavra::bench
