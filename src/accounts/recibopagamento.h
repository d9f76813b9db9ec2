#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace tavra {

// The payment receipt of one account, as the store hands it over at the counter: the account, what was
// owed with its interest, what was paid, and a line for the signature and stamp.
struct ReciboPagamento
{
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

    // The printed lines, top to bottom, each starting at the left margin.
    QStringList linhas() const;
};

} // namespace tavra
