#include "procedimentos.h"

#include "banco.h"
#include "money.h"
#include "relogio.h"

namespace tavra {

namespace {

bool soDigitos(const QString& s)
{
    for (const QChar c : s)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    return !s.isEmpty();
}

} // namespace

QString FormataData(const QString& valor)
{
    if (valor.size() == 8) {
        if (!soDigitos(valor))
            return QString();
        return valor.left(2) + QLatin1Char('/') + valor.mid(2, 2) + QLatin1Char('/') + valor.mid(4);
    }
    if (valor.size() == 10)
        return valor;
    return QString();
}

QDate DataSQL(const QString& texto)
{
    if (texto.isEmpty())
        return Relogio::hoje();
    QString t = texto;
    if (t.size() == 8)
        t = FormataData(t);
    if (t.size() != 10)
        return QDate();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

QString dataIso(const QString& digitada)
{
    if (digitada.trimmed().isEmpty())
        return QString();
    const QDate d = DataSQL(digitada.trimmed());
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString dataTela(const QVariant& armazenada)
{
    if (!armazenada.isValid() || armazenada.isNull())
        return QString();
    if (armazenada.typeId() == QMetaType::QDate)
        return armazenada.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (armazenada.typeId() == QMetaType::QDateTime)
        return armazenada.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString s = armazenada.toString();
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (s.size() >= 10 && s.at(4) == QLatin1Char('-') && d.isValid())
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return s;
}

QDate dataArmazenada(const QVariant& armazenada)
{
    return QDate::fromString(armazenada.toString().left(10), Qt::ISODate);
}

QString hojeTela()
{
    return Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
}

QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

QString paraTela(const QVariant& armazenado, FormaTela forma)
{
    switch (forma) {
    case FormaTela::Data:
        return dataTela(armazenado);
    case FormaTela::Valor:
        return armazenado.isNull() ? QString() : Money::fromDb(armazenado).toString();
    case FormaTela::Texto:
        break;
    }
    return Banco::texto(armazenado);
}

} // namespace tavra
