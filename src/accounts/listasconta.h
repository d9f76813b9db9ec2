#pragma once

#include "common/opcoes.h"

#include <QString>
#include <optional>

namespace tavra {

// The two option lists the accounts screens offer and the accounts' list window edits: account types (the
// cash book's entry types, which the cash book keeps) and account histories (the accounts' own).
class ListasConta
{
public:
    static ListaOpcoes historicos();
    static ListaOpcoes tipos();

    // The list a title of the list window stands for: "CADASTRO DE TIPO" the types, "CADASTRO DE HISTÓRICOS"
    // the histories; none for any other title.
    static std::optional<ListaOpcoes> doTitulo(const QString& titulo);
};

} // namespace tavra
