#pragma once

#include "common/opcoes.h"
#include "products/referencia.h"

#include <QList>
#include <QString>
#include <optional>

namespace tavra {

// The option list of the product groups (its table): the group drop-downs of the product register and of the
// stock windows are filled from it, and the product register edits it.
inline const QString TabelaGruposProduto = QStringLiteral("GRUPOLISTA");
inline ListaOpcoes listaGruposProduto()
{
    return ListaOpcoes(TabelaGruposProduto);
}

// The references of one product group (column E1), in order of reference. The group is compared the
// way the store compares names: letter case ignored, accents counted. No value when the register
// cannot be read (a failed read is never "no references").
std::optional<QList<Referencia>> referenciasDoGrupo(const QString& grupo);

} // namespace tavra
