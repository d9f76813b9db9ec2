/*
 * Builds the Cadastros menu on SubMenu from five entries. Each entry gives a control name, a
 * caption, a flag, the window to open and, where it has one, a password column.
 */
#include "app/opera1.h"

namespace tavra::shell {

// The columns given here are A4, A19 and A2. Senhas::modulos pairs them with GRADE, PRODUTO and
// Cadastro; suppliers and staff carry none.
opera1::opera1(QWidget* parent)
    : SubMenu(QStringLiteral("Menu - Cadastros"), QStringLiteral("Command1"),
              // clang-format off
              {
                  {QStringLiteral("Option6"), QStringLiteral("01> CADASTRO DA GRADE"), false, QStringLiteral("GRADE"), QStringLiteral("A4")},
                  {QStringLiteral("Option1"), QStringLiteral("02> CADASTRO DE PRODUTOS"), false, QStringLiteral("PRODUTO"), QStringLiteral("A19")},
                  {QStringLiteral("Option2"), QStringLiteral("03> CADASTRO DE CLIENTES"), false, QStringLiteral("Cadastro"), QStringLiteral("A2")},
                  {QStringLiteral("Option3"), QStringLiteral("04> CADASTRO DE FORNECEDORES"), true, QStringLiteral("FORNE"), {}},
                  {QStringLiteral("Option4"), QStringLiteral("05> CADASTRO DE FUNCIONÁRIOS"), true, QStringLiteral("SALACAD"), {}},
              },
              // clang-format on
              parent)
{}

} // namespace tavra::shell
