/*
 * Setup and measuring helpers for the benchmark programs. They run Qt without a screen and answer
 * every message, pick and create the data folder, and open the store, generating it first when it
 * is empty. SQL helpers count rows, shuffle a table and find dates in it. ctrlEnd times one
 * Ctrl+End press in a grid view, and resultadoCtrlEnd repeats it on freshly prepared views and
 * reports the median.
 */
#include "comum/loja.h"

#include "common/banco.h"
#include "common/mensagem.h"
#include "comum/geraloja.h"
#include "sales/itensvenda.h"
#include "stockquery/saldoestoque.h"

#include "comum/medicao.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <cstdio>

namespace tavra::bench {

// Must run before the QApplication is built, since Qt picks the platform then; a QT_QPA_PLATFORM
// already set is kept. Questions are answered No and other messages Ok, returning the message's
// initial value, so no dialog blocks a run.
void semTela()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Mensagem::instalaRespondedor([](const Mensagem::Pedido& p) {
        std::printf("(message answered: \"%s\")\n", qPrintable(p.texto));
        const bool pergunta = p.tipo == Mensagem::Tipo::SimNao || p.tipo == Mensagem::Tipo::SimNaoCancela;
        return Mensagem::Retorno{pergunta ? Mensagem::Resposta::Nao : Mensagem::Resposta::Ok, p.valorInicial};
    });
}

// The first command-line argument wins; otherwise padrao under the temp folder is used. The folder
// is created if missing.
QString pastaDados(int argc, char** argv, const QString& padrao)
{
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::temp().filePath(padrao);
    QDir().mkpath(pasta);
    return pasta;
}

// Generates only when asked and GRUPO is empty, so an existing store is reused. After generating,
// it opens the database again over the filled tables.
bool abreLoja(const QString& pasta, bool gera)
{
    // As at start-up: the stock balance subtracts what was sold.
    defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
    if (!Banco::abre(pasta)) {
        std::fprintf(stderr, "cannot open the database in %s\n", qPrintable(pasta));
        return false;
    }
    if (gera && conta("GRUPO") == 0) {
        std::printf("generating the store in %s ...\n", qPrintable(pasta));
        if (!geraLoja(TamanhoLoja{})) {
            std::fprintf(stderr, "generation failed\n");
            return false;
        }
        Banco::abre(pasta);
    }
    // Measured as a store works once its check at start has passed (statistics gathered).
    Banco::aguardaVerificacao();
    return true;
}

// The table name is pasted into the SQL rather than bound; an invalid result reads as 0.
long long conta(const char* tabela)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLongLong();
}

// Rewrites the table in random order through a temporary copy, inside one transaction. The steps
// stop at the first failure, and the transaction is confirmed only if all of them succeeded.
bool embaralha(const char* tabela)
{
    const QString t = QLatin1String(tabela);
    Transacao transacao;
    return Banco::exec(QStringLiteral("CREATE TEMP TABLE EMBARALHADA AS SELECT * FROM %1 ORDER BY random()").arg(t)) &&
           Banco::exec(QStringLiteral("DELETE FROM %1").arg(t)) &&
           Banco::exec(QStringLiteral("INSERT INTO %1 SELECT * FROM EMBARALHADA").arg(t)) &&
           Banco::exec(QStringLiteral("DROP TABLE EMBARALHADA")) && transacao.confirma();
}

// Values are compared as text, so the column must hold ISO dates; left(10) keeps the date when a
// time part follows. onde must be an SQL condition, and an empty result gives an invalid date.
QDate ultimoDia(const char* tabela, const char* coluna, const char* onde)
{
    return QDate::fromString(Banco::valor(QStringLiteral("SELECT MAX(%2) FROM %1 WHERE %3 AND %2 IS NOT NULL")
                                              .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(onde)))
                                 .toString()
                                 .left(10),
                             Qt::ISODate);
}

int ultimoAno(const char* tabela, const char* coluna, const char* onde)
{
    const QDate ultimo = ultimoDia(tabela, coluna, onde);
    if (!ultimo.isValid())
        return 0;
    // Returns the last complete year: a last day in December counts its own year, so 2024-12-31
    // gives 2024 and 2024-11-30 gives 2023.
    return ultimo.month() == 12 ? ultimo.year() : ultimo.year() - 1;
}

QDate diaMaisCheio(const char* tabela, const char* coluna, const char* onde)
{
    // Returns the date with the most rows; ties go to whichever row SQLite returns first.
    return QDate::fromString(Banco::valor(QStringLiteral("SELECT %2 FROM %1 WHERE %3 AND %2 IS NOT NULL GROUP BY %2 "
                                                         "ORDER BY COUNT(*) DESC LIMIT 1")
                                              .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(onde)))
                                 .toString()
                                 .left(10),
                             Qt::ISODate);
}

long long contaPeriodo(const char* tabela, const char* coluna, const QDate& de, const QDate& ate, const char* onde)
{
    // Both ends are inclusive and compared as ISO text.
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %3 AND %2 >= ? AND %2 <= ?")
                            .arg(QLatin1String(tabela), QLatin1String(coluna), QLatin1String(onde)),
                        {de.toString(Qt::ISODate), ate.toString(Qt::ISODate)})
        .toLongLong();
}

CtrlEnd ctrlEnd(QAbstractItemView* grade)
{
    // Focus is set and its events processed before the timer starts, so only the key press is
    // timed. The two later processEvents calls let work posted by the key handling run inside the
    // measurement, and noFim holds only when the current row is the last one.
    grade->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(grade, &press);
    QApplication::sendEvent(grade, &release);
    QApplication::processEvents();
    QApplication::processEvents();
    CtrlEnd r;
    r.ms = ms(t);
    r.linhas = grade->model()->rowCount();
    r.noFim = r.linhas > 0 && grade->currentIndex().row() == r.linhas - 1;
    return r;
}

bool resultadoCtrlEnd(const char* figura, double metaMs, int vezes, const std::function<QAbstractItemView*()>& prepara,
                      const std::function<void()>& depois)
{
    // prepara is called before each press to supply the view. The reported row count comes from
    // the last run, and success needs every press to end on the last row.
    std::vector<double> tempos;
    int linhas = 0;
    int noFim = 0;
    for (int i = 0; i < vezes; ++i) {
        const CtrlEnd r = ctrlEnd(prepara());
        tempos.push_back(r.ms);
        linhas = r.linhas;
        noFim += r.noFim ? 1 : 0;
        if (depois)
            depois();
    }
    std::printf("%s: %.1f ms to the last of %d rows; %d of %d presses ended on it\n", figura, mediana(tempos), linhas,
                noFim, vezes);
    return resultadoCompleto(figura, mediana(tempos), metaMs, linhas, noFim == vezes);
}

} // namespace tavra::bench
