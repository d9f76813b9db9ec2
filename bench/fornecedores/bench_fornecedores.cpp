// The supplier window on a store with 2,000 suppliers and about 10,000 contact people, besides ten
// years of stock movements: opening it, the name type-ahead, the name look-up, picking from the search
// list, moving through the register, saving and deleting.
//
//   bench_fornecedores [data folder]
//
// Uses the same generated store as bench_estoque (generated the first time, reused afterwards) and adds
// the suppliers the first time it finds none.

#include "common/aparencia.h"
#include "common/banco.h"
#include "common/mensagem.h"
#include "comum/loja.h"
#include "comum/medicao.h"
#include "suppliers/forne.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableWidget>
#include <cstdio>
#include <functional>

using namespace tavra;
using bench::conta;
using bench::ms;

namespace {

// 2,000 suppliers with two to eight contacts each, and forty carriers.
bool geraFornecedores()
{
    const QStringList ramos{QStringLiteral("CALÇADOS"), QStringLiteral("CONFECÇÕES"), QStringLiteral("MALHARIA"),
                            QStringLiteral("TÊXTIL"),   QStringLiteral("MODAS"),      QStringLiteral("ÁGUIA"),
                            QStringLiteral("BOTAS"),    QStringLiteral("JEANS"),      QStringLiteral("COURO")};
    const QStringList sufixos{QStringLiteral("LTDA"), QStringLiteral("S/A"), QStringLiteral("ME"),
                              QStringLiteral("& CIA")};
    // A fixed seed makes every generated store get the same names and contact counts, so timings
    // taken on different stores compare. Each name joins a random branch word, `i % 377` and a
    // random suffix, so the same number comes back every 377 suppliers and names can repeat.
    QRandomGenerator r(20240315);
    // The suppliers, their contacts and the carriers are committed together, only by the
    // `t.confirma()` at the end; any failed insert returns false before that.
    Transacao t;
    for (int i = 1; i <= 2000; ++i) {
        // Codes are zero-padded to six digits, e.g. 42 becomes "000042", so their text order is
        // their numeric order.
        const QString codigo = QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        const QString nome = QStringLiteral("%1 %2 %3")
                                 .arg(ramos.at(r.bounded(ramos.size())))
                                 .arg(i % 377)
                                 .arg(sufixos.at(r.bounded(sufixos.size())));
        // The third column takes the name's first word, e.g. "BOTAS 12 LTDA" gives "BOTAS". The
        // phone pads `i` to four digits, and the notes hold a line break.
        if (!Banco::exec(QStringLiteral("INSERT INTO CLI (a1, a2, a3, a4, a5, a8, a10, a14, a15, a20, a34) "
                                        "VALUES (?, ?, ?, '2020-03-01', ?, ?, ?, 'FRANCA', 'SP', ?, ?)"),
                         {codigo, nome, nome.section(QLatin1Char(' '), 0, 0),
                          QStringLiteral("(16)3333-%1").arg(i, 4, 10, QLatin1Char('0')),
                          QStringLiteral("11444777000161"), QStringLiteral("RUA %1, 100").arg(i),
                          QStringLiteral("FEMININO"), QStringLiteral("notas\nsegunda linha")}))
            return false;
        // `bounded(2, 9)` excludes 9, so each supplier gets two to eight contacts, numbered from k
        // down to 1. Each e-mail joins k and i, so no two contacts share one.
        for (int k = int(r.bounded(2, 9)); k > 0; --k)
            if (!Banco::exec(
                    QStringLiteral("INSERT INTO FORNE2 (CD, A1, A2, A3) VALUES (?, ?, ?, '12/05')"),
                    {codigo, QStringLiteral("CONTATO %1").arg(k), QStringLiteral("c%1@f%2.com.br").arg(k).arg(i)}))
                return false;
    }
    for (int i = 1; i <= 40; ++i)
        if (!Banco::exec(QStringLiteral("INSERT INTO TRAN (A1, A2) VALUES (?, ?)"),
                         {QString::number(i), QStringLiteral("TRANSPORTADORA %1").arg(i)}))
            return false;
    // The commit's outcome is the function's result; main stops on false.
    return t.confirma();
}

// The median of n runs of one operation, in ms, each with the repaint it causes.
double mediana(int n, const std::function<void()>& f)
{
    // Events are processed inside the timed run, so each figure includes the repaint the operation
    // posted, not only the call.
    return bench::mediana(n, [&f] {
        f();
        QApplication::processEvents();
    });
}

// Press and release are sent synchronously with key code 0 and the character as text, so the line
// edit takes it as typed input and runs its type-ahead before `sendEvent` returns.
void tecla(QWidget* w, QChar c)
{
    QKeyEvent aperta(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &aperta);
    QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &solta);
}

} // namespace

