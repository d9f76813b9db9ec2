#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace tavra::sqlite {

// Everything that only SQLite needs lives here, so another database server can stand behind Banco.

// Pragmas of the connection (WAL, busy timeout) and the text functions the queries use:
// collation PTBR and the function dobra().
bool preparaConexao(QSqlDatabase& db);

// A consistent copy of the open database into another file, even while the program works on it. With
// entrePassos the copy goes in steps of a few megabytes and calls it between them (to keep a window
// painted); what the program writes meanwhile through this connection is in the copy too.
bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro = nullptr,
                 const std::function<void()>& entrePassos = {});

} // namespace tavra::sqlite
