#include "comum/medicao.h"

#include <algorithm>

namespace tavra::bench {

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double percentil(std::vector<double> tempos, double p)
{
    std::sort(tempos.begin(), tempos.end());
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

} // namespace tavra::bench
