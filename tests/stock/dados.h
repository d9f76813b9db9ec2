#pragma once

// Small fixtures of the stock tests: products, suppliers, customers and stored movement rows.

#include "common/banco.h"
#include "common/money.h"

#include <QMap>
#include <QWidget>
#include <QStringList>
#include <QTest>

namespace dados {

using namespace tavra;

// A control of a window by its name; a missing one ends the test run.
template <class T = QWidget>
T* c(QWidget* janela, const QString& nome)
{
    T* r = janela->findChild<T*>(nome);
    if (!r)
        qFatal("control %s not found", qPrintable(nome));
    return r;
}

inline void executa(const QString& sql, const QVariantList& v = {})
{
    if (!Banco::exec(sql, v))
        QFAIL(qPrintable(QStringLiteral("fixture failed: ") + sql));
}

inline void grade(const QMap<int, QString>& nomes)
{
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        executa(QStringLiteral("UPDATE GRADE SET A%1 = ?").arg(it.key()), {it.value()});
}

// A product that comes in the sizes given (positions 1..50).
inline void produto(const QString& gr, const QString& descricao, const QString& codigoFornecedor, const QString& custo,
                    const QList<int>& tamanhos)
{
    executa(QStringLiteral("INSERT INTO GRUPO (GR, E2, E3, E7) VALUES (?, ?, ?, ?)"),
            {gr, descricao, codigoFornecedor, Money::parse(custo).value_or(Money()).toDb()});
    for (int n = 1; n <= 50; ++n)
        executa(QStringLiteral("UPDATE GRUPO SET A%1 = ? WHERE GR = ?").arg(n),
                {tamanhos.contains(n) ? QStringLiteral("SIM") : QStringLiteral("NÃO"), gr});
}

inline void fornecedor(const QString& codigo, const QString& nome)
{
    executa(QStringLiteral("INSERT INTO CLI (a1, a2) VALUES (?, ?)"), {codigo, nome});
}

inline void pessoa(const QString& codigo, const QString& nome, const QString& classificacao)
{
    executa(QStringLiteral("INSERT INTO CADA (CODIGO, A1, A26) VALUES (?, ?, ?)"), {codigo, nome, classificacao});
}

// One stored movement row (table ENTRA or SAI) with its pieces per size; QTDA is their sum.
inline void linha(const QString& tabela, const QString& codigo, const QString& nome, const QString& referencia,
                  const QMap<int, double>& tamanhos, const QString& valor = QStringLiteral("1,00"))
{
    double qtda = 0;
    for (double q : tamanhos)
        qtda += q;
    executa(QStringLiteral("INSERT INTO %1 (CODIGO, NOME, DATA, TIPO, TOTAL, REFERENCIA, QTDA, VALOR, ET) "
                           "VALUES (?, ?, '2024-03-01', 'NF1', ?, ?, ?, ?, 'SIM')")
                .arg(tabela),
            {codigo, nome, Money::parse(valor)->toDb(), referencia, qtda, Money::parse(valor)->toDb()});
    for (int n = 1; n <= 50; ++n)
        executa(QStringLiteral("UPDATE %1 SET X%2 = ? WHERE rowid = (SELECT MAX(rowid) FROM %1)").arg(tabela).arg(n),
                {tamanhos.value(n, 0)});
}

// A row as the order screen writes it into the exits: order columns filled, no label flag.
inline void linhaPedido(const QString& codigo, const QString& cliente, const QString& referencia, const QMap<int, double>& tamanhos)
{
    linha(QStringLiteral("SAI"), codigo, cliente, referencia, tamanhos);
    executa(QStringLiteral("UPDATE SAI SET ET = NULL, B24 = 'ABERTO', NR = QTDA WHERE rowid = (SELECT MAX(rowid) FROM SAI)"));
}

inline void venda(const QString& referencia, int posicao, double quantidade)
{
    executa(QStringLiteral("INSERT INTO VENDA (CODIGO, REFERENCIA, QTDA, X%1) VALUES ('00000001', ?, ?, ?)").arg(posicao),
            {referencia, quantidade, quantidade});
}

inline int conta(const QString& tabela, const QString& codigo)
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO = ?").arg(tabela), {codigo}).toInt();
}

// Makes the database refuse the insert of a row of this reference into the table.
inline void recusaInsercao(const QString& tabela, const QString& referencia)
{
    executa(QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 WHEN NEW.REFERENCIA = '%2' "
                           "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                .arg(tabela, referencia));
}

} // namespace dados
