// Stock movements on ten years of a store's data: opening the adjustment window, a search in it, and
// saving (replacing) a movement of ten lines.
//
//   bench_acertos [data folder]
//
// Uses the same generated store as bench_estoque (generated the first time, reused afterwards).

#include "common/banco.h"
#include "geraloja.h"
#include "stock/movimento.h"
#include "stock/deve.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>

using namespace tavra;

namespace {

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

long long conta(const char* tabela)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                   : QDir::temp().filePath(QStringLiteral("tavra-bench-estoque"));
    QDir().mkpath(pasta);
    if (!Banco::abre(pasta)) {
        std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(pasta));
        return 1;
    }
    const bench::TamanhoLoja tamanho;
    if (conta("GRUPO") == 0) {
        std::printf("generating the store in %s ...\n", qPrintable(pasta));
        if (!bench::geraLoja(tamanho)) {
            std::fprintf(stderr, "generation failed\n");
            return 1;
        }
        Banco::abre(pasta);
    }
    std::printf("store: %lld entry lines\n", conta("ENTRA"));

    // The window as F7 opens it, with its first view of the entry lines.
    QElapsedTimer t;
    t.start();
    auto* acertos = new deve;
    acertos->show();
    QApplication::processEvents();
    const double abertura = ms(t);
    auto* grade = acertos->findChild<QTableView*>(QStringLiteral("DBGrid1"));
    std::printf("adjustments opened in %.1f ms showing %d lines\n", abertura, grade->model()->rowCount());

    // Scrolling to the end of the first pages.
    t.restart();
    for (int i = 0; i < 10; ++i) {
        grade->scrollToBottom();
        QApplication::processEvents();
    }
    std::printf("ten pages scrolled in %.1f ms, %d lines shown\n", ms(t), grade->model()->rowCount());

    // A search for one supplier and reference.
    const QString nome = Banco::valor(QStringLiteral("SELECT NOME FROM ENTRA ORDER BY rowid DESC LIMIT 1")).toString();
    const QString ref = Banco::valor(QStringLiteral("SELECT REFERENCIA FROM ENTRA ORDER BY rowid DESC LIMIT 1")).toString();
    acertos->findChild<QComboBox*>(QStringLiteral("EE3"))->setEditText(nome);
    acertos->findChild<QLineEdit*>(QStringLiteral("GR"))->setText(ref);
    t.restart();
    acertos->busca();
    QApplication::processEvents();
    std::printf("search of %s / %s in %.1f ms, %d lines\n", qPrintable(nome), qPrintable(ref), ms(t),
                grade->model()->rowCount());
    delete acertos;

    // Replacing a stored movement of ten lines (delete its rows, add them again).
    const QString codigo = Banco::valor(QStringLiteral("SELECT MAX(CODIGO) FROM ENTRA")).toString();
    auto m = Movimento::carrega(TipoMovimento::Entrada, codigo);
    if (!m) {
        std::fprintf(stderr, "cannot read movement %s\n", qPrintable(codigo));
        return 1;
    }
    while (m->linhas.size() < 10)
        m->linhas.append(m->linhas.isEmpty() ? Movimento::Linha{} : m->linhas.first());
    t.restart();
    const auto g = Movimento::grava(TipoMovimento::Entrada, *m, codigo);
    std::printf("movement %s of %d lines saved in %.1f ms (%s)\n", qPrintable(codigo), int(m->linhas.size()), ms(t),
                g.ok ? "ok" : "failed");
    return g.ok ? 0 : 1;
}
