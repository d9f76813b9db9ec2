#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavra {

// The stock of one product group in one half of the size grid (positions 1 to 25 or 26 to 50): a line
// per reference of the group with its reference, description, cash and instalment prices and its
// stock in each of the 25 sizes, as the stock-by-group screen shows it, prints it and exports it.
// A size the reference does not come in has an empty cell; the others the stock computed now.
class TabelaGrupo
{
public:
    static constexpr int Tamanhos = 25;
    static constexpr int Colunas = 29;
    static constexpr int PrimeiraColunaTamanho = 4;

    // Told the number of references done so far, after each one.
    using Progresso = std::function<void(int)>;

    // Builds the table of the group for the half that starts at size position `primeira` (1 or 26).
    // No value when the store's records cannot be read.
    static std::optional<TabelaGrupo> monta(const QString& grupo, int primeira, const Progresso& progresso = {});

    const QString& grupo() const { return m_grupo; }
    int primeira() const { return m_primeira; }
    // The names of the 25 size positions of the half, empty where the size grid names none.
    const QStringList& tamanhos() const { return m_tamanhos; }
    // One entry per reference, each the 29 texts of its line.
    const QList<QStringList>& linhas() const { return m_linhas; }
    bool vazia() const { return m_linhas.isEmpty(); }

    // The titles of the 29 columns: "Refer.", "Descrição do produto", "Vlr.a vista", "Vlr.a prazo"
    // and the 25 size names.
    QStringList titulos() const;

    // Empties the work table TMP12 and writes this table into it, one row per line with the group and
    // the 25 size names, all in one transaction: on failure the table keeps its previous rows.
    bool gravaTrabalho() const;

private:
    QString m_grupo;
    int m_primeira = 1;
    QStringList m_tamanhos;
    QList<QStringList> m_linhas;
};

} // namespace tavra
