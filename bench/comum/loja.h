#pragma once

#include <QString>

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

} // namespace tavra::bench
