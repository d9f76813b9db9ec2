#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace tavra {

// The accounts of a day or a period as the financial reports add them up. An account whose value or day
// cannot be read as one (typed by hand into the database, brought over from another program) is left out.
class ContasPeriodo
{
public:
    struct Baixada
    {
        QString operacao;  // "Pagar" or "Receber", as stored
        QString documento; // D4
        QString historico; // D6
        Money valor;       // D5
    };
    // The settled accounts due on `dia`, in number order; none when the accounts cannot be read.
    static std::optional<QList<Baixada>> baixadasComVencimento(const QDate& dia);

    struct Emitida
    {
        Money valor;                     // D5
        QString tipo;                    // D7: the payment form of a sale's accounts
        std::optional<QString> vendedor; // D8: who sold, on the accounts a sale posted
    };
    // The accounts issued from `de` to `ate` (both included); none when the accounts cannot be read.
    static std::optional<QList<Emitida>> emitidas(const QDate& de, const QDate& ate);

    // Which accounts a listing shows: of one operation ("Pagar" or "Receber") and state ("A" open or "F"
    // settled), letter case and surrounding blanks aside, whose date in `colunaData` (D3 due, D2 emission or
    // PG payment) lies from `de` to `ate` (both included), and, given a customer, that customer's only.
    struct Listagem
    {
        QString operacao;
        QString estado;
        QString colunaData;
        QDate de;
        QDate ate;
        std::optional<QString> cliente;
        bool pagamentoNaData = false; // the listing shows the payment day where the others show the emission
    };
    // The statement of a listing: the accounts in order of due date and number (by payment day: of payment
    // day, due date and number, the order the listing prints them in), each row the emission day
    // (or the payment day when the listing asks for it), due day, document, value, history, payment form,
    // salesperson, person, phone (null where a sale's account keeps its tag there), name, and on the settled
    // accounts the payment day, amount paid and how (else null), then one column for each of `constantes`.
    // Accounts whose date or value cannot be read are left out. A listing copies the rows into its work
    // table with one INSERT ... SELECT.
    struct Consulta
    {
        QString sql;
        QVariantList valores;
    };
    static Consulta consultaListagem(const Listagem& l, const QVariantList& constantes = {});
};

} // namespace tavra
