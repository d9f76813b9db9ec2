#pragma once

#include "tituloconta.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <optional>

namespace tavra {

// The day's money in and out as the accounts record it: every settled account to receive (a credit) and
// every settled account to pay (a debit) whose D2 is that day. A settlement writes its own day into D2
// and a sale paid at the counter posts its settled receivable with the sale's day, so both show up on
// the day the money moved. Open accounts never do.
struct MovimentoDia
{
    struct Linha
    {
        TituloConta conta;
        // The row as read, so that a deletion picked from the list removes the account only while it is
        // still what the clerk saw.
        QByteArray assinatura;
    };

    QList<Linha> creditos; // by account number
    QList<Linha> debitos;  // by account number

    // The movement of one day; none when the accounts cannot be read. A row whose day or value cannot be
    // read is left out rather than spoiling the day's totals.
    static std::optional<MovimentoDia> doDia(const QDate& dia);

    // Totals as the movement shows them when filled for today: each line is added to the total rounded
    // to the centavo, as the running total always was.
    static Money somaArredondada(const QList<Linha>& linhas);
    // Totals kept exact, as the movement of a chosen day shows them.
    static Money somaExata(const QList<Linha>& linhas);

    // A value in the movement's list: thousands with '.', two decimals, no digit before the comma when
    // below one (",50", ",00").
    static QString textoValor(Money v);
    // A total as plain text: decimal comma, no thousands separator, no more decimals than needed
    // ("1234,5", "0").
    static QString textoSimples(Money v);
};

} // namespace tavra
