#pragma once

#include "testkit/loja.h"

#include <QDate>
#include <QVariant>

namespace tavra::teste {

// An account of CONTAS: operation, state, issue and due day, document and value in centavos; the rest in
// `extras` (D6 history, D7 type, D8 salesperson, D9 customer, PG, VP ...). A day given as text is stored as
// it is (an unreadable one).
inline void conta(const QString& codigo, const QString& d1, const QString& bx, const QVariant& d2, const QVariant& d3,
                  const QString& d4, const QVariant& centavos, const QVariantMap& extras = {})
{
    const auto dia = [](const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? QVariant(v.toDate().toString(Qt::ISODate)) : v;
    };
    QVariantMap c{
        {QStringLiteral("CODIGO"), codigo},
        {QStringLiteral("D1"), d1},
        {QStringLiteral("BX"), bx},
        {QStringLiteral("D2"), dia(d2)},
        {QStringLiteral("D3"), dia(d3)},
        {QStringLiteral("D4"), d4},
        {QStringLiteral("D5"), centavos.typeId() == QMetaType::Int ? QVariant(centavos.toInt() * 100LL) : centavos}};
    for (auto it = extras.begin(); it != extras.end(); ++it)
        c.insert(it.key(), it.key() == QStringLiteral("PG") ? dia(it.value()) : it.value());
    Loja::insere(QStringLiteral("CONTAS"), c);
}

// One sale of one item or more: number, day, salesperson, payment form and total in centavos.
inline void venda(const QString& numero, const QDate& dia, const QString& vendedor, const QString& forma, int centavos,
                  int itens = 1)
{
    for (int i = 0; i < itens; ++i)
        Loja::insere(QStringLiteral("VENDA"), {{QStringLiteral("CODIGO"), numero},
                                               {QStringLiteral("DATA"), dia.toString(Qt::ISODate)},
                                               {QStringLiteral("NOME"), QStringLiteral("Consumidor final")},
                                               {QStringLiteral("VENDEDOR"), vendedor},
                                               {QStringLiteral("PAGAMENTO"), forma},
                                               {QStringLiteral("VALOR"), centavos * 100LL},
                                               {QStringLiteral("QTDA"), 1}});
}

} // namespace tavra::teste
