#include "testkit/contagem.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra::teste {

int linhas(const QString& tabela, const QString& onde, const QVariantList& valores)
{
    return int(
        numero(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(Banco::identificador(tabela), onde), valores));
}

qint64 numero(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive() || !q.next())
        qFatal("cannot read: %s", qPrintable(sql));
    return q.value(0).toLongLong();
}

OutraInstancia::OutraInstancia(int esperaMs)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome());
    db.setDatabaseName(Banco::arquivoBanco());
    if (esperaMs >= 0)
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(esperaMs));
    m_ok = db.open();
}

OutraInstancia::~OutraInstancia()
{
    QSqlDatabase::database(nome(), false).close();
    QSqlDatabase::removeDatabase(nome());
}

bool OutraInstancia::exec(const QString& sql)
{
    QSqlQuery q(db());
    return m_ok && q.exec(sql);
}

QSqlDatabase OutraInstancia::db() const
{
    return QSqlDatabase::database(nome(), false);
}

} // namespace tavra::teste
