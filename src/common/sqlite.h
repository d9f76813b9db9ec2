#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <functional>

namespace tavra::sqlite {

// Everything that only SQLite needs lives here, so another database server can stand behind Banco.

// Why a database could not be used, as far as the store needs to know.
enum class Falha { Nenhuma, NaoEBanco, SomenteLeitura, DiscoCheio, Bloqueado, Outra };
Falha classifica(const QSqlError& erro);

// Pragmas of the connection (WAL, busy timeout) and the text functions the queries use:
// collation PTBR and the function dobra(). Before anything is written it proves that the file is a
// database and that it can be written; on failure *falha (when given) says why.
bool preparaConexao(QSqlDatabase& db, Falha* falha = nullptr);

// Starts a transaction that takes the write lock at once, waiting up to the busy timeout for another
// program writing the same file; a save that reads first and writes after then cannot be refused
// half-way because another program wrote in between.
bool iniciaTransacao(QSqlDatabase& db);

// A consistent copy of the open database into another file, even while the program works on it. With
// entrePassos the copy goes in steps of a few megabytes and calls it between them (to keep a window
// painted); what the program writes meanwhile through this connection is in the copy too.
bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro = nullptr,
                 const std::function<void()>& entrePassos = {});

} // namespace tavra::sqlite
