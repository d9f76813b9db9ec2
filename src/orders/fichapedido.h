#pragma once

#include "common/tamanhos.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tavra {

// The order as printed: the stored order of a number written into the print's work table (IMPEDIDO),
// one row per line with its description and its pieces per size in words, the header on every row.
class FichaPedido
{
public:
    static constexpr const char* Tabela = "IMPEDIDO";
    static constexpr const char* Modelo = "PEDIDO";

    // Refills the work table with the stored order of that number (nothing for a number without rows);
    // the number of lines written, or no value when the order cannot be read or the table written.
    static std::optional<int> prepara(const QString& codigo);

    // A line's pieces per size as the print shows them ("P: 2  M: 1"), in pieces of at most
    // MaximoCaracteres characters, one printed row each; a size without a name shows its position. One
    // empty piece for a line without pieces.
    static QStringList tamanhos(const std::array<double, NumeroTamanhos>& pecas, const QStringList& nomes);
    // What one printed row of sizes holds, wide letters counted.
    static constexpr int MaximoCaracteres = 42;
};

} // namespace tavra
