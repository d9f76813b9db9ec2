#pragma once

#include "common/money.h"
#include "testkit/loja.h"

#include <QString>

namespace tavra::teste {

// A recorded sale as the counter leaves it in the sale items table: each item row repeats the sale's number,
// date, customer, salesperson, payment form and closing total.
struct VendaTeste
{
    QString numero;
    QString dataIso;
    QString cliente;
    QString vendedor;
    QString pagamento;
    Money total;

    // One item: `quantidade` pieces of the reference in size position `posicao`, sold at `unitario`.
    const VendaTeste& item(const QString& referencia, int posicao, double quantidade, const QString& descricao,
                           const QString& tamanho, Money unitario) const
    {
        Loja().movimento(
            QStringLiteral("VENDA"), numero, referencia, {{posicao, quantidade}},
            {{QStringLiteral("NOME"), cliente},
             {QStringLiteral("DATA"), dataIso},
             {QStringLiteral("VENDEDOR"), vendedor},
             {QStringLiteral("PAGAMENTO"), pagamento},
             {QStringLiteral("VALOR"), total.toDb()},
             {QStringLiteral("V1"),
              QStringLiteral(">%1%2-%3").arg(referencia).arg(posicao, 2, 10, QLatin1Char('0')).arg(descricao)},
             {QStringLiteral("V2"), tamanho},
             {QStringLiteral("V3"), unitario.toDb()},
             {QStringLiteral("V4"), unitario.times(quantidade).toDb()}});
        return *this;
    }
};

inline Money reais(qint64 centavos)
{
    return Money::fromCentavos(centavos);
}

} // namespace tavra::teste
