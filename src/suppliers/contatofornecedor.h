#pragma once

#include <QString>

namespace tavra {

// A contact person at a supplier: name, e-mail and birthday as dd/mm (no year is kept).
struct ContatoFornecedor
{
    QString nome;
    QString email;
    QString aniversario;

    bool operator==(const ContatoFornecedor&) const = default;
};

} // namespace tavra
