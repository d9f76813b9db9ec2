#pragma once

#include "common/banco.h"
#include "common/money.h"
#include "testkit/loja.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// The stock query tests' shorthands over the shared store builder: references, size names and movement
// rows as these tests write them.

namespace tavra::teste {

// One movement row: the table (ENTRA, VENDA or SAI), the reference, quantities per size position and
// the line quantity (when not given, the sum of the sizes).
struct Movimento
{
    QString tabela;
    QString referencia;
    QMap<int, QVariant> tamanhos;
    QVariant qtda = {};
};

inline void grava(const Movimento& m)
{
    QVariantMap extras;
    if (m.qtda.isValid())
        extras.insert(QStringLiteral("QTDA"), m.qtda);
    if (m.tabela == QLatin1String("SAI")) {
        // A customer order: it is an exit line that also carries the order's own columns.
        extras.insert(QStringLiteral("NR"), QStringLiteral("REPRESENTANTE"));
        extras.insert(QStringLiteral("B1"), QStringLiteral("PENDENTE"));
    }
    Loja().movimento(m.tabela, QStringLiteral("00000001"), m.referencia, m.tamanhos, extras);
}

inline void entrada(const QString& ref, const QMap<int, QVariant>& t, const QVariant& qtda = {})
{
    grava({QStringLiteral("ENTRA"), ref, t, qtda});
}

inline void venda(const QString& ref, const QMap<int, QVariant>& t, const QVariant& qtda = {})
{
    grava({QStringLiteral("VENDA"), ref, t, qtda});
}

inline void saida(const QString& ref, const QMap<int, QVariant>& t, const QVariant& qtda = {})
{
    grava({QStringLiteral("SAI"), ref, t, qtda});
}

// A product reference. tamanhos: the size positions it comes in ("SIM"); the others stay "NÃO".
inline void referencia(const QString& gr, const QString& descricao, const QString& grupo = QString(),
                       const QList<int>& tamanhos = {}, const QVariant& custo = QVariant(),
                       const QVariant& minimo = QVariant(), const QString& fornecedor = QString())
{
    Loja().referencia(gr, descricao, tamanhos,
                      // clang-format off
                      {{QStringLiteral("E2"), descricao.isNull() ? QVariant() : QVariant(descricao)},
                       {QStringLiteral("E1"), grupo},
                       {QStringLiteral("E3"), fornecedor},
                       {QStringLiteral("E7"), custo},
                       {QStringLiteral("E5"), minimo}});
}
// clang-format on

// Names the size positions 1..n of the grid "T1".."Tn" (position 2 is "P", 3 "M", 4 "G").
inline void grade(int n = 50)
{
    Loja().gradePadrao(n);
}

} // namespace tavra::teste
