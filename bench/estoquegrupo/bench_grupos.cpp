// Stock by group on ten years of a store's data: the table of a group of 500 references (one half of
// the size grid), against one plain grouped pass over the three movement tables for those references and
// the same half of the sizes.
//
//   bench_grupos [data folder]
//
// The 500 references are made a group inside a transaction that is rolled back: the store is left as
// it was found.
#include "common/banco.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "stockgroup/tabelagrupo.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

using namespace tavra;

namespace {

const QString Grupo = QStringLiteral("GRUPO DE QUINHENTAS");

// The floor: the per-size sums of the half of the grid that starts at `primeira` (25 sizes, as the table
// shows them) of every reference of the group, one grouped pass per table.
void passagemAgrupada(int primeira)
{
    QStringList somas;
    for (int i = primeira; i < primeira + 25; ++i)
        somas << QStringLiteral("TOTAL(X%1)").arg(i);
    double total = 0;
    for (const char* tabela : {"ENTRA", "VENDA", "SAI"}) {
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT REFERENCIA, %1 FROM %2 WHERE REFERENCIA IN "
                                                "(SELECT GR FROM GRUPO WHERE E1 = ?) GROUP BY REFERENCIA")
                                     .arg(somas.join(QLatin1Char(',')), QLatin1String(tabela)),
                                 {Grupo});
        while (q.next())
            total += q.value(1).toDouble();
    }
    if (total < -1e300)
        std::printf("?\n");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta))
        return 1;

    Transacao t;
    if (!Banco::exec(QStringLiteral("UPDATE GRUPO SET E1 = ? WHERE GR <= '0500'"), {Grupo})) {
        std::fprintf(stderr, "the group could not be made\n");
        return 1;
    }
    int linhas = 0;
    const double tabela = bench::mediana(5, [&linhas] {
        const std::optional<TabelaGrupo> g = TabelaGrupo::monta(Grupo, 1);
        linhas = g ? int(g->linhas().size()) : -1;
    });
    const double segunda = bench::mediana(5, [] { TabelaGrupo::monta(Grupo, 26); });
    const double piso = bench::mediana(5, [] { passagemAgrupada(1); });
    const double segundoPiso = bench::mediana(5, [] { passagemAgrupada(26); });
    t.desfaz();

    std::printf("group of %d references, sizes 01 a 25: %.1f ms\n", linhas, tabela);
    std::printf("group of %d references, sizes 26 a 50: %.1f ms\n", linhas, segunda);
    std::printf("plain grouped pass over the movement tables for them, sizes 01 a 25: %.1f ms, 26 a 50: %.1f ms\n",
                piso, segundoPiso);
    const double razao = qMax(tabela / piso, segunda / segundoPiso);
    std::printf("ratio: %.2f (goal: within 1.5)\n", razao);
    bench::resultadoRazao(
        qPrintable(QStringLiteral("stock by group / plain pass, same sizes (%1 references)").arg(linhas)), razao, 1.5);
    return 0;
}
