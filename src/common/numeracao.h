#pragma once

#include <QString>

#include <optional>

namespace tavra {

// The highest number of exactly `largura` digits a column holds (0 when none), read from the top of the
// column's index, so it costs the same on a store of ten years as on a new one: the store writes its numbers
// always with all their digits, and then the order of the texts is the order of the numbers. No value when
// the table cannot be read. The table is named by its owner, who calls this.
std::optional<qint64> maiorNumeroGravado(const QString& tabela, const QString& coluna, int largura);

// The next number the store proposes by itself for a register whose numbers receipts, postings and papers
// name: one above both the highest the column holds (as Banco::proximoCodigo reads it) and the highest ever
// given, which the register's note `tabelaNumero` keeps (a one-row table, ULTIMO, raised by the store's own
// triggers whenever a numbered row is deleted or renumbered: tabelas::numeroDado). A deleted record's number
// is never proposed again, and a save writes nothing for it. None when the tables cannot be read or `largura`
// digits are used up.
std::optional<QString> proximoNumeroDado(const QString& tabela, const QString& coluna, int largura,
                                         const QString& tabelaNumero);

// A number typed to find a record, read as the store writes its numbers: a short number of digits gets the
// zeros in front that make it `largura` digits long ("2" is "00002"); anything else is taken as typed, blanks
// around it aside.
QString numeroDaLoja(const QString& digitado, int largura);

} // namespace tavra
