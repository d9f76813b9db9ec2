#pragma once

#include <QStringList>

namespace tavra {

// What other parts of the store read of the supplier register.
class ConsultaFornecedor
{
public:
    // The names of every supplier, in the store's name order.
    static QStringList nomes();
};

} // namespace tavra
