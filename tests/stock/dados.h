#pragma once

// The stock tests' own shorthands over the shared store builder: products, suppliers, people and stored
// movement rows as these tests write them, and the few checks only they need.

#include "common/banco.h"
#include "common/money.h"
#include "testkit/ambiente.h"
#include "testkit/contagem.h"
#include "testkit/loja.h"

#include <QLineEdit>
#include <QMap>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QWidget>

namespace dados {

using namespace tavra;

// A control of a window by its name; a missing one ends the test run.
template <class T = QWidget> T* c(const QWidget* janela, const QString& nome)
{
    return teste::acha<T>(janela, nome);
}

// A cell of the adjustment window's grid overtyped as the clerk does it: opened, emptied, the new quantity typed,
// Enter.
inline void corrigeCelula(QTableView* g, const QModelIndex& item, const QString& digitado)
{
    g->setCurrentIndex(item);
    g->edit(item);
    teste::processa();
    // The editor on the screen: one put away by an earlier Enter may still wait for its deletion.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->findChildren<QLineEdit*>(QStringLiteral("editorQuantidade")))
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, digitado);
    QTest::keyClick(editor, Qt::Key_Return);
    teste::processa();
}

inline void executa(const QString& sql, const QVariantList& v = {})
{
    if (!teste::gravaNaLoja(sql, v))
        QFAIL(qPrintable(QStringLiteral("fixture failed: ") + sql));
}

inline void grade(const QMap<int, QString>& nomes)
{
    teste::Loja().grade(nomes);
}

// A product that comes in the sizes given (positions 1..NumeroTamanhos).
inline void produto(const QString& gr, const QString& descricao, const QString& codigoFornecedor, const QString& custo,
                    const QList<int>& tamanhos)
{
    teste::Loja().referencia(gr, descricao, tamanhos,
                             {{QStringLiteral("E3"), codigoFornecedor},
                              {QStringLiteral("E7"), Money::parse(custo).value_or(Money()).toDb()}});
}

inline void fornecedor(const QString& codigo, const QString& nome)
{
    teste::Loja().fornecedor(codigo, nome);
}

inline void pessoa(const QString& codigo, const QString& nome, const QString& classificacao)
{
    teste::Loja().cliente(codigo, nome, {{QStringLiteral("A26"), classificacao}});
}

inline QMap<int, QVariant> pecas(const QMap<int, double>& tamanhos)
{
    QMap<int, QVariant> r;
    for (auto it = tamanhos.cbegin(); it != tamanhos.cend(); ++it)
        r.insert(it.key(), it.value());
    return r;
}

// One stored movement row (table ENTRA or SAI) with its pieces per size; QTDA is their sum. `extras` sets
// or replaces other columns.
inline void linha(const QString& tabela, const QString& codigo, const QString& nome, const QString& referencia,
                  const QMap<int, double>& tamanhos, const QString& valor = QStringLiteral("1,00"),
                  const QVariantMap& extras = {})
{
    const QVariant v = Money::parse(valor)->toDb();
    // clang-format off
    QVariantMap c{{QStringLiteral("NOME"), nome},
                  {QStringLiteral("DATA"), QStringLiteral("2024-03-01")},
                  {QStringLiteral("TIPO"), QStringLiteral("NF1")},
                  {QStringLiteral("TOTAL"), v},
                  {QStringLiteral("VALOR"), v},
                  {QStringLiteral("ET"), QStringLiteral("SIM")}};
    c.insert(extras);
    // clang-format on
    teste::Loja().movimento(tabela, codigo, referencia, pecas(tamanhos), c);
}

// A row as the order screen writes it into the exits: order columns filled, no label flag.
inline void linhaPedido(const QString& codigo, const QString& cliente, const QString& referencia,
                        const QMap<int, double>& tamanhos)
{
    double qtda = 0;
    for (double q : tamanhos)
        qtda += q;
    linha(QStringLiteral("SAI"), codigo, cliente, referencia, tamanhos, QStringLiteral("1,00"),
          {{QStringLiteral("ET"), QVariant()},
           {QStringLiteral("B24"), QStringLiteral("ABERTO")},
           {QStringLiteral("NR"), qtda}});
}

inline void venda(const QString& referencia, int posicao, double quantidade)
{
    teste::Loja().movimento(QStringLiteral("VENDA"), QStringLiteral("00000001"), referencia, {{posicao, quantidade}});
}

// Makes the database refuse the insert of a row of this reference into the table.
inline void recusaInsercao(const QString& tabela, const QString& referencia)
{
    executa(QStringLiteral("CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 WHEN NEW.REFERENCIA = '%2' "
                           "BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                .arg(tabela, referencia));
}

} // namespace dados
