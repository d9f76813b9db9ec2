#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace tavra {

// The printed listings of accounts: open or settled accounts to pay or to receive, of a period, in the
// order of due date, issue or payment; or those of one customer. The title the listing window shows
// decides the kind of account; the listing is copied into the work table Rela3 for its template.
class ListagemContas
{
public:
    // The order options of the listings by period, by the window's option buttons.
    enum class Ordem {
        Vencimento,    // T1: by due date
        Emissao,       // T2: by issue date
        Operacao,      // T4: by payment date, the issue date shown
        OperacaoPagto, // T3: by payment date, shown in place of the issue date
    };

    // One listing: the title stored with its rows, the template and what selects its accounts.
    struct Variante
    {
        QString rela;
        QString modelo;
        QString operacao;   // "Pagar" or "Receber"
        QString estado;     // "A" open or "F" settled
        QString colunaData; // the account's date that must lie in the period: D3, D2 or PG
        bool pagamentoNaData = false;
        bool baixadas() const;
    };

    // The listing by period of a window titled `titulo` in that order; none when the title is no listing
    // or that kind offers no such order.
    static std::optional<Variante> dePeriodo(const QString& titulo, Ordem ordem);
    // The listing of one customer of a window titled `titulo`; none when the title is no listing.
    static std::optional<Variante> deCliente(const QString& titulo);

    // Empties Rela3 and, given a listing, copies into it the accounts of its kind whose date lies from `de`
    // to `ate` (both included) and, with a customer, that customer's only (letter case and surrounding
    // blanks aside). Accounts whose date or value cannot be read are left out. `inicio` and `fim` are the
    // period as the window shows it. The number of rows copied; none when it failed (Rela3 as it was).
    static std::optional<int> preenche(const std::optional<Variante>& variante, const QDate& de, const QDate& ate,
                                       const QString& inicio, const QString& fim,
                                       const std::optional<QString>& cliente = std::nullopt);
};

} // namespace tavra
