/*
 * Reads the store's menu choice, tells the user when it cannot be read, and opens the chosen menu
 * window or, failing that, this start-up window.
 */
#include "app/veri.h"

#include "app/leiaute.h"
#include "app/programa.h"
#include "common/janelas.h"
#include "common/mensagem.h"

namespace tavra::shell {

VERI::VERI(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(320, 240);
}

std::optional<QString> VERI::menuEscolhido()
{
    const std::optional<QString> menu = Leiaute::menu();
    if (!menu)
        Mensagem::erro(QStringLiteral("Não foi possível ler a escolha do menu da loja."));
    return menu;
}

QWidget* VERI::inicia()
{
    const std::optional<QString> menu = menuEscolhido();
    if (!menu)
        return nullptr;
    // The caption of the menu names the support address from the very first start.
    preparaSite();
    if (!menu->isEmpty()) {
        if (QWidget* w = Janelas::abre(*menu))
            return w;
    }
    // An empty choice, or a chosen menu window that did not open, falls back to the start-up
    // window.
    return Janelas::abre(QStringLiteral("VERI"));
}

} // namespace tavra::shell
