#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tavra::sqlite {

// Everything that only SQLite needs lives here, so another database server can stand behind Banco.

// Pragmas of the connection (WAL, busy timeout) and the text functions the queries use:
// collation PTBR and the function dobra().
bool preparaConexao(QSqlDatabase& db);

// A consistent copy of the open database into another file, even while the program works on it.
bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro = nullptr);

} // namespace tavra::sqlite
