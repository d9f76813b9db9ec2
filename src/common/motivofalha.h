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
    // A cause that is the whole of the message: the operation may have been done all the same (a print the
    // printer may have put out), so the message says it in place of "Operação não realizada.".
    static void anotaNoLugar(const QString& texto);
    // noLugar, when given, says whether the cause taken was noted so.
    static QString toma(bool* noLugar = nullptr);
    static void esquece();
};

} // namespace tavra
