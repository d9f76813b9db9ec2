// A till that records sales without pause until it is killed: one line with the number of every sale
// whose recording was confirmed, written only after the commit.
//
//   gravadorvendas <data folder> <seed>
#include "common/banco.h"
#include "sales/vendagravada.h"

#include <QCoreApplication>
#include <cstdio>
#include <random>

using namespace tavra;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3 || !Banco::abre(QString::fromLocal8Bit(argv[1])))
        return 2;
    std::mt19937 rnd(unsigned(QByteArray(argv[2]).toUInt()));
    auto sorteio = [&rnd](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(rnd); };
    for (int i = 0;; ++i) {
        VendaEmCurso v;
        v.defineVendedor(QStringLiteral("CAIXA %1").arg(QLatin1String(argv[2])));
        v.defineFormaPagamento(QStringLiteral("CARNÊ"));
        v.defineCliente(QStringLiteral("CLIENTE %1").arg(sorteio(1, 20)));
        const int itens = sorteio(1, 5);
        for (int k = 0; k < itens; ++k)
            v.adiciona(QStringLiteral("0001%1").arg(sorteio(1, 50), 2, 10, QLatin1Char('0')), sorteio(1, 3),
                       Money::fromCentavos(sorteio(100, 50000)));
        // A cash sale, an instalment sale with a down payment and one without, in turn.
        switch (i % 3) {
        case 0:
            v.defineValorPago(v.total() + Money::fromCentavos(sorteio(0, 1000)));
            break;
        case 1:
            v.defineValorPago(Money::fromCentavos(v.total().raw() / 100 / 4));
            v.geraParcelas(sorteio(1, 4), QDate(2024, 4, 15), Money(), QStringLiteral("DOC"));
            break;
        default:
            v.geraParcelas(sorteio(1, 4), QDate(2024, 4, 15), Money(), QStringLiteral("DOC"));
            break;
        }
        const std::optional<QString> numero = GravaVenda::grava(v);
        if (numero) {
            std::printf("%s\n", qPrintable(*numero));
            std::fflush(stdout);
        }
    }
}
