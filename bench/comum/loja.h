#pragma once

#include <QDate>
#include <QString>
#include <functional>

class QAbstractItemView;

namespace tavra::bench {

// The windows are timed without a screen unless QT_QPA_PLATFORM asks for one; call before the
// application object is made. A message box a window raises is answered at once (OK, or No to a
// question) and its text printed, so that a benchmark never waits for someone at the keyboard; a
// benchmark that needs other answers installs its own.
void semTela();

// The data folder named on the command line, else `padrao` in the temporary folder; made when missing.
QString pastaDados(int argc, char** argv, const QString& padrao = QStringLiteral("tavra-bench-estoque"));

// Opens the database in the folder and, with `gera`, fills an empty one with the ten-year store of
// geraloja.h first (the store is then reopened, as the program would find it). Says why on failure.
bool abreLoja(const QString& pasta, bool gera = true);

// Rows in one table of the open database.
long long conta(const char* tabela);

// Stores a table's rows again in a random order (entries typed late, a store brought from another program),
// in one transaction. Run it on a copy of the store.
bool embaralha(const char* tabela);

// Periods taken from the data, never from the clock: a store generated years ago ends before today, and a
// period after its last day times nothing. `onde` narrows the rows (an SQL condition, "1" for all).
// The last day that has rows in the date column:
QDate ultimoDia(const char* tabela, const char* coluna, const char* onde = "1");
// The last whole year that has rows: the year of the last day when the rows reach its December, else the
// year before (invalid when there are none).
int ultimoAno(const char* tabela, const char* coluna, const char* onde = "1");
// The day with the most rows.
QDate diaMaisCheio(const char* tabela, const char* coluna, const char* onde = "1");
// Rows from `de` to `ate` in the date column.
long long contaPeriodo(const char* tabela, const char* coluna, const QDate& de, const QDate& ate,
                       const char* onde = "1");

// Ctrl+End pressed on a grid as the clerk presses it, timed until the grid has answered it.
struct CtrlEnd
{
    double ms = 0;
    int linhas = 0;     // the rows the grid holds then
    bool noFim = false; // whether the current row is then the last of them
};
CtrlEnd ctrlEnd(QAbstractItemView* grade);

// The figure of Ctrl+End on a grid, pressed `vezes` times: `prepara` gives the grid as the clerk finds it before each
// press (a search run again, a window opened anew) and `depois`, when given, puts it away after. One line with the
// median and the rows reached; a press that did not end on the last row fails the figure whatever its time.
// Returns whether the figure was met.
bool resultadoCtrlEnd(const char* figura, double metaMs, int vezes, const std::function<QAbstractItemView*()>& prepara,
                      const std::function<void()>& depois = {});

} // namespace tavra::bench
