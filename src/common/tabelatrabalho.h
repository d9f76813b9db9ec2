#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace tavra {

// A table emptied and refilled whole (a report's work table, right before the report; a one-row setting):
// all rows or none, in one transaction begun by the constructor, so none may be open then. Until conclui()
// the table keeps what it held.
class TabelaTrabalho
{
public:
    explicit TabelaTrabalho(const QString& tabela);
    // A table whose rows all fill the same columns, in this order: adicionaNaOrdem binds each row's values
    // by place, the quickest way to store many rows.
    TabelaTrabalho(const QString& tabela, const QStringList& colunas);
    ~TabelaTrabalho();
    TabelaTrabalho(const TabelaTrabalho&) = delete;
    TabelaTrabalho& operator=(const TabelaTrabalho&) = delete;

    // Adds one row (column name -> value); false on failure.
    bool adiciona(const QVariantMap& linha);
    // Adds one row of values in the order of the columns given to the constructor; false on failure.
    bool adicionaNaOrdem(const QVariantList& valores);
    // Adds every row a SELECT gives, its columns in the order of the columns given to the constructor (one
    // INSERT ... SELECT: the rows never leave the database); false on failure.
    bool adicionaDaConsulta(const QString& select, const QVariantList& valores);
    // Stores everything added; false (and the table as it was before) on failure.
    bool conclui();
    int linhas() const { return m_linhas; }

private:
    QString m_tabela;
    bool m_ok = false;
    int m_linhas = 0;
    struct Dados;
    Dados* m_d = nullptr;
};

} // namespace tavra
