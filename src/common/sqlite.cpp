#include "sqlite.h"

#include "banco.h"

#include <QCollator>
#include <QDebug>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace tavra::sqlite {

namespace {

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

int comparaPtBr(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf16(static_cast<const char16_t*>(a), lenA / 2);
    const QString sb = QString::fromUtf16(static_cast<const char16_t*>(b), lenB / 2);
    return Banco::compara(sa, sb);
}

void funcaoDobra(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = Banco::dobra(QString::fromUtf8(txt)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

Falha classifica(const QSqlError& erro)
{
    if (!erro.isValid())
        return Falha::Nenhuma;
    switch (erro.nativeErrorCode().toInt() & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Falha::NaoEBanco;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Falha::SomenteLeitura;
    case SQLITE_FULL:
        return Falha::DiscoCheio;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Falha::Bloqueado;
    default:
        return Falha::Outra;
    }
}

bool preparaConexao(QSqlDatabase& db, Falha* falha)
{
    auto falhou = [&](const QSqlQuery& q) {
        qWarning().noquote() << "database" << db.databaseName() << q.lastQuery() << "->" << q.lastError().text();
        if (falha)
            *falha = classifica(q.lastError());
        return false;
    };
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA busy_timeout=5000"));
    // Reading the catalogue is what tells a database from any other file; nothing is written before it.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return falhou(q);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return falhou(q);
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // A file or folder that takes no writing is found here, not at the first save of the day.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return falhou(q);
    q.exec(QStringLiteral("ROLLBACK"));
    sqlite3* h = handleOf(db);
    if (!h)
        return false;
    if (sqlite3_db_readonly(h, "main") == 1) {
        qWarning() << "database opened read-only" << db.databaseName();
        if (falha)
            *falha = Falha::SomenteLeitura;
        return false;
    }
    if (sqlite3_create_collation_v2(h, Banco::Colacao, SQLITE_UTF16_ALIGNED, nullptr, comparaPtBr, nullptr)
        != SQLITE_OK)
        return false;
    if (sqlite3_create_function_v2(h, "dobra", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoDobra,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return false;
    return true;
}

bool iniciaTransacao(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    qWarning().noquote() << "cannot begin transaction" << q.lastError().text();
    return false;
}

bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro, const std::function<void()>& entrePassos)
{
    sqlite3* origem = handleOf(db);
    if (!origem) {
        if (erro)
            *erro = QStringLiteral("banco não aberto");
        return false;
    }
    sqlite3* alvo = nullptr;
    if (sqlite3_open_v2(destino.toUtf8().constData(), &alvo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        if (erro)
            *erro = QString::fromUtf8(sqlite3_errmsg(alvo));
        sqlite3_close(alvo);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(alvo, "main", origem, "main");
    int rc = SQLITE_ERROR;
    if (b) {
        // About 4 MB a step with 4 KB pages.
        const int paginas = entrePassos ? 1024 : -1;
        do {
            rc = sqlite3_backup_step(b, paginas);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
            if (rc == SQLITE_OK && entrePassos)
                entrePassos();
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    }
    const bool ok = (rc == SQLITE_DONE) && sqlite3_errcode(alvo) == SQLITE_OK;
    if (!ok && erro)
        *erro = QString::fromUtf8(sqlite3_errmsg(alvo));
    sqlite3_close(alvo);
    return ok;
}

} // namespace tavra::sqlite
