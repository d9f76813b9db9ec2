/*
 * Gives report date fields their day: an empty field gives an invalid date without parsing, other
 * text goes through DataSQL, and confereDia overwrites whatever is no real day.
 */
#include "finreports/datacampo.h"

#include "common/campomascara.h"
#include "common/procedimentos.h"

namespace tavra {

QDate diaDoCampo(const CampoMascara* campo)
{
    const QString digitado = campo->digitado().trimmed();
    if (digitado.isEmpty())
        return {};
    return DataSQL(digitado);
}

void confereDia(CampoMascara* campo, const QString& padrao)
{
    if (!diaDoCampo(campo).isValid())
        campo->setTexto(padrao);
}

QString textoDia(const QDate& dia)
{
    return dia.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace tavra
