#pragma once

#include "dadosrelatorio.h"
#include "modelo.h"

#include <QString>

namespace tavra {

// The spreadsheet destination: the records of a run as an .xlsx sheet, a header row of column titles
// then one row per record, amounts and numbers as numbers the spreadsheet can add up.
class Planilha
{
public:
    static bool escreve(const Modelo& modelo, const DadosRelatorio& dados, const QString& arquivo, QString* erro);
};

} // namespace tavra
