#include "recibopagamento.h"

namespace tavra {

QStringList ReciboPagamento::linhas() const
{
    const QString duplo(46, QLatin1Char('='));
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QStringList r{QStringLiteral("  "), QStringLiteral("  "), duplo};
    if (!loja.trimmed().isEmpty())
        r << QStringLiteral("  ") + loja;
    r << duplo << QStringLiteral("  RECIBO - COMPROVANTE DE PAGAMENTO") << duplo
      << QStringLiteral("  CONTROLE....") + controle + QStringLiteral("  DATA: ") + data(emissao) << duplo
      << QStringLiteral("  CLIENTE.....") + cliente << QStringLiteral("  NR.DOC......") + documento
      << QStringLiteral("  VENCIMENTO..") + data(vencimento) << QStringLiteral("  DT.PGTO.....") + data(pagamento)
      << QStringLiteral("  VLR.PARC....") + valor.toString() + QStringLiteral("(+)")
      << QStringLiteral("  VLR.JUROS...") + juros.toString() + QStringLiteral("(-)") << duplo
      << QStringLiteral("  VLR.A PAGAR.") + (valor + juros).toString() + QStringLiteral("(=)") << duplo
      << QStringLiteral("  VLR.PAGO....") + pago.toString() << QStringLiteral("  ") + QString(53, QLatin1Char('-'));
    for (int i = 0; i < 5; ++i)
        r << QString();
    r << QStringLiteral("  ") + QString(38, QLatin1Char('-')) << QStringLiteral("  ASS.RESPONSAVEL E CARIMBO")
      << QString();
    for (int i = 0; i < 12; ++i)
        r << QStringLiteral(" ");
    return r;
}

} // namespace tavra
