/*
 * Builds the cash-opening screen as a ValorCaixa, giving it its window name, title, prompt,
 * caption and numbers, and passing LivroCaixa::abertura.
 */
#include "cash/abrecx.h"

#include "cash/livrocaixa.h"

namespace tavra {

ABRECX::ABRECX(QWidget* parent)
    : ValorCaixa({QStringLiteral("ABRECX"), QStringLiteral("Abre Caixa"),
                  QStringLiteral("DIGITE O VALOR DE ABERTURA DO CAIXA  E CONFIRME"),
                  QStringLiteral("VALOR DE ABERTURA:"), 0, 5265, 1920, &LivroCaixa::abertura},
                 parent)
{}

} // namespace tavra
