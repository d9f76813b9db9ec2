#pragma once

#include "common/money.h"

#include <QString>
#include <optional>

namespace tavra {

// What the counter reads of a product reference to sell it: its description, photo and the two prices.
struct ProdutoVenda
{
    QString referencia;
    QString descricao;
    QString foto;
    std::optional<Money> aVista; // E9, none when the register has no cash price
    std::optional<Money> aPrazo; // E11, none when it has no instalment price

    enum class Estado { Encontrado, NaoEncontrado, Falhou };
    struct Consulta;

    // The reference stored under exactly this key. A read that fails says so; it is never "not there".
    static Consulta carrega(const QString& referencia);
};

struct ProdutoVenda::Consulta
{
    Estado estado = Estado::Falhou;
    std::optional<ProdutoVenda> produto; // only when found
};

} // namespace tavra
