#pragma once

#include "tituloconta.h"

#include "common/resultado.h"

#include <QString>
#include <optional>

namespace tavra {

// Accounts entered by hand at the accounts window: storing a new one and the copy of the last account for
// a repeat on a later due date (one picked from the day's movement is deleted by TituloConta::apaga).
class LancamentoConta
{
public:
    // Stores the account as a new one under the next free number, taken inside the transaction that
    // stores it (written back into conta.codigo), with its line in DT. numeroProposto is the number a
    // repeat showed: when an account holds it by now, nothing is stored (Ocupado).
    static Resultado grava(TituloConta& conta, const QString& numeroProposto = QString());

    // The repeat of the last account: the account with the highest number (none when the table is empty)
    // and the next free number.
    struct Repeticao
    {
        std::optional<TituloConta> ultima;
        QString proximoCodigo;
    };
    // No value when the accounts cannot be read or no number is left.
    static std::optional<Repeticao> repeteUltima();
};

} // namespace tavra
