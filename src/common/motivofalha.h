#pragma once

#include <QString>

namespace tavra {

// The cause of the failure being told, in the shop owner's words with what to do: noted where the failure
// happened, from what the system or SQLite answered that very write (its errno, its result code), never guessed
// afterwards from how the folder looks. The message that tells the failure ("Operação não realizada.", Mensagem)
// takes it; so does any other message shown first, so a cause never reaches the message of a later failure.
// Each failure replaces what an earlier one noted, and a failure whose cause the store has no words for leaves
// none; an output or a save that begins forgets what was left.
class MotivoFalha
{
public:
    static void anota(const QString& texto);
    static QString toma();
    static void esquece();
};

} // namespace tavra
