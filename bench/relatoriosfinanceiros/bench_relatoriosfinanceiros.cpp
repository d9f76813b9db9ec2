// The financial reports on ten years of a store's data: the day-closing ticket of today on the printer's
// port and on the page printer, the sales of a year per payment form and per salesperson, and every
// account listing of a year written to PDF (and, for comparison only, the year's received accounts again once
// the accounts are stored in a random order: run it on a copy).
//
//   bench_relatoriosfinanceiros [data folder [recebidas [runs [order]]]]
//
// The store of comum/geraloja.h is generated first when the folder is empty (unless SEM_ESTOQUE is set): its
// sales posted about 530,000 accounts. Only a store without accounts (SEM_ESTOQUE) gets about 150,000 over
// the ten years up to today: the postings of the day's sales (settled, with their payment form and
// salesperson), instalments to receive, and the store's bills to pay, most of them settled.
#include "common/banco.h"
#include "common/impressao/impressao.h"
#include "common/impressao/porta.h"
#include "common/impressao/saidaimpressao.h"
#include "common/relogio.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "finreports/fechamentocaixa.h"
#include "finreports/listagemcontas.h"
#include "finreports/vendasperiodo.h"
#include "testkit/impressaodesviada.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace tavra;

namespace {

constexpr int PorDia = 40;

const QStringList Formas = {QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO"), QStringLiteral("CHEQUE"),
                            QStringLiteral("PIX")};
const QStringList Vendedores = {QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("CAIO"),
                                QStringLiteral("DORA"), QStringLiteral("EDU")};

// The processor time the process has used so far, every thread's, user and system, in milliseconds.
double processador()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

bool listas()
{
    Transacao t;
    for (const QString& f : Formas)
        if (!Banco::existe(QStringLiteral("SELECT 1 FROM A1 WHERE A1 = ?"), {f}).value_or(true) &&
            !Banco::insere(QStringLiteral("A1"), {{QStringLiteral("A1"), f}}))
            return false;
    for (int i = 0; i < Vendedores.size(); ++i)
        if (!Banco::existe(QStringLiteral("SELECT 1 FROM SALA WHERE X2 = ?"), {Vendedores[i]}).value_or(true) &&
            !Banco::insere(QStringLiteral("SALA"), {{QStringLiteral("X1"), QStringLiteral("90%1").arg(i + 10)},
                                                    {QStringLiteral("X2"), Vendedores[i]},
                                                    {QStringLiteral("X9"), 2.5 + i}}))
            return false;
    return t.confirma();
}

bool geraContas()
{
    const QDate fim = QDate::currentDate();
    const QDate inicio = fim.addYears(-10);
    QRandomGenerator r(20240315);
    Transacao t;
    QSqlQuery q(Banco::db());
    if (!q.prepare(QStringLiteral("INSERT INTO CONTAS (CODIGO, D1, D2, D3, D4, D5, D6, D7, D8, D9, D10, NOME, BX, PG, "
                                  "VP, DVP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    int numero = 0;
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        for (int i = 0; i < PorDia; ++i) {
            ++numero;
            const qint64 valor = (1000 + r.bounded(50000)) * 100LL;
            const int tipo = i % 10;
            const bool pagar = tipo >= 8;
            const bool venda = tipo < 6;
            const QDate vencimento = venda ? d : d.addDays(30 * (1 + r.bounded(3)));
            const bool baixada = venda || vencimento < fim.addDays(-20);
            const QDate pago = venda ? d : vencimento;
            q.addBindValue(QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')));
            q.addBindValue(pagar ? QStringLiteral("Pagar") : QStringLiteral("Receber"));
            q.addBindValue((baixada && !venda ? pago : d).toString(Qt::ISODate));
            q.addBindValue(vencimento.toString(Qt::ISODate));
            q.addBindValue(QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')));
            q.addBindValue(valor);
            q.addBindValue(pagar ? QStringLiteral("FORNECEDOR DE TECIDOS") : QStringLiteral("Venda Balcão"));
            q.addBindValue(Formas.at(r.bounded(Formas.size())));
            q.addBindValue(venda ? QVariant(Vendedores.at(r.bounded(Vendedores.size()))) : QVariant());
            q.addBindValue(QStringLiteral("CLIENTE %1").arg(r.bounded(300)));
            q.addBindValue(venda ? QStringLiteral("Venda") : QStringLiteral("Venda parcelada"));
            q.addBindValue(QString());
            q.addBindValue(baixada ? QStringLiteral("F") : QStringLiteral("A"));
            q.addBindValue(baixada ? QVariant(pago.toString(Qt::ISODate)) : QVariant());
            q.addBindValue(baixada ? QVariant(valor) : QVariant());
            q.addBindValue(baixada ? QStringLiteral("DINHEIRO") : QString());
            if (!q.exec())
                return false;
        }
    }
    return t.confirma();
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-financeiro"));
    if (!bench::abreLoja(pasta, qEnvironmentVariableIsEmpty("SEM_ESTOQUE")) || !listas())
        return 1;
    if (bench::conta("CONTAS") < 1000) {
        std::printf("adding ten years of accounts ...\n");
        QElapsedTimer t;
        t.start();
        if (!geraContas()) {
            std::fprintf(stderr, "the accounts could not be filled\n");
            return 1;
        }
        std::printf("  %.1f s\n", bench::ms(t) / 1000);
    }
    std::printf("accounts: %lld, sale items: %lld\n", bench::conta("CONTAS"), bench::conta("VENDA"));

    // Tickets and lists go to files of a folder of its own: never to the machine's printer, never failing
    // unseen for want of one. A print that failed fails the benchmark.
    QTemporaryDir saidas;
    if (!saidas.isValid()) {
        std::fprintf(stderr, "no folder for the prints: %s\n", qPrintable(saidas.errorString()));
        return 1;
    }
    teste::ImpressaoDesviada desvio;
    MundoImpressao::instala(&desvio);
    const auto solta = qScopeGuard([] {
        teste::ImpressaoDesviada::restaura();
        MundoImpressao::instala(nullptr);
    });
    teste::ImpressaoDesviada::desviaParaPasta(saidas.path());
    bool tudoImpresso = true;
    // The periods come from the data: "today" is the busiest day of the accounts posted, the year the last
    // whole year that has accounts.
    const QDate hoje = bench::diaMaisCheio("CONTAS", "D2");
    Relogio::define(hoje);
    const int ano = bench::ultimoAno("CONTAS", "D2");
    std::printf("busiest day %s (%lld accounts posted), year %d (%lld accounts posted, %lld due)\n",
                qPrintable(hoje.toString(Qt::ISODate)), bench::contaPeriodo("CONTAS", "D2", hoje, hoje), ano,
                bench::contaPeriodo("CONTAS", "D2", QDate(ano, 1, 1), QDate(ano, 12, 31)),
                bench::contaPeriodo("CONTAS", "D3", QDate(ano, 1, 1), QDate(ano, 12, 31)));
    // "recebidas" after the folder writes only the year's received accounts by due date (as many times as a
    // third argument says, three by default; a fourth names the order: vencimento, emissao, operacao or
    // pagamento) and keeps its PDF as recebidas.pdf in the working folder, as a profiler or a comparison of
    // the text wants it.
    const bool soRecebidas = argc > 2 && qstrcmp(argv[2], "recebidas") == 0;
    const int vezes = soRecebidas && argc > 3 ? std::max(1, QByteArray(argv[3]).toInt()) : 3;
    ListagemContas::Ordem ordemRecebidas = ListagemContas::Ordem::Vencimento;
    if (soRecebidas && argc > 4) {
        const QByteArray nome(argv[4]);
        if (nome == "emissao")
            ordemRecebidas = ListagemContas::Ordem::Emissao;
        else if (nome == "operacao")
            ordemRecebidas = ListagemContas::Ordem::Operacao;
        else if (nome == "pagamento")
            ordemRecebidas = ListagemContas::Ordem::OperacaoPagto;
        else if (nome != "vencimento") {
            std::fprintf(stderr, "unknown order %s (vencimento, emissao, operacao or pagamento)\n", argv[4]);
            return 1;
        }
    }
    const QDate inicioAno(ano, 1, 1);
    const QDate fimAno(ano, 12, 31);
    if (!soRecebidas) {
        bool portaImpressa = true;
        const double porta = bench::mediana(5, [&] {
            const std::optional<FechamentoCaixa> f = FechamentoCaixa::calcula(hoje, hoje);
            if (!f || !ImprimePorta(f->linhasTexto())) {
                std::fprintf(stderr, "the ticket failed\n");
                portaImpressa = false;
            }
        });
        bool graficoImpresso = true;
        const double grafico = bench::mediana(5, [&] {
            const std::optional<FechamentoCaixa> f = FechamentoCaixa::calcula(hoje, hoje);
            QList<LinhaComposta> linhas;
            for (const QString& l : f ? f->linhasGrafico() : QStringList())
                linhas.append({{{1, l}}});
            if (!f || !ImprimeComposto(linhas, 10)) {
                std::fprintf(stderr, "the ticket failed\n");
                graficoImpresso = false;
            }
        });
        tudoImpresso = portaImpressa && graficoImpresso;
        const long long vendasAno =
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM VENDA WHERE DATA >= ? AND DATA <= ? "
                                        "GROUP BY DATA, CODIGO)"),
                         {inicioAno.toString(Qt::ISODate), fimAno.toString(Qt::ISODate)})
                .toLongLong();
        const long long vendasDia =
            Banco::valor(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM VENDA WHERE DATA = ? GROUP BY CODIGO)"),
                         {hoje.toString(Qt::ISODate)})
                .toLongLong();
        const double comissoes = bench::mediana(5, [&] { VendasPeriodo::busca(inicioAno, fimAno); });
        const double fechamentoAno = bench::mediana(3, [&] { FechamentoCaixa::calcula(inicioAno, fimAno); });
        std::printf("day-closing ticket of today on the port: %.1f ms (goal: under 300)\n", porta);
        std::printf("day-closing ticket of today on the page printer: %.1f ms (goal: under 300)\n", grafico);
        std::printf("closing with a year of amounts per form and salesperson: %.1f ms\n", fechamentoAno);
        std::printf("sales of a year per payment form and salesperson (%lld sales): %.1f ms\n", vendasAno, comissoes);
        bench::resultadoCompleto("day-closing ticket on the port", porta, 300, vendasDia, portaImpressa);
        bench::resultadoCompleto("day-closing ticket on the page printer", grafico, 300, vendasDia, graficoImpresso);
        bench::resultado("sales of a year per payment form and salesperson", comissoes, 300, vendasAno);
    }

    const QString di = inicioAno.toString(QStringLiteral("dd/MM/yyyy"));
    const QString df = fimAno.toString(QStringLiteral("dd/MM/yyyy"));
    // `resultado`: whether the figure is one of the table's (false: printed for comparison only).
    const auto lista = [&](const std::optional<ListagemContas::Variante>& v, const std::optional<QString>& cliente,
                           bool resultado = true) {
        int linhas = 0;
        bool impressa = true;
        QList<double> preenchimentos;
        std::vector<double> processadores;
        const double tempo = bench::mediana(vezes, [&] {
            const double inicioProcessador = processador();
            const auto anota = qScopeGuard([&] { processadores.push_back(processador() - inicioProcessador); });
            QElapsedTimer preenchimento;
            preenchimento.start();
            linhas = ListagemContas::preenche(v, inicioAno, fimAno, di, df, cliente).value_or(-1);
            preenchimentos << bench::ms(preenchimento);
            const QVariantMap cabecalho{{QStringLiteral("RELA"), v->rela},
                                        {QStringLiteral("DI"), di},
                                        {QStringLiteral("DF"), df},
                                        {QStringLiteral("TIPO"), cliente.value_or(QString())}};
            if (!ImprimeRelatorio({v->modelo, QStringLiteral("Rela3"), {}, {}, cabecalho}, Destino::Pdf,
                                  QDir(saidas.path()).filePath(QStringLiteral("lista.pdf")))) {
                std::fprintf(stderr, "%s failed\n", qPrintable(v->rela));
                impressa = false;
            }
        });
        std::sort(preenchimentos.begin(), preenchimentos.end());
        // The processor time every thread took: on a machine busy with other work the listing waits for its share
        // of the processors, so what it takes under load follows this more than its time on a quiet machine.
        std::printf("%-48s %6d rows %8.1f ms (goal: under 1000; the work table filled in %.1f ms; processor %.0f ms)\n",
                    qPrintable(v->rela + QLatin1Char(' ') + v->modelo), linhas, tempo,
                    preenchimentos.value(preenchimentos.size() / 2), bench::mediana(processadores));
        tudoImpresso = tudoImpresso && impressa;
        if (resultado)
            bench::resultadoCompleto(qPrintable(QStringLiteral("listing %1 %2").arg(v->rela, v->modelo)), tempo, 1000,
                                     linhas, impressa);
    };
    if (soRecebidas) {
        // The check of the store that starts when it opens ends first, as the figures before give it time to
        // in a whole run: it reads the whole file on a thread of its own.
        Banco::aguardaVerificacao();
        lista(ListagemContas::dePeriodo(QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS"), ordemRecebidas), std::nullopt);
        QFile::remove(QStringLiteral("recebidas.pdf"));
        QFile::copy(QDir(saidas.path()).filePath(QStringLiteral("lista.pdf")), QStringLiteral("recebidas.pdf"));
        return tudoImpresso ? 0 : 1;
    }
    const QStringList titulos = {
        QStringLiteral("RELATÓRIO DE CONTAS A PAGAR"), QStringLiteral("RELATÓRIO DE CONTAS A RECEBER"),
        QStringLiteral("RELATÓRIO DE CONTAS PAGAS"), QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS")};
    for (const QString& titulo : titulos)
        for (const auto ordem : {ListagemContas::Ordem::Vencimento, ListagemContas::Ordem::Emissao,
                                 ListagemContas::Ordem::Operacao, ListagemContas::Ordem::OperacaoPagto})
            if (const auto v = ListagemContas::dePeriodo(titulo, ordem))
                lista(v, std::nullopt);
    for (const QString& titulo : titulos)
        lista(ListagemContas::deCliente(titulo + QStringLiteral(" POR CLIENTE")), QStringLiteral("CLIENTE 7"));

    // For comparison, the accounts stored again in a random order (a store brought from another program):
    // the year's accounts then lie all over the table, and each is a page read of its own. Run it on a copy.
    if (!bench::embaralha("CONTAS")) {
        std::fprintf(stderr, "the accounts could not be stored again\n");
        return 1;
    }
    std::printf("accounts stored in a random order (for comparison, not a figure of the table):\n");
    lista(ListagemContas::dePeriodo(QStringLiteral("RELATÓRIO DE CONTAS RECEBIDAS"), ListagemContas::Ordem::Vencimento),
          std::nullopt, false);
    if (!tudoImpresso) {
        std::fprintf(stderr, "a print failed: the figures above do not count\n");
        return 1;
    }
    return 0;
}
