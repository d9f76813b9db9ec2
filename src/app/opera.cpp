/*
 * Builds the Operacional menu on SubMenu from six entries. Each entry gives a control name, the
 * caption shown, a flag, the name of the window to open and, only for stock movements, a password
 * column.
 */
#include "app/opera.h"

namespace tavra::shell {

// A6 is the column that Senhas::modulos pairs with the ENTRADA screen, the same window this entry
// names.
OPERA::OPERA(QWidget* parent)
    : SubMenu(
          QStringLiteral("Menu - Operacional"), QStringLiteral("Command7"),
          // clang-format off
              {
                  {QStringLiteral("Option2"), QStringLiteral("01> CADASTRO DA LOJA"), false, QStringLiteral("EMPRE"), {}},
                  {QStringLiteral("Option1"), QStringLiteral("02> PESQUISA ESTOQUE"), false, QStringLiteral("CONSULTA"), {}},
                  {QStringLiteral("Option3"), QStringLiteral("03> AGENDA DE TELEFONE"), false, QStringLiteral("TELEFONE"), {}},
                  {QStringLiteral("Option4"), QStringLiteral("04> MOVIMENTAÇÃO DE ESTOQUE"), false, QStringLiteral("ENTRADA"), QStringLiteral("A6")},
                  {QStringLiteral("Option5"), QStringLiteral("05> BACKUP DE DADOS"), true, QStringLiteral("AUTO"), {}},
                  // The password editor asks for the main password itself.
                  {QStringLiteral("Option7"), QStringLiteral("06> SENHAS DE ACESSO"), true, QStringLiteral("CADSENHA"), {}},
              },
          // clang-format on
          parent)
{}

} // namespace tavra::shell
