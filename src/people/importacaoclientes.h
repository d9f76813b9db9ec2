#pragma once

#include "jetlinhas.h"

#include <functional>
#include <memory>

namespace tavra {

// Brings the customers of an old customer file (Cadax.Mdb, table CADA, in the layout of the register)
// into the register: every row is appended under the next free code, in the order of the names, all
// rows or none. Dependants, classifications and the source's codes and CNPJ are not brought.
class ImportacaoClientes
{
public:
    struct Importacao
    {
        bool ok = false;
        int importados = 0;
        QString erro; // why it stopped, in words for the shop owner, naming the file and its folder
    };

    // Where an import file's rows come from; erro says why when there are none to read.
    using Origem = std::function<std::unique_ptr<JetLinhas>(const QString& arquivo, QString& erro)>;

    // The import file of the data folder (its name matched without regard to case).
    static QString arquivo();

    // The store's import reads the table CADA of the file. Tests put another reader in its place (a
    // table of a real Jet file with its columns renamed); an empty one restores the table CADA.
    static void defineOrigem(Origem origem);

    // Reads the import file's rows (the table CADA of a Jet file) and imports them.
    static Importacao importaArquivo(const QString& caminho, const std::function<void(const QString&)>& aoNumerar = {});
    // Imports the rows of a source; aoNumerar gets each new code as it is given.
    static Importacao importa(JetLinhas& origem, const std::function<void(const QString&)>& aoNumerar = {});
};

} // namespace tavra
