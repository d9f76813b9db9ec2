#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The two option lists of the accounts: account (and cash) types in C7 and account histories in C8. An
// item is kept as typed, without the blanks around it; an item that differs from a stored one only in
// letter case is the same item.
class ListasConta
{
public:
    enum class Resultado { Feita, JaExiste, NaoExiste, Falhou };

    // The list a title of the list window stands for: "CADASTRO DE TIPO" C7, "CADASTRO DE HISTÓRICOS" C8;
    // empty for any other title.
    static QString tabelaDoTitulo(const QString& titulo);

    // The items in the store's alphabetical order; no value when the list cannot be read.
    static std::optional<QStringList> itens(const QString& tabela);
    // Adds the item (trimmed) unless it is there already.
    static Resultado inclui(const QString& tabela, const QString& item);
    // Deletes the stored item equal to this text (trimmed, letter case aside).
    static Resultado apaga(const QString& tabela, const QString& item);
};

} // namespace tavra
