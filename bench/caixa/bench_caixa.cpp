// The cash book on ten years of a store's data, through the real windows: opening the cash-book window on
// today, the list of one day, the search of one year with its sums, and for comparison the other lists of
// the window and the search as it opens.
//
//   bench_caixa [data folder]
//
// The store of comum/geraloja.h is generated first when the folder is empty (unless SEM_ESTOQUE is set): its
// sales left one cash entry each, about 333,000 over ten years. Only a book with fewer than 1,000 entries (a
// store made with SEM_ESTOQUE) gets about 300,000 of its own, as the sales, openings and closings of a busy
// till would have left them. At the end the book is stored again in a random order (entries typed late, a
// book brought from another program) and the search timed once more: run it on a copy of the store.
#include "cash/registro.h"
#include "common/banco.h"
#include "common/campomascara.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "comum/loja.h"
#include "comum/medicao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTableView>
#include <cstdio>
#include <vector>

using namespace tavra;

namespace {

constexpr int PorDia = 82;

bool geraCaixa()
{
    const QDate fim = QDate::currentDate();
    const QDate inicio = fim.addYears(-10);
    QRandomGenerator r(20240315);
    const QStringList formas = {QStringLiteral("DINHEIRO"), QStringLiteral("CARTÃO"), QStringLiteral("CHEQUE"),
                                QStringLiteral("PIX")};
    Transacao t;
    QSqlQuery q(Banco::db());
    if (!q.prepare(QStringLiteral(
            "INSERT INTO CAIXA (codigo, A1, A2, A3, A4, A5, A6, PLANO, NOME) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")))
        return false;
    int numero = 0;
    for (QDate d = inicio; d <= fim; d = d.addDays(1)) {
        const QString dia = d.toString(Qt::ISODate);
        for (int i = 0; i < PorDia; ++i) {
            QString operacao = QStringLiteral("Crédito");
            QString descricao = QStringLiteral("Venda nº %1").arg(numero + 1, 8, 10, QLatin1Char('0'));
            qint64 centavos = 1000 + r.bounded(50000);
            if (i == 0) {
                descricao = QStringLiteral("Abertura de cx - saldo inicial.");
                centavos = 20000;
            } else if (i == PorDia - 1 || i % 40 == 0) {
                operacao = QStringLiteral("Débito");
                descricao = i == PorDia - 1 ? QStringLiteral("Fechamento de cx - retirada.")
                                            : QStringLiteral("DESPESAS GERAIS");
            }
            ++numero;
            q.addBindValue(QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')));
            q.addBindValue(dia);
            q.addBindValue(operacao);
            q.addBindValue(QStringLiteral("%1").arg(numero));
            q.addBindValue(formas.at(r.bounded(formas.size())));
            q.addBindValue(centavos * 100);
            q.addBindValue(descricao);
            q.addBindValue(QStringLiteral("VENDEDOR %1").arg(r.bounded(8)));
            q.addBindValue(QStringLiteral("LOJA"));
            if (!q.exec())
                return false;
        }
    }
    return t.confirma();
}

void fecha(QWidget* w)
{
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* abre(const char* nome)
{
    QWidget* w = Janelas::abre(QLatin1String(nome));
    QCoreApplication::processEvents();
    return w;
}

template <class T> T* acha(QWidget* w, const char* nome)
{
    return w->findChild<T*>(QLatin1String(nome));
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv, QStringLiteral("tavra-bench-caixa"));
    if (!bench::abreLoja(pasta, qEnvironmentVariableIsEmpty("SEM_ESTOQUE")))
        return 1;
    if (bench::conta("CAIXA") < 1000) {
        std::printf("adding ten years of cash-book entries ...\n");
        QElapsedTimer t;
        t.start();
        if (!geraCaixa()) {
            std::fprintf(stderr, "the cash book could not be filled\n");
            return 1;
        }
        std::printf("  %.1f s\n", bench::ms(t) / 1000);
    }
    std::printf("cash-book entries: %lld\n", bench::conta("CAIXA"));
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        Mensagem::Retorno r;
        r.resposta = Mensagem::Resposta::Sim;
        return r;
    });
    caixa::registraJanelas();
    // Every period comes from the book itself: "today" is its last day, the day listed its busiest, the
    // year searched its last whole one.
    const QDate hoje = bench::ultimoDia("CAIXA", "A1");
    Relogio::define(hoje);
    const QDate diaCheio = bench::diaMaisCheio("CAIXA", "A1");
    const int ano = bench::ultimoAno("CAIXA", "A1");
    const QDate inicioAno(ano, 1, 1), fimAno(ano, 12, 31);
    const long long doDia = bench::contaPeriodo("CAIXA", "A1", hoje, hoje);
    const long long doDiaCheio = bench::contaPeriodo("CAIXA", "A1", diaCheio, diaCheio);
    const long long doAno = bench::contaPeriodo("CAIXA", "A1", inicioAno, fimAno);
    const long long todas = bench::conta("CAIXA");
    std::printf("last day %s (%lld entries), busiest day %s (%lld), year %d (%lld)\n",
                qPrintable(hoje.toString(Qt::ISODate)), doDia, qPrintable(diaCheio.toString(Qt::ISODate)), doDiaCheio,
                ano, doAno);

