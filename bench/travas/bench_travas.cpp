// The cost of the watch over the store's locks, asked before every save and at every commit: the same on a quiet
// machine and beside another program that holds 10,000 locks and takes and drops 50 more without pause (a file
// server's clients, a browser, many SQLite programs). A fresh store in a folder of its own.
//
//   bench_travas

#include "comum/medicao.h"

#include "common/banco.h"
#include "common/sqlite.h"
#include "testkit/tabelatravas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace tavra;

namespace {

constexpr int Verificacoes = 10000;

// Milliseconds a thousand checks take, median of ten runs; false when one check took the locks for lost.
bool mede(double* milissegundos)
{
    std::vector<double> tempos;
    bool intactas = true;
    for (int r = 0; r < Verificacoes / 1000; ++r) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 1000; ++i)
            intactas = sqlite::travasIntactas() && intactas;
        tempos.push_back(bench::ms(t));
    }
    *milissegundos = bench::mediana(tempos);
    return intactas;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!Banco::abre(pasta.path())) {
        std::fprintf(stderr, "the store could not be opened\n");
        return 1;
    }
    double quieta = 0;
    const bool semAlarme = mede(&quieta);
    double ocupada = 0;
    bool semAlarmeOcupada = false;
    {
        teste::TabelaTravas tabela(QDir(pasta.path()).filePath(QStringLiteral("outro-programa")), 10000, 50);
        if (!tabela.pronta()) {
            std::fprintf(stderr, "the other program's locks could not be taken\n");
            return 1;
        }
        semAlarmeOcupada = mede(&ocupada);
    }
    Banco::fecha();
    // Figures for a thousand checks: the milliseconds of the table are then the microseconds of one.
    bool ok = bench::resultadoCompleto("mil verificações das travas, máquina quieta", quieta, 50, semAlarme);
    ok = bench::resultadoCompleto("mil verificações das travas, 10.000 travas de outro programa", ocupada, 50,
                                  semAlarmeOcupada) &&
         ok;
    ok = bench::resultadoRazao("verificação das travas: ocupada / quieta", quieta > 0 ? ocupada / quieta : 0, 3) && ok;
    return ok ? 0 : 1;
}
