#include "contascliente.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"

namespace tavra {

bool ContasCliente::gravaTrabalho(const QList<TituloConta>& contas, const QDate& de, const QDate& ate,
                                  const QString& nome)
{
    tavra::TabelaTrabalho trabalho(QLatin1String(TabelaTrabalho),
                                   {QStringLiteral("Codigo"), QStringLiteral("DI"), QStringLiteral("DF"),
                                    QStringLiteral("TIPO"), QStringLiteral("VENC"), QStringLiteral("DOC"),
                                    QStringLiteral("VALOR"), QStringLiteral("VL"), QStringLiteral("CONTROLE"),
                                    QStringLiteral("HISTO")});
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (const TituloConta& c : contas) {
        // The value stands under "to pay" or "to receive" by the account's operation; the other is zero.
        const Money pagar = c.operacao == TituloConta::Pagar ? c.valor : Money();
        const Money receber = c.operacao == TituloConta::Receber ? c.valor : Money();
        if (!trabalho.adicionaNaOrdem({1, data(de), data(ate), nome, data(c.vencimento), c.documento, pagar.toDb(),
                                       receber.toDb(), c.codigo, c.historico}))
            return false;
    }
    return trabalho.conclui();
}

} // namespace tavra
