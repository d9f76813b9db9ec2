#include "cash/fechacx.h"

#include "cash/livrocaixa.h"
#include "common/formulario.h"
#include "common/mensagem.h"
#include "common/relogio.h"

namespace tavra {

FECHACX::FECHACX(QWidget* parent)
    : ValorCaixa({QStringLiteral("FECHACX"), QStringLiteral("Fecha Caixa"),
                  QStringLiteral("DIGITE O VALOR DE RETIRADA DO CAIXA  E CONFIRME"),
                  QStringLiteral("VALOR DE RETIRADA:"), 120, 5280, 2205, &LivroCaixa::fechamento},
                 parent)
{
    repropoe();
}

void FECHACX::repropoe()
{
    // Today's balance, whatever day or list the cash-book window shows. A day that closes short proposes a
    // negative withdrawal, stored as proposed; a minus the clerk types is refused as in every money field.
    auto hoje = LivroCaixa::leSaldoDoDia(Relogio::hoje());
    if (hoje)
        propoe(hoje->saldo.toString(), std::move(hoje->figura));
    else
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
}

} // namespace tavra
