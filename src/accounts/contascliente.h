#pragma once

#include "accounts/tituloconta.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tavra {

// The accounts of one customer as the per-customer print lists them: the work table RELA10, emptied and
// refilled with one row per account right before the print (templates "rela11", open accounts, and
// "rela12", settled ones).
struct ContasCliente
{
    static constexpr const char* TabelaTrabalho = "RELA10";

    // Replaces the work table's rows by these accounts, with the period and the name on every row: all
    // or nothing.
    static bool gravaTrabalho(const QList<TituloConta>& contas, const QDate& de, const QDate& ate, const QString& nome);
};

} // namespace tavra
