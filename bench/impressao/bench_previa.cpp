// Time to the first page of the preview window, as the clerk meets it: from the call of ImprimeRelatorio
// until page 1 is painted in the window, for prints of 1, 100 and 1,000 pages of a list with groups and
// subtotals (the tests' list template). Then the time from End to the last page painted, and, for
// comparison, the time to write the same print whole to a PDF file.
// Usage: bench_previa [pages ...]   (default: 1 100 1000)
#include "common/banco.h"
#include "common/impressao/dadosrelatorio.h"
#include "common/impressao/impressao.h"
#include "common/impressao/modelo.h"
#include "common/impressao/renderizador.h"
#include "common/impressao/vistapaginas.h"
#include "common/impressao/visualizaimpressao.h"
#include "common/money.h"
#include "comum/loja.h"
#include "comum/medicao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <vector>

using namespace tavra;
using bench::ms;

namespace {

const QString Tabela = QStringLiteral("TESTEVENDAS");

Relatorio relatorio(int linhas)
{
    // One table of the largest size serves every target. Each report passes its row count as the
    // bound on column N, which `criaVendas` numbers from 1.
    return {QStringLiteral(BENCH_MODELO),
            Tabela,
            Filtro().ate(QStringLiteral("N"), linhas),
            std::nullopt,
            {{QStringLiteral("titulo"), QStringLiteral("Vendas por grupo")}}};
}

bool criaVendas(int linhas)
{
    if (!Banco::exec(QStringLiteral("CREATE TABLE TESTEVENDAS (N INTEGER, GRUPO TEXT, NOME TEXT, VALOR INTEGER, "
                                    "QTD REAL, DATA TEXT)")))
        return false;
    Transacao t;
    const QStringList grupos{QStringLiteral("Calçados"), QStringLiteral("Acessórios"), QStringLiteral("Bermudas"),
                             QStringLiteral("Camisas"), QStringLiteral("Vestidos")};
    for (int i = 1; i <= linhas; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO TESTEVENDAS VALUES (?, ?, ?, ?, ?, ?)"),
                         {i, grupos.at(i % grupos.size()) + QStringLiteral(" %1").arg(i % 40),
                          QStringLiteral("Produto de número %1").arg(i), Money::fromCentavos(1990 + i).toDb(),
                          double(i % 7 + 1), QDate(2024, 1, 1).addDays(i % 365).toString(Qt::ISODate)}))
            return false;
    return t.confirma();
}

int paginasCom(int linhas)
{
    const Relatorio r = relatorio(linhas);
    QString erro;
    auto modelo = Modelo::leArquivo(r.modelo, &erro);
    DadosRelatorio dados;
    if (!modelo || !dados.le(r.tabela, r.filtro, modelo->ordem, &erro) ||
        !modelo->liga(dados.indices(), r.parametros, &erro))
        return -1;
    return Renderizador(*modelo, dados, ContextoTexto{}).paginas();
}

// The fewest rows that fill the number of pages.
int linhasPara(int paginas, int maximo)
{
    // Binary search. `ate` stays a row count that reaches `paginas`, and the loop ends when `de`
    // meets it. With paginas 1 and maximo 120: meio 60 reaches it, so ate becomes 60, then 30, 15,
    // 8, 4, 2, 1. It relies on the page count never falling as rows grow. When even `maximo` falls
    // short, `maximo` is returned.
    int de = 1;
    int ate = maximo;
    while (de < ate) {
        const int meio = (de + ate) / 2;
        if (paginasCom(meio) >= paginas)
            ate = meio;
        else
            de = meio + 1;
    }
    return de;
}

struct Medida
{
    // Negative times mean that page was never seen painted.
    double primeira = -1;
    double ultima = -1;
    int paginas = 0;
};

// Opens the preview, waits for page 1, presses End, waits for the last page, closes.
Medida mede(const Relatorio& r)
{
    Medida m;
    QElapsedTimer relogio;
    QElapsedTimer fim;
    QTimer vigia;
    // `m` is read only after `ImprimeRelatorio` returns, so all the measuring happens in this
    // zero-interval watcher. It fires whenever events are idle while the preview is open.
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<VisualizaImpressao*>(w);
            if (!d || !d->isVisible())
                continue;
            VistaPaginas* vista = d->vista();
            // On the first tick with page 1 painted, its time and the page count are taken, and
            // End is done by going to the last page with a second clock. A later tick that finds
            // the last page painted times it and rejects the preview, which ends the call. In a
            // one-page print, that is the next tick.
            if (m.primeira < 0 && vista->paginasDesenhadas().contains(1)) {
                m.primeira = ms(relogio);
                m.paginas = vista->paginas();
                fim.start();
                vista->vaiPara(vista->paginas());
            } else if (m.primeira >= 0 && vista->paginasDesenhadas().contains(vista->paginas())) {
                m.ultima = ms(fim);
                d->reject();
            }
        }
    });
    vigia.start();
    // The clock starts just before the call, so the first-page time includes reading the data and
    // laying out the pages.
    relogio.start();
    ImprimeRelatorio(r, Destino::Visualizar);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    QTemporaryDir pasta;
    if (!pasta.isValid() || !Banco::abre(pasta.path()))
        return 1;
    std::vector<int> alvos;
    for (int i = 1; i < argc; ++i)
        alvos.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    if (alvos.empty())
        alvos = {1, 100, 1000};
    int maximo = 0;
    for (int a : alvos)
        maximo = qMax(maximo, a);
    // This is the search's upper bound. For the default targets it is 1000 × 60 + 60 = 60,060
    // rows.
    const int linhas = maximo * 60 + 60;
    if (!criaVendas(linhas)) {
        std::fprintf(stderr, "a tabela não pôde ser criada\n");
        return 1;
    }

    for (int alvo : alvos) {
        const Relatorio r = relatorio(linhasPara(alvo, linhas));
        std::vector<double> primeira;
        std::vector<double> ultima;
        int paginas = 0;
        for (int vez = 0; vez < 5; ++vez) {
            const Medida m = mede(r);
            primeira.push_back(m.primeira);
            ultima.push_back(m.ultima);
            // The page count comes from the last of the five runs.
            paginas = m.paginas;
        }
        const double pdf =
            bench::mediana(3, [&] { ImprimeRelatorio(r, Destino::Pdf, pasta.filePath(QStringLiteral("v.pdf"))); });
        // The worst first-page time is the percentile at 1.0, the largest of the five.
        std::printf("%5d páginas: primeira página em %6.1f ms (pior %6.1f), última (End) em %6.1f ms; "
                    "PDF inteiro %7.1f ms\n",
                    paginas, bench::mediana(primeira), bench::percentil(primeira, 1.0), bench::mediana(ultima), pdf);
        bench::resultado(qPrintable(QStringLiteral("preview: first of %1 pages painted").arg(paginas)),
                         bench::mediana(primeira), 500);
        // Only prints of at least 900 pages add the PDF result, goal 1,500 ms.
        if (paginas >= 900)
            bench::resultado(qPrintable(QStringLiteral("report layer: %1-page PDF").arg(paginas)), pdf, 1500);
    }
    Banco::fecha();
    return 0;
}
