/*
 * Runs forward-only prepared reads bound positionally, and turns stored date texts into dates,
 * reparsing only when the text changes.
 */
#include "sales/leitura.h"

#include "common/banco.h"

#include <QSqlError>

namespace tavra {

QSqlQuery leituraSequencial(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning() << "leitura:" << sql << q.lastError().text();
        return q;
    }
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec())
        qWarning() << "leitura:" << sql << q.lastError().text();
    return q;
}

QDate DiasLidos::dia(const QVariant& armazenado)
{
    const QString texto = Banco::texto(armazenado);
    // An unparsable text gives an invalid date, returned again for every following row with the
    // same text.
    if (texto != m_texto) {
        m_texto = texto;
        m_dia = QDate::fromString(texto, Qt::ISODate);
    }
    return m_dia;
}

} // namespace tavra
