#pragma once

#include <QStringList>

namespace tavra {

// What other parts of the store read of the customer register.
class ConsultaPessoa
{
public:
    // The names of the people classified as suppliers ("FORNECEDOR"), in the store's name order.
    static QStringList nomesFornecedores();
};

} // namespace tavra
