// Counter sales on ten years of a store's data: recording a sale of five items in three instalments, each
// commit durable, beside the durable commit of one row on the same database (the disk's floor) and the save of
// a 30-line entry of goods; recalling a sale by its number; one customer's purchase history.
//
//   bench_vendas [data folder]
//
// Every run records more sales in the store, as a till would.
#include "common/banco.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "sales/vendagravada.h"
#include "stock/movimento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <cstdio>
#include <sys/resource.h>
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

// An entry of goods of thirty lines, each of a reference of the store in a few sizes, as the movement screen
// hands it to its save.
Movimento entradaDeTrinta()
{
    Movimento m;
    m.nome = QStringLiteral("FORNECEDOR DE TECIDOS");
    m.data = QStringLiteral("2024-03-15");
    m.documento = QStringLiteral("NF 1234");
    QSqlQuery q(Banco::db());
    q.exec(QStringLiteral("SELECT REFERENCIA FROM ENTRA GROUP BY REFERENCIA LIMIT 30"));
    while (q.next()) {
        Movimento::Linha l;
        l.referencia = q.value(0).toString();
        l.tamanhos[0] = 3;
        l.tamanhos[2] = 2;
        l.tamanhos[4] = 1;
        l.valor = Money::fromCentavos(2590);
        m.lanca(l);
    }
    return m;
}

// The processor time of the process so far (user and system), in milliseconds.
double processador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

// The time `f` takes; its processor time added to `cpu` when given. The processor time of a save is what the
// program does for it, which the disk's wait for its commit does not blur.
double tempo(const std::function<void()>& f, std::vector<double>* cpu = nullptr)
{
    const double antes = processador();
    QElapsedTimer t;
    t.start();
    f();
    const double ms = bench::ms(t);
    if (cpu)
        cpu->push_back(processador() - antes);
    return ms;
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

    const Movimento entrada = entradaDeTrinta();
    if (entrada.linhas.size() != 30) {
        std::fprintf(stderr, "the entry could not be made\n");
        return 1;
    }

    // The check of the whole store that starts when it opens (a thread of its own) ends first: it would read the
    // disk beside the saves, and its processor time would count in theirs.
    Banco::aguardaVerificacao();

    // The three measured in turn, so all meet the same disk.
    std::vector<double> piso, gravacao, gravacaoEntrada, cpuVenda, cpuEntrada;
    QString ultima;
    for (int i = 0; i < Vezes; ++i) {
        piso.push_back(tempo([] {
            Transacao t;
            if (!Banco::exec(QStringLiteral("UPDATE PISO_BENCH SET N = N + 1")))
                qFatal("statement failed");
            if (!t.confirma())
                qFatal("the rows to measure were not stored");
        }));
        gravacao.push_back(tempo([&] { ultima = GravaVenda::grava(venda).value_or(QString()); }, &cpuVenda));
        if (ultima.isEmpty()) {
            std::fprintf(stderr, "the sale was not recorded\n");
            return 1;
        }
        bool entradaGravada = false;
        gravacaoEntrada.push_back(tempo(
            [&] { entradaGravada = Movimento::grava(TipoMovimento::Entrada, entrada, QString()).ok; }, &cpuEntrada));
        if (!entradaGravada) {
            std::fprintf(stderr, "the entry was not saved\n");
            return 1;
        }
    }
    const double p = bench::mediana(piso);
    const double g = bench::mediana(gravacao);
    std::printf("durable commit of one row (the floor): median %.2f ms, 90%% %.2f ms\n", p,
                bench::percentil(piso, 0.9));
    std::printf("recording a sale of 5 items in 3 instalments: median %.2f ms, 90%% %.2f ms, processor %.2f ms (last "
                "%s)\n",
                g, bench::percentil(gravacao, 0.9), bench::mediana(cpuVenda), qPrintable(ultima));
    std::printf("ratio %.2f to the floor\n", g / p);
    bench::resultado("recording a sale (5 items, 3 instalments)", g, 10);
    const double e = bench::mediana(gravacaoEntrada);
    std::printf("saving an entry of 30 lines: median %.2f ms, 90%% %.2f ms, processor %.2f ms\n", e,
                bench::percentil(gravacaoEntrada, 0.9), bench::mediana(cpuEntrada));
    bench::resultado("saving an entry of 30 lines", e, 20);
    // "gravacoes" after the folder: the saves alone, as an alternated comparison of two builds wants them.
    if (argc > 2 && qstrcmp(argv[2], "gravacoes") == 0)
        return 0;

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
