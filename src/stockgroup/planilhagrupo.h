#pragma once

#include <QString>

namespace tavra {

class TabelaGrupo;

// The stock-by-group table as a spreadsheet (.xlsx): a title line with the group, the column titles
// with the size names of the half, then one row per reference, prices and stock as numbers the
// spreadsheet can add up, sizes the reference does not come in left blank.
class PlanilhaGrupo
{
public:
    // Writes the file (replacing one of that name); false, with the reason in erro, when it cannot.
    static bool escreve(const TabelaGrupo& tabela, const QString& arquivo, QString* erro = nullptr);
};

} // namespace tavra
