#pragma once

#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace tavra::teste {

// One stored account: number, operation, due date (ISO), value in centavos, customer; extras set any other
// column (BX, D2, D4, D6, D7, D8, D10, VENDA, ...). Open, with a history, unless extras say otherwise.
inline void conta(const QString& codigo, const QString& d1, const QString& d3, qint64 centavos,
                  const QString& d9 = QStringLiteral("MARIA"), const QVariantMap& extras = {})
{
    QVariantMap c{{QStringLiteral("CODIGO"), codigo},
                  {QStringLiteral("D1"), d1},
                  {QStringLiteral("D2"), QStringLiteral("2024-01-10")},
                  {QStringLiteral("D3"), d3},
                  {QStringLiteral("D4"), QStringLiteral("DOC") + codigo},
                  {QStringLiteral("D5"), Money::fromCentavos(centavos).toDb()},
                  {QStringLiteral("D6"), QStringLiteral("MENSALIDADE")},
                  {QStringLiteral("D7"), QStringLiteral("BOLETO")},
                  {QStringLiteral("D9"), d9},
                  {QStringLiteral("BX"), TituloConta::Aberta}};
    for (auto it = extras.cbegin(); it != extras.cend(); ++it)
        c.insert(it.key(), it.value());
    Loja::insere(QStringLiteral("CONTAS"), c);
}

inline TituloConta guardada(const QString& codigo)
{
    return TituloConta::carrega(codigo).value_or(TituloConta());
}

} // namespace tavra::teste
