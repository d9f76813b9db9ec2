/*
 * Builds the Financeiro menu on SubMenu from six entries. Each entry gives a control name, a
 * caption, a flag, the window to open and an optional password column.
 */
#include "app/opera2.h"

namespace tavra::shell {

// The first four entries carry no password column. Contas carries A7, the column Senhas::modulos
// gives to that screen, and BUSVENDA carries A3.
OPERA2::OPERA2(QWidget* parent)
    : SubMenu(QStringLiteral("Menu - Financeiro"), QStringLiteral("Command1"),
              // clang-format off
              {
                  {QStringLiteral("Option4"), QStringLiteral("01> CAIXA"), false, QStringLiteral("CAIXA"), {}},
                  {QStringLiteral("Option11"), QStringLiteral("02> DUPLICATA"), false, QStringLiteral("DUPLI"), {}},
                  {QStringLiteral("Option2"), QStringLiteral("03> NOTA PROMISSÓRIA"), false, QStringLiteral("NP"), {}},
                  {QStringLiteral("Option3"), QStringLiteral("04> RECIBO AVULSO"), true, QStringLiteral("RECIBO"), {}},
                  {QStringLiteral("Option1"), QStringLiteral("05> CONTAS"), true, QStringLiteral("Contas"), QStringLiteral("A7")},
                  {QStringLiteral("Option5"), QStringLiteral("06> BUSCA VENDAS"), true, QStringLiteral("BUSVENDA"), QStringLiteral("A3")},
              },
              // clang-format on
              parent)
{}

} // namespace tavra::shell
