/*
 * Reads counts and numbers from the store's main connection and ends the run when a query fails.
 * It also opens a second named connection on the same file, and rewrites or watches what the
 * SQLite planner sees.
 */
#include "testkit/contagem.h"

#include "common/banco.h"
#include "common/sqlite.h"

#include <QSqlQuery>

namespace tavra::teste {

int linhas(const QString& tabela, const QString& onde, const QVariantList& valores)
{
    // The table name goes through Banco::identificador, while onde is pasted in as given; the
    // default "1" counts every row.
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
    // The false argument looks the connection up without opening it. It is closed before
    // removeDatabase, so no open handle is left under that name.
    QSqlDatabase::database(nome(), false).close();
    QSqlDatabase::removeDatabase(nome());
}

bool OutraInstancia::exec(const QString& sql)
{
    QSqlQuery q(db());
    // A connection that failed to open answers false without running sql.
    return m_ok && q.exec(sql);
}

QSqlDatabase OutraInstancia::db() const
{
    return QSqlDatabase::database(nome(), false);
}

bool defineEstatisticas(const QString& tabela, const QString& linhas)
{
    // What the program gathers once the store's check has passed comes first.
    Banco::aguardaVerificacao();
    if (!Banco::exec(QStringLiteral("DELETE FROM sqlite_stat1 WHERE tbl = ?"), {tabela}))
        return false;
    // "GRUPO_GR=1000 1" writes one row with idx GRUPO_GR and stat "1000 1". A part without exactly
    // one '=' returns false here, after the table's old rows were already deleted.
    for (const QString& linha : linhas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList partes = linha.split(QLatin1Char('='));
        if (partes.size() != 2 ||
            !Banco::exec(QStringLiteral("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES (?, ?, ?)"),
                         {tabela, partes.at(0), partes.at(1)}))
            return false;
    }
    // The planner reads the statistics again after ANALYZE of the catalogue.
    return Banco::exec(QStringLiteral("ANALYZE sqlite_schema"));
}

QStringList consultasDe(const std::function<void()>& acao, const std::function<bool(const QString&)>& quais)
{
    QStringList sqls;
    QSqlDatabase db = Banco::db();
    // The observer sits on the main connection only while acao runs and is taken off right after.
    sqlite::observaConsultas(db, [&](const QString& sql) {
        if (quais(sql))
            sqls << sql;
    });
    acao();
    sqlite::observaConsultas(db, {});
    return sqls;
}

} // namespace tavra::teste
