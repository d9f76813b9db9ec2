#pragma once

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace tavra {

// A statement whose rows are read once, first to last: the rows are not kept for going back, which a read of a
// year of sales would otherwise pay for row by row. Active on success; on failure not active, the error logged.
QSqlQuery leituraSequencial(const QString& sql, const QVariantList& valores);

// The stored dates of rows read in date order: each day is made a date once, not once a row.
class DiasLidos
{
public:
    QDate dia(const QVariant& armazenado);

private:
    QString m_texto;
    QDate m_dia;
};

} // namespace tavra
