// The product screens on a large store: opening the product screen, the key look-up, the four browse
// moves, a save, the group list editor over many groups and the supplier-code picker over 2,000
// suppliers.
//
//   bench_produtos [data folder]
//
// Uses the same generated store as bench_estoque (generated the first time, reused afterwards), and adds
// 2,000 suppliers and 300 groups when the store has fewer.

#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "products/fornecod.h"
#include "products/produto.h"
#include "products/registro.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdio>

using namespace tavra;
using bench::conta;
using bench::ms;

namespace {

// Tops CLI up to 2,000 rows and GRUPOLISTA up to 300, starting after the current count, so later
// runs insert nothing once those counts are reached.
void completaLoja()
{
    const QStringList palavras{QStringLiteral("CALÇADOS"),  QStringLiteral("ÁGUIA"),    QStringLiteral("CONFECÇÕES"),
                               QStringLiteral("MODA"),      QStringLiteral("ESTRELA"),  QStringLiteral("SÃO PAULO"),
                               QStringLiteral("INDÚSTRIA"), QStringLiteral("COMÉRCIO"), QStringLiteral("TÊXTIL")};
    Transacao t;
    for (long long n = conta("CLI") + 1; n <= 2000; ++n)
        if (!Banco::exec(
                QStringLiteral("INSERT INTO CLI (a1, a2) VALUES (?, ?)"),
                {QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')),
                 palavras.at(n % 9) + QLatin1Char(' ') + palavras.at((n / 9) % 9) + QStringLiteral(" LTDA %1").arg(n)}))
            qFatal("statement failed");
    // e.g. n = 300 gives "MODA 300".
    for (long long n = conta("GRUPOLISTA") + 1; n <= 300; ++n)
        if (!Banco::exec(QStringLiteral("INSERT INTO GRUPOLISTA (A1) VALUES (?)"),
                         {palavras.at(n % 9) + QStringLiteral(" %1").arg(n)}))
            qFatal("statement failed");
    if (!t.confirma())
        qFatal("the rows to measure were not stored");
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta))
        return 1;
    completaLoja();
    std::printf("store: %lld references, %lld groups, %lld suppliers\n", conta("GRUPO"), conta("GRUPOLISTA"),
                conta("CLI"));
    // The window classes are registered before the product window is fetched by name below.
    produtos::registraJanelas();
    // Every notice is answered at once; the group editor gets a new group, then deletes it.
    QString resposta;
    QString ultima;
    // Yes/no questions are answered Sim and any other notice Ok, with `resposta` as the typed
    // text; `ultima` keeps the latest notice text. Both are captured by reference and live until
    // `main` returns.
    Mensagem::instalaRespondedor([&resposta, &ultima](const Mensagem::Pedido& p) {
        ultima = p.texto;
        Mensagem::Retorno r;
        r.resposta = p.tipo == Mensagem::Tipo::SimNao ? Mensagem::Resposta::Sim : Mensagem::Resposta::Ok;
        r.texto = resposta;
        return r;
    });

    QElapsedTimer t;
    t.start();
    auto* produto = static_cast<PRODUTO*>(Janelas::instancia(QStringLiteral("PRODUTO")));
    produto->show();
    QApplication::processEvents();
    std::printf("product screen opened in %.1f ms\n", ms(t));
    // A single opening, not a median; `ms(t)` is read again, slightly later than the line printed
    // above.
    bench::resultado("product screen opened (single run)", ms(t), 300);
    auto* gr = produto->findChild<QLineEdit*>(QStringLiteral("GR"));
    auto* e2 = produto->findChild<QLineEdit*>(QStringLiteral("E2"));
    produto->activateWindow();

    // The key look-up: typing a key and leaving the field.
    const QString meio =
        Banco::valor(QStringLiteral("SELECT GR FROM GRUPO ORDER BY GR LIMIT 1 OFFSET 2500")).toString();
    // Focus goes to GR before the key is typed, so the look-up timed is the one set off by moving
    // focus to E2; OFFSET 2500 takes the 2,501st key in key order.
    gr->setFocus();
    QApplication::processEvents();
    gr->setText(meio);
    t.restart();
    e2->setFocus();
    QApplication::processEvents();
    std::printf("key look-up of %s in %.2f ms (%s)\n", qPrintable(meio), ms(t), qPrintable(e2->text()));

    // The order makes "previous" start from the last record and "next" from the first; each move
    // prints the key it lands on.
    const QList<std::pair<const char*, void (PRODUTO::*)()>> moves{{"first", &PRODUTO::primeiro},
                                                                   {"last", &PRODUTO::ultimo},
                                                                   {"previous", &PRODUTO::anterior},
                                                                   {"first", &PRODUTO::primeiro},
                                                                   {"next", &PRODUTO::proximo}};
    for (const auto& [nome, move] : moves) {
        t.restart();
        (produto->*move)();
        QApplication::processEvents();
        std::printf("%-8s in %.2f ms -> %s\n", nome, ms(t), qPrintable(gr->text()));
    }
    // The middle key is typed back so the next two moves start from inside the table, not from an
    // end.
    gr->setText(meio);
    for (const auto& [nome, move] : {std::pair{"previous", &PRODUTO::anterior}, std::pair{"next", &PRODUTO::proximo}}) {
        t.restart();
        (produto->*move)();
        QApplication::processEvents();
        std::printf("%-8s from the middle in %.2f ms -> %s\n", nome, ms(t), qPrintable(gr->text()));
    }

    t.restart();
    // The save is timed without an event-loop pass; `ultima` shows the notice text it raised.
    produto->grava();
    std::printf("save in %.2f ms: %s\n", ms(t), qPrintable(ultima));
    t.restart();
    produto->novo();
    QApplication::processEvents();
    std::printf("new reference in %.2f ms -> %s\n", ms(t), qPrintable(gr->text()));

    auto* grupo = produto->findChild<QComboBox*>(QStringLiteral("E1"));
    // The first call adds a group with this name, answering every prompt Yes; the second deletes
    // it, and the combo count is shown after each.
    resposta = QStringLiteral("grupo de medição");
    t.restart();
    produto->editaGrupos();
    std::printf("group added in %.2f ms, %d groups listed\n", ms(t), grupo->count());
    t.restart();
    produto->editaGrupos();
    std::printf("group deleted in %.2f ms, %d groups listed\n", ms(t), grupo->count());

    t.restart();
    {
        // The picker lives on the stack and is destroyed at the end of this block, after its row
        // count is read.
        FORNECOD picker;
        picker.show();
        QApplication::processEvents();
        std::printf("supplier picker opened in %.1f ms with %d suppliers\n", ms(t),
                    picker.findChild<QTableWidget*>(QStringLiteral("Grid2"))->rowCount());
    }
    delete produto;
    return 0;
}
