#pragma once

#include "common/banco.h"
#include "common/money.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// Small store fixtures for the stock tests: references, size names and movement rows.
namespace tavra::teste
{

// One movement row: the table (ENTRA, VENDA or SAI), the reference, quantities per size position and
// the line quantity (when not given, the sum of the sizes).
struct Movimento {
    QString tabela;
    QString referencia;
    QMap<int, QVariant> tamanhos;
    QVariant qtda = {};
};

inline void grava(const Movimento& m)
{
    QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("QTDA")};
    QVariantList valores{QStringLiteral("00000001"), m.referencia};
    double soma = 0;
    for (auto it = m.tamanhos.cbegin(); it != m.tamanhos.cend(); ++it)
        soma += it.value().toDouble();
    valores << (m.qtda.isValid() ? m.qtda : QVariant(soma));
    for (int i = 1; i <= 50; ++i) {
        colunas << QStringLiteral("X%1").arg(i);
        valores << (m.tamanhos.contains(i) ? m.tamanhos.value(i) : QVariant(0.0));
    }
    if (m.tabela == QLatin1String("SAI")) {
        // A customer order: it is an exit line that also carries the order's own columns.
        colunas << QStringLiteral("NR") << QStringLiteral("B1");
        valores << QStringLiteral("REPRESENTANTE") << QStringLiteral("PENDENTE");
    }
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const bool ok =
        Banco::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(m.tabela, colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                    valores);
    if (!ok) qFatal("fixture row not stored");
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
    QStringList colunas{QStringLiteral("GR"), QStringLiteral("E2"), QStringLiteral("E1"),
                        QStringLiteral("E3"), QStringLiteral("E7"), QStringLiteral("E5"),
                        QStringLiteral("E9"), QStringLiteral("E11")};
    QVariantList valores{gr,
                         descricao.isNull() ? QVariant() : QVariant(descricao),
                         grupo,
                         fornecedor,
                         custo,
                         minimo,
                         Money::fromCentavos(1990).toDb(),
                         Money::fromCentavos(2290).toDb()};
    for (int i = 1; i <= 50; ++i) {
        colunas << QStringLiteral("A%1").arg(i);
        valores << (tamanhos.contains(i) ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    }
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral("?");
    const bool ok = Banco::exec(QStringLiteral("INSERT INTO GRUPO (%1) VALUES (%2)")
                                    .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                                valores);
    if (!ok) qFatal("fixture row not stored");
}

// Names the size positions 1..n of the grid "T1".."Tn" (position 2 is "P", 3 "M", 4 "G").
inline void grade(int n = 50)
{
    QStringList sets;
    QVariantList valores;
    for (int i = 1; i <= n; ++i) {
        sets << QStringLiteral("A%1 = ?").arg(i);
        valores << (i == 2   ? QStringLiteral("P")
                    : i == 3 ? QStringLiteral("M")
                    : i == 4 ? QStringLiteral("G")
                             : QStringLiteral("T%1").arg(i));
    }
    Banco::exec(QStringLiteral("UPDATE GRADE SET %1").arg(sets.join(QLatin1Char(','))), valores);
}

} // namespace tavra::teste
