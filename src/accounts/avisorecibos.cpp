/*
 * A bold red, word-wrapped label placed in twips that shows ReciboPagamento's notice of pending
 * receipts and lists each one in its tooltip.
 */
#include "accounts/avisorecibos.h"

#include "accounts/recibopagamento.h"
#include "common/formulario.h"

namespace tavra {

AvisoRecibos::AvisoRecibos(QWidget* pai, int esquerda, int topo, int largura) : QLabel(pai)
{
    setObjectName(QStringLiteral("RecibosPendentes"));
    setGeometry(twips(esquerda), twips(topo), twips(largura), twips(420));
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::red);
    setPalette(p);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // Filled at once, so the notice is current from the moment it appears.
    atualiza();
}

void AvisoRecibos::atualiza()
{
    const std::optional<QStringList> pendentes = ReciboPagamento::pendentes();
    // A list that could not be read is passed as empty, and the tooltip is then cleared.
    setText(ReciboPagamento::avisoPendentes(pendentes.value_or(QStringList())));
    setToolTip(pendentes ? pendentes->join(QLatin1Char('\n')) : QString());
}

} // namespace tavra
