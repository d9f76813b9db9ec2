#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The counter sales of a period summed per payment form and per member of staff, with each one's
// commission: the page of commissions of the accounts window and the commission report it prints.
struct VendasPeriodo
{
    struct Forma
    {
        QString forma;
        Money total;
    };
    struct Vendedor
    {
        QString nome;
        Money total;
        QString percentual; // the rate as the staff register shows it ("5,50")
        Money comissao;
    };

    // Every payment form the store accepts, in the order of its list, and every member of staff, by name;
    // each with the total of its sales in the period (both days included), also when it sold nothing. A
    // sale counts once, with its total, under the form and the salesperson it carries, letter case and
    // surrounding blanks aside; a sale whose form or salesperson is on no list counts nowhere.
    QList<Forma> formas;
    QList<Vendedor> vendedores;

    // None when a table cannot be read.
    static std::optional<VendasPeriodo> busca(const QDate& de, const QDate& ate);

    // The commission report's work table (TMP2) emptied and filled with the rows of a search as shown
    // (name with its " >", sales, rate, commission) and the period searched. False when it failed; the
    // table is then as it was.
    static bool preencheRelatorio(const QList<QStringList>& linhas, const QString& inicio, const QString& fim);
};

// A payment form's or a person's name as the totals of a period group it: surrounding blanks and
// letter case aside.
QString chaveNome(const QString& nome);

} // namespace tavra
