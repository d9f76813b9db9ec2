#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>

namespace tavra {

class CampoMascara;

// What the accounts windows share about their fields: dates typed into "##/##/####" fields and amounts
// as the account grids show them.
namespace CamposConta {

// The date the field holds; invalid when it is empty, incomplete or no real day.
QDate data(const CampoMascara* campo);
// Shows the date in the field (empties it for an invalid date).
void defineData(CampoMascara* campo, const QDate& d);
// Gives the field that date unless it already holds a valid one; true when it changed.
bool dataPadrao(CampoMascara* campo, const QDate& padrao);
// An amount as the account grids show it: thousands with '.', two decimals, nothing before the comma
// for less than one real (",50").
QString valorGrade(const Money& v);
// The period a search of accounts covers when its dates are left empty.
inline const QDate PrimeiroDia{1900, 1, 1};
inline const QDate UltimoDia{2999, 12, 30};

} // namespace CamposConta

} // namespace tavra
