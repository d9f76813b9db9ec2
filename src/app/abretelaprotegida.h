#pragma once

#include <QString>

namespace tavra::shell {

// The module-password guard run by every menu entry of a protected screen: with no password set the
// screen opens at once (hourglass while it loads); with one set the password window asks for it first;
// with no passwords row, or a password column never filled (Null), nothing opens.
void AbreTelaProtegida(const QString& coluna, const QString& tela);

// Opens a protected screen once its password is known to be right (or not needed).
void abreTelaLiberada(const QString& tela, bool ampulheta);

} // namespace tavra::shell
