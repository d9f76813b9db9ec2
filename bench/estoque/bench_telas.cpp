// The stock screens on ten years of a store's data, timed as the clerk meets them: opening the stock
// query with its list of every reference, typing a description letter by letter, the group filter, the
// stock of one reference by size, and each of the seven lists of the print screen rendered whole to a
// PDF file and shown in the preview window up to its first page.
//
//   bench_telas [data folder]
//
// Uses the store of bench_estoque (generated first when the folder is empty).

#include "common/aparencia.h"
#include "common/banco.h"
#include "common/formulario.h"
#include "common/impressao/saidaimpressao.h"
#include "common/impressao/vistapaginas.h"
#include "common/impressao/visualizaimpressao.h"
#include "common/janelas.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "stockquery/imperefe.h"
#include "stockquery/registro.h"
#include "testkit/impressaodesviada.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace tavra;
using bench::ms;

namespace {

void processa()
{
    QApplication::processEvents();
}

// Closes the preview window as soon as it shows its first page.
void fechaPreviaQuandoAbrir()
{
    auto* timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<VisualizaImpressao*>(w);
                d && d->isVisible() && d->vista()->paginasDesenhadas().contains(1)) {
                d->reject();
                timer->deleteLater();
                return;
            }
    });
    timer->start();
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    aplicaAparencia(app);
    if (!bench::abreLoja(bench::pastaDados(argc, argv)))
        return 1;
    consultaestoque::registraJanelas();

    QElapsedTimer t;
    t.start();
    QWidget* consulta = Janelas::abre(QStringLiteral("CONSULTA"));
    processa();
    std::printf("CONSULTA opens with every reference listed: %.1f ms\n", ms(t));
    bench::resultado("stock query opened, every reference (single run)", ms(t), 300);

    auto* e2 = controle<QComboBox>(consulta, QStringLiteral("E2"));
    double pior = 0;
    QString digitado;
    for (const QChar c : QStringLiteral("ACESSÓRIOS AZUL")) {
        digitado += c;
        t.restart();
        e2->setEditText(digitado);
        processa();
        pior = std::max(pior, ms(t));
    }
    std::printf("description filter, typing \"%s\": worst keystroke %.1f ms\n", qPrintable(digitado), pior);
    bench::resultado("stock query: worst keystroke of the description filter", pior, 300);
    t.restart();
    e2->setEditText(QString());
    processa();
    std::printf("description erased (every reference again): %.1f ms\n", ms(t));

    auto* e1 = controle<QComboBox>(consulta, QStringLiteral("E1"));
    e1->setEditText(QStringLiteral("CAL"));
    t.restart();
    controle<QPushButton>(consulta, QStringLiteral("Command4"))->click();
    processa();
    std::printf("group filter \"CAL\": %.1f ms\n", ms(t));

    controle<QComboBox>(consulta, QStringLiteral("GR"))->setEditText(QStringLiteral("1234"));
    t.restart();
    controle<QPushButton>(consulta, QStringLiteral("Command6"))->click();
    processa();
    std::printf("button beside GR (list reset, DETALHES of one reference): %.1f ms\n", ms(t));

    // The print screen as the product screen opens it, with that product's group and supplier code for the
    // lists by group and by supplier.
    const QString grupo = Banco::valor(QStringLiteral("SELECT E1 FROM GRUPO LIMIT 1")).toString();
    const QString fornecedor = Banco::valor(QStringLiteral("SELECT E3 FROM GRUPO LIMIT 1")).toString();
    QPointer<QWidget> imperefe;
    QComboBox* opcoes = nullptr;
    auto abreImpressao = [&] {
        IMPEREFE::abreParaProduto(grupo, fornecedor);
        processa();
        imperefe = Janelas::existente(QStringLiteral("IMPEREFE"));
        opcoes = controle<QComboBox>(imperefe, QStringLiteral("Combo1"));
        opcoes->hidePopup();
    };
    abreImpressao();

    QTemporaryDir saida;
    saida.setAutoRemove(qEnvironmentVariableIsEmpty("BENCH_KEEP"));
    if (!saida.isValid()) {
        std::fprintf(stderr, "no folder for the prints: %s\n", qPrintable(saida.errorString()));
        return 1;
    }
    // The PDF runs go to files through the print diversion; the preview runs show the program's own preview,
    // closed as soon as it is up.
    teste::ImpressaoDesviada desvio;
    MundoImpressao::instala(&desvio);
    const auto solta = qScopeGuard([] { MundoImpressao::instala(nullptr); });
    for (int modo = 0; modo < 2; ++modo) {
        if (modo == 0)
            teste::ImpressaoDesviada::desviaParaPasta(saida.path());
        else
            teste::ImpressaoDesviada::restaura();
        if (!imperefe)
            abreImpressao();
        const int quantas = opcoes->count();
        for (int i = 0; i < quantas; ++i) {
            // A list that finds nothing to print closes the screen: it is opened again for the next.
            if (!imperefe)
                abreImpressao();
            if (opcoes->itemText(i).trimmed().isEmpty())
                continue;
            opcoes->setCurrentIndex(i);
            const QString lista = opcoes->itemText(i).trimmed();
            if (modo == 1)
                fechaPreviaQuandoAbrir();
            const qsizetype antes = teste::ImpressaoDesviada::saidas().size();
            t.restart();
            controle<QPushButton>(imperefe, QStringLiteral("SSCommand7"))->click();
            processa();
            const double tempo = ms(t);
            // A PDF run counts only when its file was written, or the screen closed with nothing to print.
            const bool feita = modo == 1 || !imperefe || teste::ImpressaoDesviada::saidas().size() > antes;
            std::printf("%s %s: %.0f ms%s\n", modo == 0 ? "PDF    " : "preview", qPrintable(lista), tempo,
                        feita ? "" : " (nothing written)");
            bench::resultadoCompleto(
                qPrintable(QStringLiteral("stock list %1: %2 (single run)")
                               .arg(lista, modo == 0 ? QStringLiteral("PDF") : QStringLiteral("preview"))),
                tempo, 2000, feita);
        }
    }
    return 0;
}
