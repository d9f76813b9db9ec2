#include "common/tabelas.h"

namespace tavra::tabelas {

QList<DefTabela> fornecedores()
{
    DefTabela cli{QStringLiteral("CLI"), colunas({QStringLiteral("a1"), QStringLiteral("a2")}, Tipo::Texto), {QStringLiteral("a1"), QStringLiteral("a2")}, {}};
    return {cli};
}

} // namespace tavra::tabelas
