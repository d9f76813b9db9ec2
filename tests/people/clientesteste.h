#pragma once

#include "common/banco.h"

#include <QVariant>

// What the customer tests read back from the register's table; customers and dependants are stored
// with teste::Loja.
namespace tavra::teste {

inline QVariant coluna(const QString& codigo, const QString& col)
{
    return Banco::valor(QStringLiteral("SELECT %1 FROM CADA WHERE CODIGO = ?").arg(Banco::identificador(col)),
                        {codigo});
}

} // namespace tavra::teste
