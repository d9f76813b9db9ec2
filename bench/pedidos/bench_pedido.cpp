// The order screen on ten years of a store's data, timed as the clerk meets it: opening the screen with
// its lists, a reference looked up with its stock, a 20-line order saved and reopened, and the print of
// a 200-line order rendered whole to a PDF file.
//
//   bench_pedido [data folder]
//
// Uses the store of bench_estoque (generated first when the folder is empty). The orders it saves are
// removed again at the end.

#include "common/aparencia.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "orders/fichapedido.h"
#include "orders/pedidocliente.h"
#include "orders/registro.h"
#include "products/gradetamanhos.h"
#include "stock/registro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    aplicaAparencia(app);
    if (!bench::abreLoja(bench::pastaDados(argc, argv)))
        return 1;
    estoque::registraJanelas();
    pedidos::registraJanelas();
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });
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
    return 0;
}
