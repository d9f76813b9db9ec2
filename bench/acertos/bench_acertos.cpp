// Stock movements on ten years of a store's data, driven through the real windows the way a clerk
// works: opening the movement screen, the number proposal, the three product look-ups with the
// current stock, saving a movement of twenty lines, reloading it, deleting it, the two per-supplier
// reports of the busiest supplier, and opening and searching the adjustment window.
//
//   bench_acertos [data folder]
//
// Uses the same generated store as bench_estoque (generated the first time, reused afterwards); the
// first run also adds 2,000 suppliers, 20,000 customers (300 classified as suppliers) and gives one
// supplier and one customer thousands of movement lines.

#include "common/banco.h"
#include "common/impressao/saidaimpressao.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "stock/deve.h"
#include "stock/entrada.h"
#include "testkit/impressaodesviada.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTableWidget>
#include <cstdio>

using namespace tavra;
using bench::ms;

namespace {

const char* const Fornecedor = "FORNECEDOR 7";
const char* const Cliente = "CLIENTE 5";

long long conta(const QString& sql)
{
    return Banco::valor(sql).toLongLong();
}

void processa()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The registers around the movements, at a real store's size.
bool completaLoja()
{
    if (conta(QStringLiteral("SELECT COUNT(*) FROM CLI")) > 0)
        return true;
    const QStringList sql{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO CLI (a1, a2) SELECT printf('%06d', i), CASE WHEN i <= 200 THEN 'FORNECEDOR ' || i "
                       "ELSE 'CONFECÇÕES ' || (i * 7919 % 100000) || ' LTDA' END FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                       "INSERT INTO CADA (CODIGO, A1, A26) SELECT printf('%04d', i % 10000), CASE WHEN i <= 200 THEN "
                       "'FORNECEDOR ' || i ELSE 'CLIENTE NOME ' || (i * 104729 % 1000000) END, CASE WHEN i <= 300 THEN "
                       "'FORNECEDOR' WHEN i % 50 = 0 THEN 'REPRESENTANTE' ELSE 'CLIENTE' END FROM n"),
        QStringLiteral("UPDATE ENTRA SET NOME = 'FORNECEDOR 7' WHERE CAST(CODIGO AS INTEGER) % 50 = 0"),
        QStringLiteral("UPDATE SAI SET NOME = 'CLIENTE 5' WHERE CAST(CODIGO AS INTEGER) % 40 = 0"),
    };
    Transacao t;
    for (const QString& s : sql)
        if (!Banco::exec(s))
            return false;
    return t.confirma();
}

// Focus into a field and out of it again by Tab, so its leave handling runs as it does for the user.
void sai(QWidget* campo)
{
    campo->setFocus(Qt::TabFocusReason);
    processa();
    QWidget* proximo = campo->nextInFocusChain();
    while (proximo != campo && (campo->isAncestorOf(proximo) || !(proximo->focusPolicy() & Qt::TabFocus)))
        proximo = proximo->nextInFocusChain();
    proximo->setFocus(Qt::TabFocusReason);
    processa();
}

