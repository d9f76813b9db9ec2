// The order screen on ten years of a store's data, timed as the clerk meets it: opening the screen with
// its lists, a reference looked up with its stock, a 20-line order saved and reopened, and the print of
// a 200-line order rendered whole to a PDF file. Then the memory each window with a drop-down of customers,
// suppliers or products holds open, on a register of 20,000 customers.
//
//   bench_pedido [data folder]
//   bench_pedido FOLDER memoria [WINDOW...]     only the memory, of the windows named (all of them by default)
//
// Uses the store of bench_estoque (generated first when the folder is empty), with 20,000 customers added
// when it has fewer. The orders it saves are removed again at the end.

#include "accounts/registro.h"
#include "common/aparencia.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "documents/registro.h"
#include "finreports/registro.h"
#include "orders/fichapedido.h"
#include "orders/pedidocliente.h"
#include "orders/registro.h"
#include "people/registro.h"
#include "products/gradetamanhos.h"
#include "sales/registro.h"
#include "salesreports/registro.h"
#include "stock/registro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

using namespace tavra;
using bench::ms;

namespace {

QStringList referencias(int quantas)
{
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR LIMIT ?"), {quantas});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

PedidoCliente pedido(const QStringList& refs, int linhas)
{
    PedidoCliente p;
    p.cliente = QStringLiteral("CLIENTE DE TESTE");
    p.data = QStringLiteral("2024-03-15");
    p.numeroPedido = QStringLiteral("BENCH");
    p.defineCampo(PedidoCliente::CampoPosicao, QStringLiteral("ABERTO"));
    for (int i = 0; i < linhas; ++i) {
        Movimento::Linha l;
        l.referencia = refs.value(i % refs.size());
        l.tamanhos[i % 10] = 2;
        l.tamanhos[10 + i % 5] = 1;
        l.valor = Money::fromReais(10 + i);
        l.etiqueta = QStringLiteral("SIM");
        p.lanca(l);
    }
    return p;
}

// The windows that show a drop-down of customers, suppliers or products, each measured in a process of its own.
const QStringList JanelasComListas = {
    QStringLiteral("PEDIDO"),   QStringLiteral("VENDA"),    QStringLiteral("ENTRADA"),  QStringLiteral("deve"),
    QStringLiteral("RECIBO"),   QStringLiteral("NP"),       QStringLiteral("DUPLI"),    QStringLiteral("troca"),
    QStringLiteral("BUSVENDA"), QStringLiteral("bxx"),      QStringLiteral("Contas"),   QStringLiteral("CONBX"),
    QStringLiteral("CONCLIE"),  QStringLiteral("IMPECON4"), QStringLiteral("Cadastro"), QStringLiteral("fone")};

// What the program holds at its menu on the ten-year store (bench_inicio): a window may add the rest of 60 MB.
constexpr double MenuMb = 47;
constexpr double LimiteMb = 60;

// The customer register of a large store, once: 20,000 names.
void completaClientes()
{
    const long long ha = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CADA")).toLongLong();
    if (ha >= 20000)
        return;
    Transacao t;
    for (long long i = ha + 1; i <= 20000; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A26) VALUES (?, ?, 'CLIENTE')"),
                         {QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0')),
                          QStringLiteral("CLIENTE %1 DA SILVA").arg(i, 5, 10, QLatin1Char('0'))}))
            qFatal("statement failed");
    if (!t.confirma())
        qFatal("the customers were not stored");
}

// In this process: the memory before and with the window open, printed as "MEMORIA before with".
int medeJanela(const QString& nome)
{
    // The program's menu is on screen already: what Qt does once for the first window (fonts, style) is not the
    // window's.
    {
        QWidget menu;
        constroiFormulario(&menu, {{QStringLiteral("Grid1"), TipoControle::Grade, QString(), 0, 0, 3000, 3000},
                                   {QStringLiteral("c1"), TipoControle::Combo, QString(), 0, 3100, 3000, 315}});
        menu.show();
        QApplication::processEvents();
    }
    QApplication::processEvents();
    malloc_trim(0);
    const double antes = bench::memoriaResidenteMb();
    QWidget* w = Janelas::abre(nome);
    if (!w) {
        std::fprintf(stderr, "%s did not open\n", qPrintable(nome));
        return 1;
    }
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    QApplication::processEvents();
    std::printf("MEMORIA %.2f %.2f\n", antes, bench::memoriaResidenteMb());
    return 0;
}

