#pragma once

#include "impressao.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tavra {

// The records a report prints: one table of the store read with the run's selection, in the
// template's order. Table and column names are checked against the database before any SQL is built,
// and every value of the selection is bound, never written into the statement.
class DadosRelatorio
{
public:
    // With `usados` (upper-case column names), only those columns are read; the others of each row are left
    // empty (a print reads what its template names: a wide work table costs its width on every row).
    bool le(const QString& tabela, const Filtro& filtro, const QStringList& ordem, QString* erro,
            const QSet<QString>* usados = nullptr);

    const QStringList& colunas() const { return m_colunas; }
    // Upper-case column name -> index.
    const QHash<QString, int>& indices() const { return m_indices; }
    const QList<QVariantList>& linhas() const { return m_linhas; }
    // The same records from primeira to ultima (indices of linhas), in their order.
    DadosRelatorio soLinhas(int primeira, int ultima) const
    {
        DadosRelatorio r = *this;
        r.m_linhas = m_linhas.mid(primeira, ultima - primeira + 1);
        return r;
    }
    bool colunaTexto(int i) const { return m_texto.value(i); }

    // The real name of a table of the database, matched without regard to case; empty when none.
    static QString nomeReal(const QString& tabela);
    // The table's columns as declared (real names) and whether each holds text.
    static bool estrutura(const QString& tabela, QStringList* colunas, QList<bool>* texto);
    static QString aspas(const QString& nome);
    // A value as it is bound: dates as ISO text, money as its stored integer.
    static QVariant paraBanco(const QVariant& v);

private:
    void ordena(const QList<int>& colunas, const QList<qint64>& ordemGravada);

    QStringList m_colunas;
    QHash<QString, int> m_indices;
    QList<bool> m_texto;
    QList<QVariantList> m_linhas;
};

} // namespace tavra
