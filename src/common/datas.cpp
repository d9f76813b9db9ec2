/*
 * Converts dates between what a clerk types (dd/MM/yyyy or eight digits ddMMyyyy), the ISO text
 * the database keeps and the dd/MM/yyyy shown on screen, and picks a column's screen form. Typed
 * text goes from FormataData through DataSQL to dataIso, and stored values come back through
 * dataTela or paraTela. An empty typed date means today in DataSQL but no date in dataIso.
 */
#include "procedimentos.h"

#include "banco.h"
#include "money.h"
#include "relogio.h"

namespace tavra {

namespace {

// True only for a non-empty run of ASCII digits, since QChar::isDigit alone also accepts other
// scripts' digits.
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
    // For example "25122024" becomes "25/12/2024"; a ten-character value is returned unchecked,
    // and any other length gives empty text.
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
    // An empty text stands for today; an eight-character text that is not all digits becomes empty
    // text and so gives an invalid date.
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
    // Blank input gives empty text here rather than today's date, which DataSQL would return for
    // it.
    if (digitada.trimmed().isEmpty())
        return QString();
    const QDate d = DataSQL(digitada.trimmed());
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

namespace {

// A day as "dd/MM/yyyy", written digit by digit: a list prints thousands of days, and QDate::toString
// reads its format anew each time. Years outside 1..9999 go through QDate::toString.
QString diaMesAno(const QDate& d)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    const auto digito = [](int n) { return QChar(u'0' + n % 10); };
    const int a = d.year();
    // Each digit is its number modulo 10: for the year 2024, 2024/1000, 2024/100, 2024/10 and 2024
    // give 2, 0, 2 and 4.
    const QChar t[10] = {digito(d.day() / 10),
                         digito(d.day()),
                         u'/',
                         digito(d.month() / 10),
                         digito(d.month()),
                         u'/',
                         digito(a / 1000),
                         digito(a / 100),
                         digito(a / 10),
                         digito(a)};
    return QString(t, 10);
}

} // namespace

QString dataTela(const QVariant& armazenada)
{
    if (!armazenada.isValid() || armazenada.isNull())
        return QString();
    if (armazenada.typeId() == QMetaType::QDate)
        return diaMesAno(armazenada.toDate());
    if (armazenada.typeId() == QMetaType::QDateTime)
        return diaMesAno(armazenada.toDateTime().date());
    const QString s = armazenada.toString();
    // Text not shaped like an ISO date is shown as stored; "2024-12-25 10:30" is cut to its first
    // ten characters and shown as "25/12/2024".
    if (s.size() < 10 || s.at(4) != QLatin1Char('-'))
        return s;
    const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    return d.isValid() ? diaMesAno(d) : s;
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
        // A null amount shows as empty text, not as zero.
        return armazenado.isNull() ? QString() : Money::fromDb(armazenado).toString();
    case FormaTela::Texto:
        break;
    }
    return Banco::texto(armazenado);
}

} // namespace tavra
