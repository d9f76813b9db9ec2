#pragma once

#include "common/banco.h"

#include <QTest>
#include <QVariantMap>

// Stored customers and dependants for the customer tests, written straight into the tables.
namespace tavra::teste {

// A customer row; classified "CLIENTE" unless extras say otherwise.
inline void insereCliente(const QString& codigo, const QString& nome, const QVariantMap& extras = {})
{
    QVariantMap colunas = extras;
    colunas.insert(QStringLiteral("CODIGO"), codigo);
    colunas.insert(QStringLiteral("A1"), nome);
    if (!colunas.contains(QStringLiteral("A26")))
        colunas.insert(QStringLiteral("A26"), QStringLiteral("CLIENTE"));
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO CADA (%1) VALUES (%2)")
                            .arg(colunas.keys().join(QLatin1Char(',')),
                                 QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                        colunas.values()));
}

inline void insereDependente(const QString& nome, const QString& dependente, const QString& data = QString())
{
    QVERIFY(Banco::exec(QStringLiteral("INSERT INTO DEPE (A1, NOME, DATA) VALUES (?, ?, ?)"), {nome, dependente, data}));
}

inline QVariant coluna(const QString& codigo, const QString& col)
{
    return Banco::valor(QStringLiteral("SELECT %1 FROM CADA WHERE CODIGO = ?").arg(col), {codigo});
}

} // namespace tavra::teste
