// The sales search and the sales analysis on ten years of a store's data (about a million sale items):
// the first screen of the search of one customer's sales and of a period's sales (count, sum and first page),
// through the sale's rules and through the window,
// and the analysis of a year against one plain grouped pass over the same items.
//
//   bench_relatoriosvenda [data folder [analise [runs]]]
//
// The first run gives every fiftieth sale of the store a named customer and spreads the sales over five
// salespeople, so that a customer's search has years of sales to find.
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/janelas.h"
#include "common/modelopaginado.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "sales/vendagravada.h"
#include "salesreports/analisevendas.h"
#include "salesreports/pesquisavendas.h"
#include "salesreports/registro.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tavra;

namespace {

const QString Cliente = QStringLiteral("MARIA DA SILVA BENCH");
const QDate Inicio(2020, 1, 1);
const QDate Fim(2020, 12, 31);

bool nomeiaClientes()
{
    const std::optional<bool> feito =
        Banco::existe(QStringLiteral("SELECT 1 FROM VENDA WHERE NOME = ? LIMIT 1"), {Cliente});
    if (!feito)
        return false;
    if (*feito)
        return true;
    Transacao t;
    return t.iniciada() &&
           Banco::exec(QStringLiteral("UPDATE VENDA SET NOME = CASE WHEN CAST(CODIGO AS INTEGER) % 50 = 0 THEN ? "
                                      "ELSE NOME END, VENDEDOR = 'VENDEDOR ' || (CAST(CODIGO AS INTEGER) % 5 + 1)"),
                       {Cliente}) &&
           t.confirma();
}

// The floor: the items of the period grouped by product code, price, reference and size in one statement,
// every column of every group read, forward only, as any reader of the groups must.
void passagemAgrupada()
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT SUM(QTDA), V1, V3, REFERENCIA, V2 FROM VENDA"
                             " WHERE DATA BETWEEN ? AND ? GROUP BY V1, V3, REFERENCIA, V2"));
    q.addBindValue(Inicio.toString(Qt::ISODate));
    q.addBindValue(Fim.toString(Qt::ISODate));
    if (!q.exec())
        std::printf("the plain pass failed\n");
    double total = 0;
    qsizetype texto = 0;
    while (q.next()) {
        total += q.value(0).toDouble() + q.value(2).toDouble();
        texto += q.value(1).toString().size() + q.value(3).toString().size() + q.value(4).toString().size();
    }
    if (total < 0 || texto < 0)
        std::printf("?\n");
}

void clica(QWidget* janela, const char* botao)
{
    janela->findChild<QPushButton*>(QLatin1String(botao))->click();
}

