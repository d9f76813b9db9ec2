#pragma once

#include "conta.h"

#include "common/banco.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavra {

// Accounts entered by hand at the accounts window: storing a new one, deleting one picked from the day's
// movement, and the copy of the last account for a repeat on a later due date.
class LancamentoConta
{
public:
    enum class Resultado {
        Feito,
        JaIncluido, // the number proposed by a repeat was taken meanwhile: nothing stored
        Falha,      // the database refused or could not be read: nothing changed
    };

    // Stores the account as a new one under the next free number, taken inside the transaction that
    // stores it (written back into conta.codigo), with its line in DT. numeroProposto is the number a
    // repeat showed: when an account holds it by now, nothing is stored.
    static Resultado grava(TituloConta& conta, const QString& numeroProposto = QString());

    // Deletes the account only while its row is still the one listed (assinatura, as
    // MovimentoDia::assinaturaDaLinha gives it); otherwise nothing is deleted.
    static Banco::Conferencia apaga(const QString& codigo, const QByteArray& assinatura);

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
