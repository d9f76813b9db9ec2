#pragma once

#include <QString>

namespace tavra {

// The report templates of the data folder: those shipped with the program copied there, a template a store
// adjusted kept as it is, and the file a template name runs.
class ModelosInstalados
{
public:
    // Copies every template shipped with the program that the data folder's templates/ lacks (a
    // template a store adjusted is kept). ImprimeRelatorio calls it itself; false when a copy fails.
    static bool instalaModelos();
    // The data folder's templates/ folder.
    static QString pastaModelos();
    // The file a template name runs (installing the shipped templates first); empty when none.
    static QString caminhoModelo(const QString& modelo);
};

} // namespace tavra
