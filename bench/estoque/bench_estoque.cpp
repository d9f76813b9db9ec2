// Stock figures on ten years of a store's data: one reference in every size, the stock list of every
// reference, and the plain grouped pass over the three movement tables that no list can beat.
//
//   bench_estoque [data folder]
//
// The store is generated into the folder (default: a folder under the system's temporary folder) the
// first time and reused afterwards.

#include "common/banco.h"
#include "comum/geraloja.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "stockquery/listaestoque.h"
#include "stockquery/saldoestoque.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace tavra;
using bench::conta;
using bench::mediana;
using bench::ms;
using bench::percentil;

namespace {

// The floor: one grouped sum of QTDA by reference over each movement table, every row read.
double passagemAgrupada(int* referencias)
{
    QElapsedTimer t;
    t.start();
    int n = 0;
    double soma = 0;
    for (const char* tabela : {"ENTRA", "VENDA", "SAI"}) {
        QSqlQuery q = Banco::sql(
            QStringLiteral("SELECT REFERENCIA, TOTAL(QTDA) FROM %1 GROUP BY REFERENCIA").arg(QLatin1String(tabela)));
        while (q.next()) {
            ++n;
            soma += q.value(1).toDouble();
        }
    }
    const double r = ms(t);
    *referencias = n + (soma == 0 ? 0 : 0);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta, false))
        return 1;
    const bench::TamanhoLoja tamanho;
    if (conta("GRUPO") != tamanho.referencias) {
        if (conta("GRUPO") != 0) {
            std::fprintf(stderr, "%s holds another store; give an empty folder\n", qPrintable(pasta));
            return 1;
        }
        std::printf("generating the store in %s ...\n", qPrintable(pasta));
        QElapsedTimer t;
        t.start();
        if (!bench::geraLoja(tamanho)) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
        std::printf("generated in %.1f s\n", ms(t) / 1000);
        // Measure on a fresh connection, as the program opens it.
        Banco::abre(pasta);
        Banco::aguardaVerificacao();
    }
    std::printf("store: %lld references, %lld entry lines, %lld exit lines, %lld sale items\n", conta("GRUPO"),
                conta("ENTRA"), conta("SAI"), conta("VENDA"));

    // Warm the cache the way a store that has been working does.
    int refs = 0;
    passagemAgrupada(&refs);

    // One reference in all fifty sizes.
    std::mt19937 rnd(7);
    std::vector<double> tempos;
    double pior = 0;
    for (int i = 0; i < 500; ++i) {
        const QString ref = QString::number(std::uniform_int_distribution<int>(1, tamanho.referencias)(rnd))
                                .rightJustified(4, QLatin1Char('0'));
        QElapsedTimer t;
        t.start();
        const SaldoPorTamanho s = SaldoEstoque(ref);
        const double d = ms(t);
        tempos.push_back(d);
        pior = std::max(pior, d);
        if (s[0] < -1e12)
            std::printf("?");
    }
    std::printf("SaldoEstoque, one reference in 50 sizes: median %.3f ms, 95%% under %.3f ms, worst %.3f ms "
                "(500 references; goal < 2 ms)\n",
                mediana(tempos), percentil(tempos, 0.95), pior);
    bench::resultado("stock of one reference in 50 sizes", mediana(tempos), 1);

    // The stock list of every reference against the plain grouped pass, three runs each.
    std::vector<double> lista;
    std::vector<double> piso;
    int linhas = 0;
    for (int i = 0; i < 3; ++i) {
        piso.push_back(passagemAgrupada(&refs));
        QElapsedTimer t;
        t.start();
        const ListaEstoque::Montagem r = ListaEstoque::monta(ListaEstoque::Tipo::Geral);
        lista.push_back(ms(t));
        if (!r.ok) {
            std::fprintf(stderr, "stock list failed\n");
            return 1;
        }
        linhas = r.linhas;
    }
    const double l = mediana(lista);
    const double p = mediana(piso);
    std::printf("plain grouped pass over ENTRA, VENDA, SAI: %.1f ms (%d groups)\n", p, refs);
    std::printf("stock list of every reference (LISTA GERAL DE ESTOQUE, %d rows): %.1f ms = %.2fx the "
                "grouped pass (goal <= 1.5x)\n",
                linhas, l, l / p);
    bench::resultadoRazao("stock list of every reference / plain grouped pass", l / p, 1.5);

    // For scale: the list built with one SaldoEstoqueTotal per reference.
    QElapsedTimer t;
    t.start();
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR"));
    double soma = 0;
    while (q.next())
        soma += SaldoEstoqueTotal(q.value(0).toString());
    std::printf("(for scale) %d separate SaldoEstoqueTotal calls: %.1f ms\n", tamanho.referencias, ms(t));
    return soma == 1e300 ? 2 : 0;
}
