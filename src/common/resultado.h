#pragma once

namespace tavra {

// What a save or a delete of the rules did, said the same way in every subsystem. Anything but Feito
// changed nothing: the rules undo their transaction before they answer.
enum class [[nodiscard]] Resultado{
    Feito,               // stored or deleted as asked
    NaoEncontrado,       // nothing is stored under that key (any more)
    AlteradoEmOutraTela, // the rows loaded were changed meanwhile by another screen or terminal
    ExcluidoEmOutraTela, // the rows loaded were deleted meanwhile by another screen or terminal
    Ocupado,             // the key, number or name belongs to another stored record
    SemChaveLivre,       // no key is left to give
    Recusado,            // what was asked cannot be stored; the caller's message says why
    Falhou,              // the database refused or could not be read
};

} // namespace tavra
