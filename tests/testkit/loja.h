#pragma once

#include "common/banco.h"
#include "common/formulario.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

namespace tavra::teste {

// Builds the small store a test needs, one call a record: size names, references, suppliers, customers,
// dependants and stock rows (entries, exits and orders, sale items). Columns not named keep the table's
// defaults; `extras` sets any other column. A row the database refuses ends the test run at once.
class Loja
{
public:
    // Names size positions: {{2, "P"}, {3, "M"}}.
    Loja& grade(const QMap<int, QString>& nomes);
    // Names positions 1..n "T1".."Tn", with 2 "P", 3 "M" and 4 "G".
    Loja& gradePadrao(int n = 50);
    // A reference that comes in the sizes given ("SIM"; the others "NÃO"); cash price 19,90 and
    // instalment price 22,90 unless extras say otherwise (E1 group, E3 supplier code, E7 cost, ...).
    Loja& referencia(const QString& gr, const QString& descricao, const QList<int>& tamanhos = {},
                     const QVariantMap& extras = {});
    Loja& fornecedor(const QString& codigo, const QString& nome, const QVariantMap& extras = {});
    // A row of the customer register, classified "CLIENTE" unless extras say otherwise (A26).
    Loja& cliente(const QString& codigo, const QString& nome, const QVariantMap& extras = {});
    Loja& dependente(const QString& cliente, const QString& nome, const QString& dataIso = QString());
    // One stock row of ENTRA (entries), SAI (exits and orders) or VENDA (sale items) with its pieces per
    // size position; QTDA is their sum unless extras give it.
    Loja& movimento(const QString& tabela, const QString& codigo, const QString& referencia,
                    const QMap<int, QVariant>& tamanhos, const QVariantMap& extras = {});

    // A row of any table, for what has no call of its own.
    static void insere(const QString& tabela, const QVariantMap& colunas);
};

// Rows of a save's tables (stock lines, postings, sales, accounts, the cash book) as an earlier save or another
// terminal stored them: the statement, or the row, inside a transaction of its own (or of the test's, when one
// is open), as the store takes those rows only inside a save. False when it was not stored.
[[nodiscard]] bool gravaNaLoja(const QString& sql, const QVariantList& valores = {});
[[nodiscard]] bool insereNaLoja(const QString& tabela, const Banco::Colunas& colunas);

// The rows a query returns, in its order, each as its columns joined by "|": what a test compares with the rows
// it expects. Null reads as `nulo` (empty, as a screen shows it, unless the test must tell it from empty text).
// A query that does not run gives one row naming it and why, never what an empty table gives.
QStringList linhasDe(const QString& sql, const QVariantList& valores = {}, const QString& nulo = QString());

// Every column of the rows a query returns, as "NAME=value/kind" ("NAME=NULL" for nothing): what a test
// compares before and after a save to see that no stored value changed its text or its kind.
QStringList colunasComTipo(const QString& sql);

// The first page (the root) of every index of a table whose definition names the column: where a search or a
// save by that column starts reading.
QList<qint64> paginasDeIndice(const QString& tabela, const QString& coluna);
// Closes the store and overwrites those pages of its file with garbage, as a failing disk would; returns the
// file's bytes as they are then.
QByteArray danificaLoja(const QList<qint64>& paginas);
// Closes the store and copies the first leaf page of the index of that table's column over the second, as a
// disk that wrote a page in the wrong place would: both pages whole, every page reads as an index page, and the
// rows of the second are missing from the index. Returns the file's bytes as they are then.
QByteArray copiaPaginaDeIndice(const QString& tabela, const QString& coluna);
// The bytes of a file (empty when it cannot be read).
QByteArray conteudo(const QString& arquivo);
// The POSIX locks this process holds on a file, as the kernel lists them in /proc/locks (-1: not to be read).
int travasNoArquivo(const QString& arquivo);

// The control of that name; a missing one ends the test run at once, naming it.
template <class T = QWidget> T* acha(const QWidget* janela, const QString& nome)
{
    T* r = controle<T>(janela, nome);
    if (!r)
        qFatal("control %s not found in %s", qPrintable(nome), qPrintable(janela->objectName()));
    return r;
}

// The text of the control of that name, as the window stores it (textoDe); a missing control ends the test run.
QString texto(const QWidget* janela, const QString& nome);
// The name of the control that has the focus now; empty when none has.
QString focado();

} // namespace tavra::teste
