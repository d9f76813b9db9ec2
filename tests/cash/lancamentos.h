#pragma once

#include "testkit/loja.h"

#include <QDate>
#include <QString>

namespace tavra::teste {

// Writes one cash-book entry straight into the table, as any writer (a sale, a settlement) would: its
// number, day, direction, amount in centavos, description and document.
inline void lancamento(const QString& codigo, const QDate& dia, const QString& operacao, qint64 centavos,
                       const QString& descricao = QStringLiteral("VENDA"), const QString& documento = QString())
{
    Loja::insere(QStringLiteral("CAIXA"), {{QStringLiteral("codigo"), codigo},
                                           {QStringLiteral("A1"), dia.toString(Qt::ISODate)},
                                           {QStringLiteral("A2"), operacao},
                                           {QStringLiteral("A3"), documento},
                                           {QStringLiteral("A5"), centavos * 100},
                                           {QStringLiteral("A6"), descricao}});
}

} // namespace tavra::teste
