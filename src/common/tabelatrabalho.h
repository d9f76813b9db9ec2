#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace tavra {

// A table emptied and refilled whole (a report's work table, right before the report; a one-row setting):
// all rows or none, in one transaction begun by the constructor, so none may be open then. Until conclui()
// the table keeps what it held.
//
// A report's work table belongs to this copy of the program (Conexao): the rows go to a table of the same
// name and columns that only this connection sees, standing in front of the stored one, so another copy
// that fills the same report for another selection meanwhile (while this one asks "Deseja visualizar a
// impressão?") never changes what this one prints. A table the copies share on purpose (a setting, a batch
// of labels waiting to be printed) is Compartilhada: the stored table itself.
class TabelaTrabalho
{
public:
    enum class Alcance { Conexao, Compartilhada };

    explicit TabelaTrabalho(const QString& tabela, Alcance alcance = Alcance::Conexao);
    // A table whose rows all fill the same columns, in this order: adicionaNaOrdem binds each row's values
    // by place, the quickest way to store many rows.
    TabelaTrabalho(const QString& tabela, const QStringList& colunas, Alcance alcance = Alcance::Conexao);

    // Makes this connection's own table of that name (once per connection), for a work table filled by
    // a statement of its own; false when it cannot be made.
    static bool daConexao(const QString& tabela);
    ~TabelaTrabalho();
    TabelaTrabalho(const TabelaTrabalho&) = delete;
    TabelaTrabalho& operator=(const TabelaTrabalho&) = delete;

    // Adds one row (column name -> value); false on failure.
    bool adiciona(const QVariantMap& linha);
    // Adds one row of values in the order of the columns given to the constructor; false on failure.
    bool adicionaNaOrdem(const QVariantList& valores);
    // Adds many rows of values in that order, in their order: dozens of rows a statement, through one insert
    // prepared once (thousands of rows in a fraction of the time of one insert each); false on failure, a row
    // of the wrong number of values among them too.
    bool adicionaLinhas(const QList<QVariantList>& linhas);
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
