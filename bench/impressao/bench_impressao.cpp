// Time and memory to print a list with groups and totals: to PDF and to a spreadsheet (the preview
// window is timed by bench_previa). 1,000 rows is a shop's longest ordinary list; a year of sales
// listed is ~20,000.
// Usage: bench_impressao [rows [file.pdf]]   (the file keeps the PDF, to look at or compare)
#include "common/banco.h"
#include "common/impressao/impressao.h"
#include "common/money.h"
#include "comum/loja.h"
#include "comum/medicao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace tavra;

namespace {

// `ru_maxrss` is the process's peak resident size in kilobytes on Linux. Dividing by 1024 gives
// whole MB. The peak never drops, so each report shows the highest use so far, not what the last
// print alone used.
long picoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

void informa(const char* oque, int linhas, qint64 ms)
{
    std::printf("%-28s %6d linhas: %6lld ms, pico de memória %ld MB\n", oque, linhas, static_cast<long long>(ms),
                picoMemoriaMb());
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    // The table goes in a new temporary folder, removed with `pasta`, so no store is touched.
    QTemporaryDir pasta;
    if (!pasta.isValid() || !Banco::abre(pasta.path()))
        return 1;
    // The first argument sets the row count, 1,000 by default. A non-number gives 0 through
    // `toInt`.
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    if (!Banco::exec(
            QStringLiteral("CREATE TABLE TESTEVENDAS (GRUPO TEXT, NOME TEXT, VALOR INTEGER, QTD REAL, DATA TEXT)")))
        qFatal("statement failed");
    {
        Transacao t;
        const QStringList grupos{QStringLiteral("Calçados"), QStringLiteral("Acessórios"), QStringLiteral("Bermudas"),
                                 QStringLiteral("Camisas"), QStringLiteral("Vestidos")};
        for (int i = 0; i < linhas; ++i)
            if (!Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES (?, ?, ?, ?, ?)"),
                             {grupos.at(i % grupos.size()) + QStringLiteral(" %1").arg(i % 40),
                              QStringLiteral("Produto de número %1").arg(i), Money::fromCentavos(1990 + i).toDb(),
                              double(i % 7 + 1), QDate(2024, 1, 1).addDays(i % 365).toString(Qt::ISODate)}))
                qFatal("statement failed");
        if (!t.confirma())
            qFatal("the rows to measure were not stored");
    }
    // The report reads the whole table through the benchmark's template, with no filter and a
    // title parameter.
    const Relatorio r{QStringLiteral(BENCH_MODELO),
                      QStringLiteral("TESTEVENDAS"),
                      {},
                      std::nullopt,
                      {{QStringLiteral("titulo"), QStringLiteral("Vendas por grupo")}}};
    QElapsedTimer relogio;
    std::vector<double> tempos;
    // Three PDF runs; their median is checked against 1,000 ms. Each run's time is also printed
    // with the peak memory.
    for (int vez = 1; vez <= 3; ++vez) {
        relogio.start();
        if (!ImprimeRelatorio(r, Destino::Pdf, pasta.filePath(QStringLiteral("lista.pdf")))) {
            std::fprintf(stderr, "PDF falhou\n");
            return 1;
        }
        tempos.push_back(double(relogio.elapsed()));
        informa("PDF", linhas, relogio.elapsed());
    }
    bench::resultado(qPrintable(QStringLiteral("report layer: list of %1 rows to PDF").arg(linhas)),
                     bench::mediana(tempos), 1000);
    // The PDF is copied out before the temporary folder and its files are removed.
    if (argc > 2)
        QFile::copy(pasta.filePath(QStringLiteral("lista.pdf")), QString::fromLocal8Bit(argv[2]));
    // The spreadsheet is written once and only printed, not checked against a goal.
    relogio.start();
    if (!ImprimeRelatorio(r, Destino::Planilha, pasta.filePath(QStringLiteral("lista.xlsx")))) {
        std::fprintf(stderr, "planilha falhou\n");
        return 1;
    }
    informa("planilha", linhas, relogio.elapsed());

    Banco::fecha();
    return 0;
}
