#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tavra {

// The tables whose rows belong to a save of several rows and are written only inside its transaction
// (Transacao): the stock's entry and exit lines (and the orders' lines among the exits), the orders' postings,
// the sales, the accounts with their record and numbering, the receipts of payments and the cash book. Written
// with no transaction open, the statement is refused as SQLite prepares it, logged, and handed to the function
// defineAvisoEscritaForaDaGravacao set (the test kit's stops the test): a posting stored after its movement's
// commit, or a cash entry stored beside a sale that was undone, is the program's fault. Every other table takes
// a lone row on its own (the settings, a product's, a customer's or a supplier's register, an option list, a
// report's work table).
extern const QStringList TabelasDaGravacao;

// Called from inside SQLite as the statement is refused, with the table's name: it may only take note, or stop
// the program. Empty: the refusal is only logged.
using AvisoForaDaGravacao = std::function<void(const QString& tabela)>;
void defineAvisoEscritaForaDaGravacao(AvisoForaDaGravacao aviso);

} // namespace tavra
