#pragma once

#include <QIcon>

namespace tavra::produtos {

// The pictures of the picture buttons of this subsystem's screens.
enum class Icone { Grava, Novo, Exclui, Relatorios, Volta, Primeiro, Anterior, Proximo, Ultimo, Lista, Busca, Foto };
QIcon icone(Icone qual);

} // namespace tavra::produtos
