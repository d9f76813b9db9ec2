#pragma once

#include <QDate>
#include <QString>

namespace tavra {

class CampoMascara;

// The day a date field of the reports holds: an invalid date when it is empty, partly typed or no real day.
QDate diaDoCampo(const CampoMascara* campo);
// Puts `padrao` (dd/mm/yyyy) into a date field that holds no real day; a real day stays as typed.
void confereDia(CampoMascara* campo, const QString& padrao);
// A day as the date fields show it.
QString textoDia(const QDate& dia);
// The period a listing covers when its dates are left empty.
inline const QString InicioPadrao = QStringLiteral("30/12/1900");
inline const QString FimPadrao = QStringLiteral("30/12/2099");

} // namespace tavra