    const double abertura = bench::mediana(5, [] { fecha(abre("CAIXA")); });
    QWidget* caixa = abre("CAIXA");
    auto* data = acha<CampoMascara>(caixa, "A1");
    const QString umDia = diaCheio.toString(QStringLiteral("dd/MM/yyyy"));
    const double dia = bench::mediana(5, [&] {
        data->setTexto(umDia);
        acha<QAbstractButton>(caixa, "Command3")->click();
    });
    const double todos = bench::mediana(5, [&] { acha<QAbstractButton>(caixa, "Command4")->click(); });
    const double fechamento = bench::mediana(5, [] { fecha(abre("FECHACX")); });

    const double busca = bench::mediana(5, [] { fecha(abre("BUSCAIXA")); });
    // Ctrl+End on the search as it opens (every entry of the book): the last entry current.
    QWidget* aberta = nullptr;
    bench::resultadoCtrlEnd(
        "cash-book search: Ctrl+End to the last row", 500, 3,
        [&] {
            aberta = abre("BUSCAIXA");
            return acha<QTableView>(aberta, "DBGrid1");
        },
        [&] { fecha(aberta); });
    QWidget* b = abre("BUSCAIXA");
    QApplication::setActiveWindow(b);
    auto* de = acha<CampoMascara>(b, "A2");
    auto* ate = acha<CampoMascara>(b, "A3");
    const double umAno = bench::mediana(5, [&] {
        de->setFocus();
        QCoreApplication::processEvents();
        de->setTexto(QStringLiteral("01/01/%1").arg(ano));
        ate->setFocus();
        QCoreApplication::processEvents();
        ate->setTexto(QStringLiteral("31/12/%1").arg(ano));
        acha<QWidget>(b, "SSCommand1")->setFocus();
        QCoreApplication::processEvents();
    });
    std::printf("year %d: debits %s, credits %s, total %s\n", ano, qPrintable(acha<QLineEdit>(b, "A7")->text()),
                qPrintable(acha<QLineEdit>(b, "A8")->text()), qPrintable(acha<QLineEdit>(b, "A9")->text()));

    // The same book stored in a random order: the search must not depend on it.
    fecha(b);
    if (!bench::embaralha("CAIXA")) {
        std::fprintf(stderr, "the cash book could not be stored again\n");
        return 1;
    }
    const double buscaEmbaralhada = bench::mediana(5, [] { fecha(abre("BUSCAIXA")); });
    b = abre("BUSCAIXA");
    QApplication::setActiveWindow(b);
    de = acha<CampoMascara>(b, "A2");
    ate = acha<CampoMascara>(b, "A3");
    const QString somasAntes = acha<QLineEdit>(b, "A9")->text();
    const double umAnoEmbaralhado = bench::mediana(5, [&] {
        de->setFocus();
        QCoreApplication::processEvents();
        de->setTexto(QStringLiteral("01/01/%1").arg(ano));
        ate->setFocus();
        QCoreApplication::processEvents();
        ate->setTexto(QStringLiteral("31/12/%1").arg(ano));
        acha<QWidget>(b, "SSCommand1")->setFocus();
        QCoreApplication::processEvents();
    });
    std::printf("book stored in random order: search opened with every entry %.1f ms (total %s), a year %.1f ms\n",
                buscaEmbaralhada, qPrintable(somasAntes), umAnoEmbaralhado);

    std::printf("opening the cash book on today: %.1f ms (goal: under 300)\n", abertura);
    std::printf("one day's list (%s): %.1f ms (goal: under 300)\n", qPrintable(umDia), dia);
    std::printf("a year's search with its sums: %.1f ms (goal: under 300)\n", umAno);
    std::printf("every entry listed, with the whole book's totals: %.1f ms\n", todos);
    std::printf("closing window with today's balance: %.1f ms\n", fechamento);
    std::printf("opening the search (every entry, sums since 2000): %.1f ms\n", busca);
    bench::resultado("cash book opened on its last day", abertura, 300, doDia);
    bench::resultado("cash book: the busiest day's list", dia, 300, doDiaCheio);
    bench::resultado("cash-book search: a year with its sums", umAno, 300, doAno);
    bench::resultado("cash-book search opened (every entry, sums)", busca, 300, todas);
    bench::resultado("cash-book search opened, rows in random order", buscaEmbaralhada, 300, todas);
    bench::resultado("cash-book search: a year, rows in random order", umAnoEmbaralhado, 300, doAno);
    Janelas::fechaTodas();
    return 0;
}
