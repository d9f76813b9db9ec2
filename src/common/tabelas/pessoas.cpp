#include "common/tabelas.h"

namespace tavra::tabelas {

QList<DefTabela> pessoas()
{
    DefTabela cada{QStringLiteral("CADA"), {{QStringLiteral("CODIGO"), Tipo::Texto}}, {QStringLiteral("CODIGO"), QStringLiteral("A1")}, {}};
    cada.colunas += serie(QStringLiteral("A"), 1, 40, Tipo::Texto);
    cada.colunas += serie(QStringLiteral("D"), 1, 18, Tipo::Texto);
    cada.colunas += {{QStringLiteral("NOME"), Tipo::Texto}};

    return {cada, listaOpcoes(QStringLiteral("C3"), {QStringLiteral("CLIENTE"), QStringLiteral("FORNECEDOR"), QStringLiteral("REPRESENTANTE")})};
}

} // namespace tavra::tabelas
