// The accounts to pay and to receive on ten years of a store's data, as the clerk meets them: the
// open-accounts search over every customer (the period search, and the search in customer order), the
// accounts of one customer, and settling an account with its cash-book entry.
//
//   bench_contas [data folder]
//
// Uses the ten-year store of bench_estoque (generated the first time, reused afterwards), whose counter
// sales posted about 530,000 accounts, 222,545 of them open instalments to receive; the customer timed is
// the one with most accounts. A store generated without accounts (SEM_ESTOQUE) first gets 300,000 of them
// over ten years for 2,000 customers. Settling changes the store: run it on a copy.

#include "accounts/baixaconta.h"
#include "accounts/registro.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <vector>

using namespace tavra;
using bench::ms;

namespace {

void processa()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

bool completaLoja()
{
    if (Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toLongLong() > 0)
        return true;
    std::printf("adding 300,000 accounts...\n");
    Transacao t;
    const QStringList sql{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO CADA (CODIGO, A1, A26) SELECT printf('C%05d', i), "
                       "'CLIENTE DAS CONTAS ' || i, 'CLIENTE' FROM n"),
        // Due dates over ten years up to 2024; what fell due before the last three months is settled, save
        // one in fifty left open (late); a third are accounts to pay.
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
            "INSERT INTO CONTAS (CODIGO, D1, D2, D3, D4, D5, D6, D7, D9, D10, BX, PG, VP) "
            "SELECT printf('%06d', i), CASE WHEN i % 3 = 0 THEN 'Pagar' ELSE 'Receber' END, "
            "date('2014-06-01', '+' || (i * 3650 / 300000) || ' days'), "
            "date('2014-07-01', '+' || (i * 3650 / 300000) || ' days'), printf('%08d', i / 3), "
            "(i * 7919 % 50000 + 1000) * 100, CASE WHEN i % 3 = 0 THEN 'FORNECEDOR' ELSE 'Venda Balcão' END, "
            "'BOLETO', 'CLIENTE DAS CONTAS ' || (i * 31 % 2000 + 1), 'Venda parcelada', "
            "CASE WHEN i < 270000 AND i % 50 <> 0 THEN 'F' ELSE 'A' END, "
            "CASE WHEN i < 270000 AND i % 50 <> 0 THEN date('2014-07-01', '+' || (i * 3650 / 300000) || ' days') END, "
            "CASE WHEN i < 270000 AND i % 50 <> 0 THEN (i * 7919 % 50000 + 1000) * 100 END FROM n")};
    for (const QString& s : sql)
        if (!Banco::exec(s))
            return false;
    return t.confirma();
}

QWidget* abre(const char* nome)
{
    QWidget* w = Janelas::abre(QString::fromLatin1(nome));
    processa();
    return w;
}

void clica(QWidget* janela, const char* botao)
{
    janela->findChild<QAbstractButton*>(QString::fromLatin1(botao))->click();
    processa();
}

