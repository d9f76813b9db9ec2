#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The day-closing ticket: the money received and paid on accounts due on the day, the day's counter
// sales, and what the accounts issued from the day to an end date come to per payment form and per
// salesperson. Worked out afresh at every print; nothing is stored.
struct FechamentoCaixa
{
    struct Linha
    {
        QString texto;
        Money valor;
    };

    QDate dia;
    std::optional<QString> loja; // none when the store has no settings row
    QList<Linha> entradas;       // settled accounts to receive due on the day: document and value
    QList<Linha> saidas;         // settled accounts to pay due on the day: history and value
    Money totalEntradas;
    Money totalSaidas;
    Money vendasDia;
    QList<Linha> formas;     // every payment form of the store's list, with its amount
    QList<Linha> vendedores; // every salesperson of the staff register, with the amount of their sales

    Money saldo() const { return totalEntradas - totalSaidas; }

    // The closing of `dia`; the amounts per form and per salesperson count the accounts issued from `dia`
    // to `fim`. Accounts whose day or value cannot be read are left out. None when a table cannot be read.
    static std::optional<FechamentoCaixa> calcula(const QDate& dia, const QDate& fim);

    // The ticket for the printer's port, one text a line (the port adds the condensed-print prefix).
    QStringList linhasTexto() const;
    // The ticket drawn on the page printer, one text a line.
    QStringList linhasGrafico() const;

    // The value of an entry or exit line: no digit before the comma under one real (",50").
    static QString valorLinha(Money valor);
};

} // namespace tavra
