#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The payment receipt of one account, as the store hands it over at the counter: the account, what was
// owed with its interest, what was paid, and a line for the signature and stamp. It is stored with the
// settlement it proves and printed once that is kept, so the customer never holds paper for a payment the
// store does not have, and a receipt that did not reach the customer prints again, the same, from the
// settled account.
struct ReciboPagamento
{
    static const QString Pendente; // "PENDENTE": stored, not known to have come out
    static const QString Impresso; // "IMPRESSO"

    QString loja; // the store's name; its line is left out when empty
    QString controle;
    QString cliente;
    QString documento;
    QDate vencimento;
    QDate pagamento;
    QDate emissao; // the day the receipt is printed
    Money valor;   // the account's value
    Money juros;
    Money pago; // the value of the operation
    QString situacao = Pendente;

    // The printed lines, top to bottom, each starting at the left margin.
    QStringList linhas() const;

    // Inside the settlement's transaction: stores the receipt of the account `controle`, not yet printed
    // (over one a former account of that number left); false on failure.
    bool guarda() const;
    // The receipt stored for that account; none when the read failed, one with an empty controle when there
    // is none.
    static std::optional<ReciboPagamento> le(const QString& codigo);
    // The receipt came out: marked so, in a transaction of its own; false when that could not be stored (it
    // then stays pending, which changes nothing but the mark).
    static bool marcaImpresso(const QString& codigo);
};

} // namespace tavra
