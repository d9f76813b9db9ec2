/*
 * Holds the store's write lock from a second thread that has a database connection of its own. The
 * constructor shortens the program's busy wait, starts the thread and then blocks until the thread
 * reports through a promise whether it opened the file and ran BEGIN IMMEDIATE. The thread then
 * waits on the shared future until seguraMs has passed or solta fulfils it. It rolls back, closes
 * the connection and removes it by name.
 */
#include "lojaocupada.h"

#include "common/banco.h"
#include "common/sqlite.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace tavra::teste {

struct LojaOcupada::Estado
{
    std::thread outra;
    std::promise<void> fim;
    bool ok = false;
};

LojaOcupada::LojaOcupada(int seguraMs, int esperaMs) : m(std::make_unique<Estado>())
{
    sqlite::defineEsperaOcupadoMs(esperaMs);
    const QString arquivo = Banco::arquivoBanco();
    std::promise<bool> travou;
    std::future<bool> travado = travou.get_future();
    std::shared_future<void> fim = m->fim.get_future().share();
    m->outra = std::thread([arquivo, seguraMs, fim, travou = std::move(travou)]() mutable {
        const QString nome = QStringLiteral("lojaocupada");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
            db.setDatabaseName(arquivo);
            QSqlQuery q(db);
            const bool ok = db.open() && q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            travou.set_value(ok);
            if (seguraMs >= 0)
                fim.wait_for(std::chrono::milliseconds(seguraMs));
            else
                fim.wait();
            if (ok)
                q.exec(QStringLiteral("ROLLBACK"));
            q = QSqlQuery();
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    });
    // The constructor returns only after the thread has tried for the lock.
    m->ok = travado.get();
}

LojaOcupada::~LojaOcupada()
{
    solta();
    sqlite::defineEsperaOcupadoMs(0);
}

bool LojaOcupada::ok() const
{
    return m->ok;
}

void LojaOcupada::solta()
{
    if (!m->outra.joinable())
        return;
    m->fim.set_value();
    m->outra.join();
}

} // namespace tavra::teste
