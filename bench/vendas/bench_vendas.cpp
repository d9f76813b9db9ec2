// Counter sales on ten years of a store's data: recording a sale of five items in three instalments, each
// commit durable, beside the durable commit of one row on the same database (the disk's floor); recalling a
// sale by its number; one customer's purchase history.
//
//   bench_vendas [data folder]
//
// Every run records more sales in the store, as a till would.
#include "common/banco.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "sales/vendagravada.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <vector>

using namespace tavra;

namespace {

constexpr int Vezes = 31;

VendaEmCurso vendaParcelada()
{
    VendaEmCurso v;
    v.defineVendedor(QStringLiteral("ANA"));
    v.defineFormaPagamento(QStringLiteral("CARNÊ"));
    v.defineCliente(QStringLiteral("CLIENTE 7"));
    for (const char* codigo : {"000110", "000211", "031212", "040013", "049914"})
        v.adiciona(QLatin1String(codigo), 1, Money::fromCentavos(5990));
    v.defineValorPago(Money::fromCentavos(5000));
    v.geraParcelas(3, QDate(), Money(), QStringLiteral("CARNÊ 1"));
    return v;
}

double tempo(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return bench::ms(t);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-vendas"));
    if (!bench::abreLoja(pasta))
        return 1;
    std::printf("store: %lld sale items, %lld header rows, %lld accounts, %lld cash entries\n", bench::conta("VENDA"),
                bench::conta("VENDA1"), bench::conta("CONTAS"), bench::conta("CAIXA"));
    std::printf("journal %s, synchronous %s (2 = FULL: a commit survives a power cut)\n",
                qPrintable(Banco::valor(QStringLiteral("PRAGMA journal_mode")).toString()),
                qPrintable(Banco::valor(QStringLiteral("PRAGMA synchronous")).toString()));

    if (!Banco::exec(QStringLiteral("CREATE TABLE IF NOT EXISTS PISO_BENCH (N INTEGER)")))
        qFatal("statement failed");
    if (bench::conta("PISO_BENCH") == 0)
        if (!Banco::exec(QStringLiteral("INSERT INTO PISO_BENCH (N) VALUES (0)")))
            qFatal("statement failed");

    const VendaEmCurso venda = vendaParcelada();
    if (venda.confere() || venda.parcelas().size() != 3 || venda.itens().size() != 5) {
        std::fprintf(stderr, "the sale could not be made\n");
        return 1;
    }

    // The two measured in turn, so both meet the same disk.
    std::vector<double> piso, gravacao;
    QString ultima;
    for (int i = 0; i < Vezes; ++i) {
        piso.push_back(tempo([] {
            Transacao t;
            if (!Banco::exec(QStringLiteral("UPDATE PISO_BENCH SET N = N + 1")))
                qFatal("statement failed");
            if (!t.confirma())
                qFatal("the rows to measure were not stored");
        }));
        gravacao.push_back(tempo([&] { ultima = GravaVenda::grava(venda).value_or(QString()); }));
        if (ultima.isEmpty()) {
            std::fprintf(stderr, "the sale was not recorded\n");
            return 1;
        }
    }
    const double p = bench::mediana(piso);
    const double g = bench::mediana(gravacao);
    std::printf("durable commit of one row (the floor): median %.2f ms, 90%% %.2f ms\n", p,
                bench::percentil(piso, 0.9));
    std::printf("recording a sale of 5 items in 3 instalments: median %.2f ms, 90%% %.2f ms (last %s)\n", g,
                bench::percentil(gravacao, 0.9), qPrintable(ultima));
    std::printf("ratio %.2f to the floor\n", g / p);
    bench::resultado("recording a sale (5 items, 3 instalments)", g, 10);

    // The pages a sale writes: the write-ahead log, emptied before the sale, holds afterwards each page the
    // sale changed (items, header, accounts, cash entry and their indexes) once, after a 32-byte header.
    const qint64 pagina = Banco::valor(QStringLiteral("PRAGMA page_size")).toLongLong();
    const QString wal = Banco::arquivoBanco() + QStringLiteral("-wal");
    std::vector<double> paginas;
    for (int i = 0; i < 5; ++i) {
        Banco::valor(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        GravaVenda::grava(venda);
        paginas.push_back(double(QFileInfo(wal).size() - 32) / double(pagina + 24));
    }
    std::printf("pages written per sale: %.0f of %lld bytes (median of 5)\n", bench::mediana(paginas), pagina);

    // Recalls spread over the ten years, so they are not all read from the same pages.
    const int ultimaGerada = Banco::valor(QStringLiteral("SELECT MAX(CODIGO) FROM VENDA1")).toInt();
    int passo = 0;
    int parcelas = 0;
    const double recall = bench::mediana(Vezes, [&] {
        const QString n = GravaVenda::formataNumero(QString::number(1 + (++passo * 104729) % ultimaGerada));
        const std::optional<VendaGravada> v = GravaVenda::carrega(n);
        parcelas += v ? int(v->parcelas.size()) : 0;
    });
    std::printf("recalling a sale by number: median %.2f ms (goal: under 16 ms)\n", recall);
    bench::resultado("recalling a sale by number", recall, 16);

    const QString cliente = Banco::valor(QStringLiteral("SELECT NOME FROM VENDA WHERE NOME <> 'Consumidor final' "
                                                        "GROUP BY NOME ORDER BY COUNT(*) DESC LIMIT 1"))
                                .toString();
    int compras = 0;
    const double historico = bench::mediana(Vezes, [&] {
        const std::optional<QList<CompraCliente>> h = GravaVenda::historico(cliente);
        compras = h ? int(h->size()) : -1;
    });
    std::printf("purchase history of %s (%d items): median %.2f ms (goal: under 16 ms)\n", qPrintable(cliente), compras,
                historico);
    bench::resultado("purchase history of the busiest customer", historico, 16);

    const double pesquisa = bench::mediana(Vezes, [] { GravaVenda::pesquisa(QDate(2024, 3, 1), QDate(2024, 3, 31)); });
    std::printf("sales of one month: median %.2f ms\n", pesquisa);
    return 0;
}
