#pragma once

#include <QString>

class QComboBox;

namespace tavra {

// The store's short lists of choices (product groups, customer classifications, payment forms, ...):
// each is a table with one text column A1 (see tabelas.h for the table of each list).

// Adds the choices of a list to a drop-down, in alphabetical order; the drop-down's text is not set.
void CarregaListaOpcoes(const QString& tabela, QComboBox* combo);

// The list editor behind the small button beside a drop-down: the user types a name (the drop-down's
// text is proposed); a name already in the list (case ignored) is deleted after "Confirma exclusão: ",
// any other name is added (in upper case when maiusculas). Then the drop-down is refilled, its text
// emptied, and extra (when given) added as a last choice that is not stored.
void EditaListaOpcoes(const QString& tabela, QComboBox* combo, const QString& prompt, bool maiusculas = true,
                      const QString& extra = QString());

} // namespace tavra
