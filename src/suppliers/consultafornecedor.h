#pragma once

#include <QStringList>
#include <optional>

namespace tavra {

// What other parts of the store read of the supplier register.
class ConsultaFornecedor
{
public:
    // The names of every supplier, in the store's name order; no value when the register cannot be read.
    static std::optional<QStringList> nomes();
};

} // namespace tavra