// Each window opened alone in a process of its own (the memory a window frees stays with the process and would
// be counted in the next), and what it adds to the program's menu figure.
bool memoriaDasJanelas(const char* programa, const QString& pasta, QStringList nomes)
{
    completaClientes();
    // Each process opens the store as the program does, alone.
    Banco::fecha();
    if (nomes.isEmpty())
        nomes = JanelasComListas;
    bool todas = true;
    for (const QString& nome : std::as_const(nomes)) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QString::fromLocal8Bit(programa), {pasta, QStringLiteral("memoria-de"), nome});
        p.waitForFinished(120000);
        double antes = 0, com = 0;
        for (const QByteArray& linha : p.readAllStandardOutput().split('\n'))
            if (linha.startsWith("MEMORIA ")) {
                antes = linha.split(' ').value(1).toDouble();
                com = linha.split(' ').value(2).toDouble();
            }
        const bool medida = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && com > 0;
        todas = todas && medida;
        std::printf("%-9s resident %.1f MB open, %.1f MB before: adds %.1f MB (the program %.1f MB, goal < %.0f)\n",
                    qPrintable(nome), com, antes, com - antes, MenuMb + com - antes, LimiteMb);
        bench::resultadoCompleto(
            qPrintable(QStringLiteral("resident memory %1 adds, 20,000 customers (MB as ms)").arg(nome)), com - antes,
            LimiteMb - MenuMb, medida);
    }
    return todas;
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    aplicaAparencia(app);
    const QString pasta = bench::pastaDados(argc, argv);
    const bool umaJanela = argc > 3 && qstrcmp(argv[2], "memoria-de") == 0;
    // The check of the whole file when the store opens (a thread of its own) is not a window's memory.
    if (umaJanela)
        Banco::defineVerificacaoAoAbrir(false);
    if (!bench::abreLoja(pasta))
        return 1;
    estoque::registraJanelas();
    pedidos::registraJanelas();
    vendas::registraJanelas();
    documentos::registraJanelas();
    relatoriosvenda::registraJanelas();
    contas::registraJanelas();
    relatoriosfinanceiros::registraJanelas();
    pessoas::registraJanelas();
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });
    if (umaJanela)
        return medeJanela(QString::fromLocal8Bit(argv[3]));
    if (argc > 2 && qstrcmp(argv[2], "memoria") == 0) {
        QStringList nomes;
        for (int i = 3; i < argc; ++i)
            nomes << QString::fromLocal8Bit(argv[i]);
        return memoriaDasJanelas(argv[0], pasta, nomes) ? 0 : 1;
    }
    const QStringList refs = referencias(200);

    const double abre = bench::mediana(5, [] {
        QWidget* w = Janelas::abre(QStringLiteral("PEDIDO"));
        QApplication::processEvents();
        w->close();
        Janelas::fechaTodas();
    });
    std::printf("PEDIDO opens with its lists: %.1f ms (goal 300)\n", abre);
    bench::resultado("order screen opened", abre, 300);

    QWidget* w = Janelas::abre(QStringLiteral("PEDIDO"));
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    controle<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(1);
    auto* es = controle<QLabel>(w, QStringLiteral("ES"));
    auto* gr = controle<QLineEdit>(w, QStringLiteral("GR"));
    auto* cd = controle<QLineEdit>(w, QStringLiteral("CD"));
    int i = 0;
    const double busca = bench::mediana(5, [&] {
        gr->setText(refs.value(i++ * 37 % refs.size()));
        gr->setFocus();
        QApplication::processEvents();
        cd->setFocus();
        QApplication::processEvents();
    });
    std::printf("reference look-up with its stock (%s pieces): %.1f ms (goal 300)\n", qPrintable(es->text()), busca);
    bench::resultado("order: reference look-up with its stock", busca, 300);
    Janelas::fechaTodas();

    const QStringList nomes = GradeTamanhos::le().value_or(QStringList());
    QStringList gravados;
    const double grava = bench::mediana(5, [&] {
        PedidoCliente p = pedido(refs, 20);
        const auto g = p.grava(nomes);
        gravados << g.codigo;
        PedidoCliente::carrega(g.codigo);
    });
    std::printf("20-line order saved and reopened: %.1f ms (goal 300)\n", grava);
    bench::resultado("order: 20 lines saved and reopened", grava, 300);

    PedidoCliente grande = pedido(refs, 200);
    const auto g = grande.grava(nomes);
    gravados << g.codigo;
    QTemporaryDir saida;
    const double imprime = bench::mediana(3, [&] {
        FichaPedido::prepara(g.codigo);
        Relatorio r;
        r.modelo = QString::fromLatin1(FichaPedido::Modelo);
        r.tabela = QString::fromLatin1(FichaPedido::Tabela);
        r.filtro.igual(QStringLiteral("CODIGO"), g.codigo);
        ImprimeRelatorio(r, Destino::Pdf, saida.filePath(QStringLiteral("pedido.pdf")));
    });
    std::printf("200-line order printed to PDF: %.1f ms (goal 1000)\n", imprime);
    bench::resultado("order: 200-line print to PDF", imprime, 1000);

    for (const QString& codigo : std::as_const(gravados))
        Movimento::apaga(TipoMovimento::Saida, codigo);
    return memoriaDasJanelas(argv[0], pasta, {}) ? 0 : 1;
}