void periodo(QWidget* janela, const QDate& de, const QDate& ate)
{
    janela->findChild<CampoMascara*>(QStringLiteral("A2"))->setTexto(de.toString(QStringLiteral("dd/MM/yyyy")));
    janela->findChild<CampoMascara*>(QStringLiteral("A3"))->setTexto(ate.toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-vendas"));
    // The first start of a store made before the day summary of the sales builds it from the items.
    QElapsedTimer abertura;
    abertura.start();
    if (!bench::abreLoja(pasta))
        return 1;
    std::printf("store opened (at the first start of an older store, with the day summary of the sales built): "
                "%.0f ms\n",
                double(abertura.nsecsElapsed()) / 1e6);
    if (!nomeiaClientes()) {
        std::fprintf(stderr, "the customers could not be named\n");
        return 1;
    }
    std::printf("sale items: %lld\n", bench::conta("VENDA"));

    // argument says, seven by default), as a profiler wants it.
    // "analise" after the folder times only the analysis against the plain pass (as many times as a third
    const bool soAnalise = argc > 2 && qstrcmp(argv[2], "analise") == 0;
    const int vezes = soAnalise && argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 7;
    if (!soAnalise) {
        const QDate dezAnos(2015, 1, 1);
        const QDate fimDezAnos(2024, 12, 31);
        // What the search's first screen needs from the sale's rules: the count and sum of the sales found and
        // their first page (the rest is read as the grid is scrolled).
        qint64 quantas = 0;
        auto primeiraTela = [&quantas](const GravaVenda::FiltroVendas& f) {
            quantas = GravaVenda::somaPesquisa(f)->vendas;
            std::optional<GravaVenda::ChaveVenda> depoisDe;
            GravaVenda::pesquisaPagina(f, depoisDe, ModeloPaginado::Pagina);
        };
        const double clienteDezAnos = bench::mediana(5, [&] {
            primeiraTela(PesquisaVendas::filtro(dezAnos, fimDezAnos, PesquisaVendas::Por::Cliente, Cliente));
        });
        std::printf("search of one customer over ten years (%lld sales), first screen: %.1f ms\n", quantas,
                    clienteDezAnos);
        bench::resultado("sales search: one customer over ten years", clienteDezAnos, 300);
        const double clienteAno = bench::mediana(
            5, [&] { primeiraTela(PesquisaVendas::filtro(Inicio, Fim, PesquisaVendas::Por::Cliente, Cliente)); });
        std::printf("search of one customer over a year (%lld sales), first screen: %.1f ms\n", quantas, clienteAno);
        bench::resultado("sales search: one customer over a year", clienteAno, 300);
        const double vendedorAno = bench::mediana(5, [&] {
            primeiraTela(
                PesquisaVendas::filtro(Inicio, Fim, PesquisaVendas::Por::Vendedor, QStringLiteral("VENDEDOR 3")));
        });
        std::printf("search of one salesperson over a year (%lld sales), first screen: %.1f ms\n", quantas,
                    vendedorAno);
        bench::resultado("sales search: one salesperson over a year", vendedorAno, 300);
        const double mes =
            bench::mediana(5, [&] { primeiraTela(PesquisaVendas::filtro(QDate(2020, 3, 1), QDate(2020, 3, 31))); });
        std::printf("search of a month (%lld sales), first screen: %.1f ms\n", quantas, mes);
        bench::resultado("sales search: a month", mes, 300);
        const double ano = bench::mediana(5, [&] { primeiraTela(PesquisaVendas::filtro(Inicio, Fim)); });
        std::printf("search of a year (%lld sales), first screen: %.1f ms\n", quantas, ano);
        bench::resultado("sales search: a year", ano, 300);
        const double dezAnosTodas =
            bench::mediana(5, [&] { primeiraTela(PesquisaVendas::filtro(dezAnos, fimDezAnos)); });
        std::printf("search of ten years (%lld sales), first screen: %.1f ms\n", quantas, dezAnosTodas);
        bench::resultado("sales search: ten years", dezAnosTodas, 300);

        relatoriosvenda::registraJanelas();
        QWidget* busca = Janelas::abre(QStringLiteral("BUSVENDA"));
        periodo(busca, dezAnos, fimDezAnos);
        busca->findChild<QComboBox*>(QStringLiteral("A6"))->setEditText(Cliente);
        const double janelaCliente = bench::mediana(5, [&] { clica(busca, "Command3"); });
        std::printf("window: one customer over ten years, listed: %.1f ms\n", janelaCliente);
        bench::resultado("sales search window: one customer over ten years", janelaCliente, 300);
        periodo(busca, QDate(2020, 3, 1), QDate(2020, 3, 31));
        const double janelaMes = bench::mediana(5, [&] { clica(busca, "Command1"); });
        std::printf("window: a month, listed: %.1f ms\n", janelaMes);
        bench::resultado("sales search window: a month", janelaMes, 300);
        periodo(busca, Inicio, Fim);
        const double janelaAno = bench::mediana(5, [&] { clica(busca, "Command1"); });
        std::printf("window: a year, first screen: %.1f ms\n", janelaAno);
        bench::resultado("sales search window: a year", janelaAno, 300);
        periodo(busca, dezAnos, fimDezAnos);
        const double janelaDezAnos = bench::mediana(5, [&] { clica(busca, "Command1"); });
        std::printf("window: ten years, first screen: %.1f ms\n", janelaDezAnos);
        bench::resultado("sales search window: ten years", janelaDezAnos, 300);
        bench::resultadoCtrlEnd("sales search window: ten years, Ctrl+End to the last row", 500, 3, [&] {
            clica(busca, "Command1");
            return busca->findChild<QTableView*>(QStringLiteral("Grid1"));
        });
        std::printf("goal for a search: under 300 ms\n\n");
    }

    // Alone, the check of the store that starts when it opens ends first, as the searches give it time to in
    // a whole run: it reads the whole file on a thread of its own.
    if (soAnalise)
        Banco::aguardaVerificacao();
    // Both sides measured alike: each run once untimed first, so that neither pays alone for reading the items
    // into the cache (the first read after the customers were named above goes through rewritten pages), then
    // taken in turns, so that a change in the machine's load falls on both; the medians compared.
    int linhas = 0;
    const auto analisa = [&] {
        const std::optional<AnaliseVendas::Analise> r = AnaliseVendas::periodo(Inicio, Fim);
        linhas = r ? int(r->resumo.size()) : -1;
    };
    QElapsedTimer primeira;
    primeira.start();
    analisa();
    std::printf("analysis of a year, first run (cold): %.1f ms\n", bench::ms(primeira));
    primeira.start();
    passagemAgrupada();
    std::printf("plain grouped pass, first run: %.1f ms\n", bench::ms(primeira));
    std::vector<double> temposAnalise;
    std::vector<double> temposPiso;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        analisa();
        temposAnalise.push_back(bench::ms(t));
        t.start();
        passagemAgrupada();
        temposPiso.push_back(bench::ms(t));
    }
    const double analise = bench::mediana(temposAnalise);
    const double piso = bench::mediana(temposPiso);
    std::printf("analysis of a year (%d summary lines): %.1f ms\n", linhas, analise);
    std::printf("plain grouped pass over the same items: %.1f ms\n", piso);
    std::printf("ratio: %.2f (goal: within 1.5)\n", analise / piso);
    bench::resultadoRazao("sales analysis of a year / plain pass", analise / piso, 1.5);
    if (soAnalise)
        return 0;
    int itens = 0;
    const double detalhe = bench::mediana(3, [&] {
        const std::optional<QList<LinhaDetalhe>> d = AnaliseVendas::detalhe(Inicio, Fim);
        itens = d ? int(d->size()) : -1;
    });
    std::printf("detail of the year read (%d items, when its page is looked at): %.1f ms\n", itens, detalhe);

    QWidget* prod = Janelas::abre(QStringLiteral("Prod"));
    periodo(prod, Inicio, Fim);
    const double janelaAnalise = bench::mediana(3, [&] { clica(prod, "Command1"); });
    std::printf("window: analysis of a year shown: %.1f ms\n", janelaAnalise);
    auto* abas = prod->findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    const double janelaDetalhe = bench::mediana(3, [&] {
        abas->setCurrentIndex(0);
        clica(prod, "Command1");
        abas->setCurrentIndex(2);
    });
    std::printf("window: analysis of a year with its detail page shown: %.1f ms\n", janelaDetalhe);
    const double impressao = bench::mediana(3, [&] { AnaliseVendas::preencheImpressao(Inicio, Fim); });
    std::printf("print table of a year filled: %.1f ms\n", impressao);
    Janelas::fechaTodas();
    return 0;
}