int main(int argc, char** argv)
{
    bench::semTela();
    QApplication app(argc, argv);
    aplicaAparencia(app);
    const QString pasta = bench::pastaDados(argc, argv);
    if (!bench::abreLoja(pasta))
        return 1;
    // Suppliers are generated only when CLI is empty, so a reused store keeps the register from
    // its first run.
    if (conta("CLI") == 0 && !geraFornecedores()) {
        std::fprintf(stderr, "supplier generation failed\n");
        return 1;
    }
    std::printf("store: %lld suppliers, %lld contacts, %lld entry lines\n", conta("CLI"), conta("FORNE2"),
                conta("ENTRA"));
    // Every question the window asks is answered Sim, so a confirmation, such as the one before
    // deleting, does not wait for a user.
    Mensagem::instalaRespondedor([](const Mensagem::Pedido&) {
        return Mensagem::Retorno{Mensagem::Resposta::Sim, {}};
    });

    QElapsedTimer t;
    t.start();
    auto* janela = new FORNE;
    janela->show();
    QApplication::processEvents();
    std::printf("window opened in %.1f ms\n", ms(t));
    bench::resultado("supplier window opened (single run)", ms(t), 300);

    auto* nome = janela->findChild<QComboBox*>(QStringLiteral("A2"));
    auto* fantasia = janela->findChild<QLineEdit*>(QStringLiteral("A3"));
    auto* codigo = janela->findChild<QLineEdit*>(QStringLiteral("A1"));
    // The target is the last entry of the name drop-down. Its first six characters are typed one
    // key at a time, and only the slowest key is kept, since type-ahead lag shows in the worst
    // keystroke.
    const QString alvo = nome->itemText(nome->count() - 1);
    nome->setFocus();
    QApplication::processEvents();
    double pior = 0;
    for (const QChar c : alvo.left(6)) {
        QElapsedTimer k;
        k.start();
        tecla(nome->lineEdit(), c);
        QApplication::processEvents();
        pior = std::max(pior, ms(k));
    }
    std::printf("name type-ahead: worst key %.2f ms (\"%s\")\n", pior, qPrintable(nome->currentText()));

    t.restart();
    // Moving focus to A3 with the Tab reason makes the name box lose focus, which runs the
    // look-up. The code field then shows what was found.
    fantasia->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    std::printf("name look-up on leaving the name box: %.1f ms (code %s)\n", ms(t), qPrintable(codigo->text()));

    auto* pesquisa = janela->findChild<QTableWidget*>(QStringLiteral("Grid2"));
    // The pick is three quarters down the list. Integer arithmetic multiplies first, so 2,000 rows
    // give row 1,500.
    std::printf("search list pick: %.1f ms\n",
                mediana(11, [&] { janela->escolheDaPesquisa(pesquisa->rowCount() * 3 / 4); }));

    std::printf("first: %.1f ms, last: %.1f ms\n", mediana(11, [&] { janela->primeiro(); }),
                mediana(11, [&] { janela->ultimo(); }));
    // Back to the first record, so the 21 next steps move forward from a known start and the
    // previous steps walk back over them.
    janela->primeiro();
    std::printf("next: %.1f ms\n", mediana(21, [&] { janela->seguinte(); }));
    std::printf("previous: %.1f ms\n", mediana(21, [&] { janela->anterior(); }));

    std::printf("save of a stored supplier: %.1f ms\n", mediana(11, [&] { janela->grava(); }));
    t.restart();
    janela->novo();
    QApplication::processEvents();
    std::printf("new record: %.1f ms\n", ms(t));

    // `novo` cleared the form. This name lets `grava` store a new supplier, and `apaga` then
    // deletes that same record.
    nome->setEditText(QStringLiteral("FORNECEDOR DO BENCHMARK"));
    t.restart();
    janela->grava();
    QApplication::processEvents();
    std::printf("save of a new supplier: %.1f ms (code %s)\n", ms(t), qPrintable(codigo->text()));
    t.restart();
    janela->apaga();
    QApplication::processEvents();
    std::printf("delete: %.1f ms\n", ms(t));
    delete janela;
    return 0;
}
