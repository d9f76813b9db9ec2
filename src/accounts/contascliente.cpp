/*
 * Refills the work table that the per-customer print reads. Inside one transaction it empties the
 * table, then inserts one row per account carrying the period, the name, the due date, the
 * document, the control code, the history and the value. Any failed step returns false without
 * confirming.
 */
#include "contascliente.h"

#include "common/banco.h"

namespace tavra {

bool ContasCliente::gravaTrabalho(const QList<TituloConta>& contas, const QDate& de, const QDate& ate,
                                  const QString& nome)
{
    const QString tabela = QLatin1String(TabelaTrabalho);
    Transacao t;
    // Emptying first means the print sees only these accounts. An empty list leaves the table
    // empty once confirmed.
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM %1").arg(Banco::identificador(tabela))))
        return false;
    // An invalid date is written as a null text instead of a dd/MM/yyyy date.
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (const TituloConta& c : contas) {
        // The value stands under "to pay" or "to receive" by the account's operation; the other is zero.
        const Money pagar = c.operacao == TituloConta::Pagar ? c.valor : Money();
        const Money receber = c.operacao == TituloConta::Receber ? c.valor : Money();
        if (!Banco::insere(tabela, {{QStringLiteral("Codigo"), 1},
                                    {QStringLiteral("DI"), data(de)},
                                    {QStringLiteral("DF"), data(ate)},
                                    {QStringLiteral("TIPO"), nome},
                                    {QStringLiteral("VENC"), data(c.vencimento)},
                                    {QStringLiteral("DOC"), c.documento},
                                    {QStringLiteral("VALOR"), pagar.toDb()},
                                    {QStringLiteral("VL"), receber.toDb()},
                                    {QStringLiteral("CONTROLE"), c.codigo},
                                    {QStringLiteral("HISTO"), c.historico}}))
            return false;
    }
    // The result is the confirmation's, reached only after every row was inserted.
    return t.confirma();
}

} // namespace tavra
