#pragma once

// Documents composed line by line on the printer (coupons, tickets, receipts), without a template: the
// general form of ImprimeComposto (impressao.h), for layouts that line amounts up on the right.

#include <QList>
#include <QString>

namespace tavra {

// One piece of a composed line. A column is the font's average character width, column 1 the left edge of
// the printable area: a piece starts at its column, a right-aligned one ends there; a piece with column 0
// (or less) follows the previous piece directly. A piece whose place the line has already passed goes to
// that place on a new line.
struct PecaComposta
{
    QString texto;
    int coluna = 1;
    bool direita = false; // ends at its column
};
using LinhaPecas = QList<PecaComposta>;

struct OpcoesComposto
{
    int tamanhoFonte = 8;
    // The job's name (also that of its file when prints are sent to a folder).
    QString documento = QStringLiteral("Tavra");
    // A rule of ten or more dashes or equals signs spans as many columns as it has characters, as on a
    // dot-matrix printer, although those characters are narrower than the average one.
    bool regrasCheias = false;
};

// Prints the lines in Arial (or its metric twin) bold on the page printer as the last printer dialog left
// it; false, after a warning in the log, when the job was not accepted. An empty line advances one line.
bool ImprimeComposto(const QList<LinhaPecas>& linhas, const OpcoesComposto& opcoes);

} // namespace tavra
