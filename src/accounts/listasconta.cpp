/*
 * Hands out the accounts' option lists: the histories named C8, the types borrowed from the cash
 * book, and the list a window title names.
 */
#include "listasconta.h"

#include "cash/lancamentocaixa.h"

namespace tavra {

ListaOpcoes ListasConta::historicos()
{
    return ListaOpcoes(QStringLiteral("C8"));
}

ListaOpcoes ListasConta::tipos()
{
    return LancamentoCaixa::listaTipos();
}

std::optional<ListaOpcoes> ListasConta::doTitulo(const QString& titulo)
{
    if (titulo == QLatin1String("CADASTRO DE TIPO"))
        return tipos();
    if (titulo == QStringLiteral("CADASTRO DE HISTÓRICOS"))
        return historicos();
    return std::nullopt;
}

} // namespace tavra
