/*
 * Helpers the account windows share. data reads the eight digits typed into a masked field as a
 * dd/MM/yyyy date, defineData writes a date back or empties the field, and dataPadrao uses both to
 * fill a default. valorGrade drops the zero before the comma of amounts below one.
 */
#include "camposconta.h"

#include "common/campomascara.h"
#include "common/procedimentos.h"

namespace tavra::CamposConta {

QDate data(const CampoMascara* campo)
{
    const QString digitos = campo->digitado().trimmed();
    if (digitos.size() != 8)
        return QDate();
    return QDate::fromString(FormataData(digitos), QStringLiteral("dd/MM/yyyy"));
}

void defineData(CampoMascara* campo, const QDate& d)
{
    campo->setTexto(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool dataPadrao(CampoMascara* campo, const QDate& padrao)
{
    if (data(campo).isValid())
        return false;
    defineData(campo, padrao);
    return true;
}

QString valorGrade(const Money& v)
{
    QString s = v.toString();
    // "0,50" becomes ",50"; "-0,50" becomes "-,50"; "1,50" stays as it is.
    if (s.startsWith(QLatin1String("0,")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0,")))
        s.remove(1, 1);
    return s;
}

} // namespace tavra::CamposConta
