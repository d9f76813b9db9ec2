#pragma once

#include "common/opcoes.h"

#include <QString>

class QComboBox;

namespace tavra {

// The drop-downs of the store's short lists of choices (see common/opcoes.h): the list comes from its
// owner's rules.

// Adds the choices of a list to a drop-down, in alphabetical order; the drop-down's text is not set. A list
// that cannot be read adds nothing and says "Operação não realizada." (false).
bool CarregaListaOpcoes(const ListaOpcoes& lista, QComboBox* combo);

// The list editor behind the small button beside a drop-down: the user types a name (the drop-down's
// text is proposed); a name already in the list (case ignored) is deleted after "Confirma exclusão: ",
// any other name is added (in upper case when maiusculas). Then the drop-down is refilled, its text
// emptied, and extra (when given) added as a last choice that is not stored.
void EditaListaOpcoes(const ListaOpcoes& lista, QComboBox* combo, const QString& prompt, bool maiusculas = true,
                      const QString& extra = QString());

} // namespace tavra