int linhas(QWidget* janela, const char* grade)
{
    return janela->findChild<QTableView*>(QString::fromLatin1(grade))->model()->rowCount();
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta, qEnvironmentVariableIsEmpty("SEM_ESTOQUE")) || !completaLoja()) {
        std::fprintf(stderr, "the store could not be opened or filled\n");
        return 1;
    }
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });
    contas::registraJanelas();
    std::printf("%lld accounts, %lld open, %lld cash-book entries\n", bench::conta("CONTAS"),
                Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS WHERE BX = 'A'")).toLongLong(),
                bench::conta("CAIXA"));

    QWidget* busca = abre("BUSCON");
    auto* tipo = busca->findChild<QComboBox*>(QStringLiteral("A26"));
    auto* grade = busca->findChild<QTableView*>(QStringLiteral("Grid1"));
    // The first screen: the count and sum under the list and the first page of the grid; the rest is read as
    // the grid is scrolled (timed apart: the next page, read when the clerk presses End).
    QString n;
    for (int k = 0; k < 2; ++k) {
        tipo->setCurrentIndex(k);
        const double t = bench::mediana(5, [&] {
            clica(busca, "Command1");
            n = busca->findChild<QLabel*>(QStringLiteral("NN"))->text();
        });
        std::printf("open accounts %s, every customer, by due date: %s accounts, first screen (%d rows read) "
                    "%.1f ms (goal 300 ms)\n",
                    qPrintable(tipo->currentText()), qPrintable(n), linhas(busca, "Grid1"), t);
        bench::resultado(
            qPrintable(QStringLiteral("open-accounts search, %1 (%2 accounts)").arg(tipo->currentText(), n)), t, 300);
    }
    const double tPagina = bench::mediana(5, [&] {
        clica(busca, "Command1");
        grade->setFocus();
        grade->model()->fetchMore(QModelIndex());
        processa();
    });
    std::printf("open accounts to receive: first screen and the next page: %.1f ms (%d rows read)\n", tPagina,
                linhas(busca, "Grid1"));
    // Ctrl+End from the first screen: every open account read, the last one current.
    bench::resultadoCtrlEnd("open-accounts search: Ctrl+End to the last row", 500, 3, [&] {
        clica(busca, "Command1");
        return grade;
    });
    auto* ordem = busca->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ordem->setCurrentIndex(ordem->findText(QStringLiteral("CLIENTE")));
    const double tCliente = bench::mediana(5, [&] {
        Q_EMIT ordem->activated(ordem->currentIndex());
        processa();
        n = busca->findChild<QLabel*>(QStringLiteral("NN"))->text();
    });
    std::printf("open accounts to receive in customer order: %s accounts, %.1f ms (goal 300 ms)\n", qPrintable(n),
                tCliente);
    bench::resultado("open-accounts search in customer order", tCliente, 300);

    const QString nomeCliente =
        Banco::valor(QStringLiteral("SELECT D9 FROM CONTAS WHERE D9 LIKE 'CLIENTE %' GROUP BY D9 ORDER BY COUNT(*) "
                                    "DESC LIMIT 1"))
            .toString();
    QWidget* cliente = abre("CONCLIE");
    auto* nome = cliente->findChild<QComboBox*>(QStringLiteral("D9"));
    nome->setEditText(nomeCliente);
    // Every due date: the period the window starts with is today.
    for (const char* campo : {"A2", "A3"})
        cliente->findChild<QLineEdit*>(QString::fromLatin1(campo))->clear();
    int abertas = 0;
    int baixadas = 0;
    const double tConclie = bench::mediana(5, [&] {
        clica(cliente, "Command1");
        abertas = linhas(cliente, "Grid1");
        baixadas = linhas(cliente, "Grid2");
    });
    std::printf("accounts of one customer (%s), every due date: %d open, %d settled, %.1f ms (goal 300 ms)\n",
                qPrintable(nomeCliente), abertas, baixadas, tConclie);
    bench::resultado("accounts of one customer, every due date", tConclie, 300);
    cliente->close();

    // Settling open accounts in part, each with its rest and its cash-book entry.
    std::vector<double> tempos;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT CODIGO FROM CONTAS WHERE BX = 'A' ORDER BY D3 LIMIT 40"));
    QStringList codigos;
    while (q.next())
        codigos << q.value(0).toString();
    q.finish();
    for (const QString& codigo : codigos) {
        QElapsedTimer t;
        t.start();
        const auto c = BaixaConta::carrega(codigo);
        BaixaConta::Baixa b;
        b.tela = c->conta;
        b.pg = QDate::currentDate();
        b.vp = Money::fromCentavos(c->conta.valor.raw() / 200);
        b.lancaCaixa = true;
        b.hoje = QDate::currentDate();
        const auto r = BaixaConta::baixa(b, c->assinatura);
        tempos.push_back(ms(t));
        if (r.resultado != Resultado::Feito) {
            std::fprintf(stderr, "settlement of %s failed\n", qPrintable(codigo));
            return 1;
        }
    }
    std::printf("settlement (load, account, rest and cash-book entry), %zu accounts: median %.1f ms, 90%% under "
                "%.1f ms (goal 20 ms)\n",
                tempos.size(), bench::mediana(tempos), bench::percentil(tempos, 0.9));
    bench::resultado("settling an account with its rest and cash entry", bench::mediana(tempos), 20);
    Janelas::fechaTodas();
    return 0;
}