template <class T = QWidget> T* c(QWidget* w, const char* nome)
{
    T* r = w->findChild<T*>(QString::fromLatin1(nome));
    if (!r)
        qFatal("control %s not found", nome);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta))
        return 1;
    if (!completaLoja()) {
        std::fprintf(stderr, "cannot add suppliers and customers\n");
        return 1;
    }
    std::printf("store: %lld entry lines, %lld exit lines, %lld sale items, %lld suppliers, %lld customers\n",
                conta(QStringLiteral("SELECT COUNT(*) FROM ENTRA")), conta(QStringLiteral("SELECT COUNT(*) FROM SAI")),
                conta(QStringLiteral("SELECT COUNT(*) FROM VENDA")), conta(QStringLiteral("SELECT COUNT(*) FROM CLI")),
                conta(QStringLiteral("SELECT COUNT(*) FROM CADA")));

    // Every question is answered Yes; notices are only counted.
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });
    // Prints go to files: a preview would wait for a hand that never comes.
    teste::ImpressaoDesviada desvio;
    MundoImpressao::instala(&desvio);
    const auto solta = qScopeGuard([] { MundoImpressao::instala(nullptr); });
    teste::ImpressaoDesviada::desviaParaPasta(QDir(pasta).filePath(QStringLiteral("saidas")));

    QElapsedTimer t;
    t.start();
    auto* w = new ENTRADA;
    w->show();
    QApplication::setActiveWindow(w);
    processa();
    std::printf("ENTRADA opened in %.1f ms\n", ms(t));
    bench::resultado("movement screen opened (single run)", ms(t), 300);

    auto* ee5 = c<QComboBox>(w, "EE5");
    t.restart();
    sai(ee5);
    std::printf("next entry number %s proposed in %.1f ms\n", qPrintable(c<QLineEdit>(w, "EE1")->text()), ms(t));

    auto* gr = c<QLineEdit>(w, "GR");
    auto* es = c<QLabel>(w, "ES");
    const QString ref =
        Banco::valor(QStringLiteral("SELECT REFERENCIA FROM ENTRA GROUP BY REFERENCIA ORDER BY COUNT(*) DESC LIMIT 1"))
            .toString();
    gr->setText(ref);
    t.restart();
    sai(gr);
    std::printf("reference %s loaded with its stock %s in %.1f ms\n", qPrintable(ref), qPrintable(es->text()), ms(t));

    auto* cd = c<QLineEdit>(w, "CD");
    const QString codigo = cd->text();
    gr->clear();
    t.restart();
    sai(cd);
    std::printf("supplier code %s found %s in %.1f ms\n", qPrintable(codigo), qPrintable(gr->text()), ms(t));

    auto* e2 = c<QComboBox>(w, "E2");
    const QString descricao = Banco::valor(QStringLiteral("SELECT E2 FROM GRUPO WHERE GR = '4321'")).toString();
    gr->clear();
    e2->setFocus(Qt::TabFocusReason);
    processa();
    e2->setEditText(descricao);
    t.restart();
    sai(e2);
    std::printf("description found %s in %.1f ms\n", qPrintable(gr->text()), ms(t));

    // Twenty lines typed, then saved.
    c<QComboBox>(w, "EE3")->setEditText(QString::fromLatin1(Fornecedor));
    auto* grade = c<QTableWidget>(w, "Grid1");
    for (int i = 0; i < 20; ++i) {
        gr->setText(QString::number(100 + i * 37));
        sai(gr);
        c<QLineEdit>(w, "X5")->setText(QStringLiteral("3"));
        c<QLineEdit>(w, "X6")->setText(QStringLiteral("2"));
        w->lancaLinha();
        processa();
    }
    t.restart();
    w->grava();
    processa();
    const QString numero = c<QLineEdit>(w, "EE1")->text();
    std::printf("movement %s of %d lines saved in %.1f ms\n", qPrintable(numero), grade->rowCount(), ms(t));

    t.restart();
    w->recarrega();
    processa();
    std::printf("movement reloaded in %.1f ms, %d lines\n", ms(t), grade->rowCount());

    t.restart();
    w->exclui();
    processa();
    std::printf("movement deleted in %.1f ms (%lld rows left)\n", ms(t),
                conta(QStringLiteral("SELECT COUNT(*) FROM ENTRA WHERE CODIGO = '%1'").arg(numero)));

    // A report counts only when its file was written.
    const qsizetype impressos = teste::ImpressaoDesviada::saidas().size();
    t.restart();
    w->imprimeRelatorio(TipoMovimento::Entrada);
    bench::resultadoCompleto("entries report of the busiest supplier (single run)", ms(t), 2000,
                             teste::ImpressaoDesviada::saidas().size() > impressos);
    std::printf("entries report of %s (%lld lines) in %.1f ms\n", Fornecedor,
                conta(QStringLiteral("SELECT COUNT(*) FROM ENTRA WHERE NOME = '%1'").arg(QLatin1String(Fornecedor))),
                ms(t));
    c<QComboBox>(w, "EE3")->setEditText(QString::fromLatin1(Cliente));
    t.restart();
    w->imprimeRelatorio(TipoMovimento::Saida);
    std::printf("exits report of %s (%lld lines) in %.1f ms\n", Cliente,
                conta(QStringLiteral("SELECT COUNT(*) FROM SAI WHERE NOME = '%1'").arg(QLatin1String(Cliente))), ms(t));
    delete w;

    // The adjustment window as F7 opens it, with its first view of the entry lines.
    t.restart();
    auto* acertos = new deve;
    acertos->show();
    processa();
    auto* lista = acertos->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    std::printf("adjustments opened in %.1f ms showing %d lines\n", ms(t), lista->model()->rowCount());
    bench::resultado("adjustment window opened (single run)", ms(t), 300);

    t.restart();
    for (int i = 0; i < 10; ++i) {
        lista->scrollToBottom();
        processa();
    }
    std::printf("ten pages scrolled in %.1f ms, %d lines shown\n", ms(t), lista->model()->rowCount());

    const QString refFornecedor = Banco::valor(QStringLiteral("SELECT REFERENCIA FROM ENTRA WHERE NOME = ? LIMIT 1"),
                                               {QString::fromLatin1(Fornecedor)})
                                      .toString();
    acertos->findChild<QComboBox*>(QStringLiteral("EE3"))->setEditText(QString::fromLatin1(Fornecedor).toLower());
    acertos->findChild<QLineEdit*>(QStringLiteral("GR"))->setText(refFornecedor);
    t.restart();
    acertos->busca();
    processa();
    std::printf("search of %s / %s in %.1f ms, %d lines\n", Fornecedor, qPrintable(refFornecedor), ms(t),
                lista->model()->rowCount());
    acertos->findChild<QLineEdit*>(QStringLiteral("GR"))->setText(refFornecedor.left(1));
    t.restart();
    acertos->busca();
    processa();
    std::printf("search of %s / %s in %.1f ms, %d lines\n", Fornecedor, qPrintable(refFornecedor.left(1)), ms(t),
                lista->model()->rowCount());
    delete acertos;
    return 0;
}
