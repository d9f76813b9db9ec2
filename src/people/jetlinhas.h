#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace tavra {

// The rows of one table of an old Jet (.mdb) file, read one after another. Column names are given in
// upper case, so they match whatever case the old file used; a column without a value is absent
// from the row.
class JetLinhas
{
public:
    using Linha = QHash<QString, QString>;

    virtual ~JetLinhas() = default;
    virtual QStringList colunas() const = 0;
    // The next row; false at the end.
    virtual bool proxima(Linha& linha) = 0;
};

} // namespace tavra
