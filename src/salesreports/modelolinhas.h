#pragma once

#include "common/modelopaginado.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

class QTableView;
class QWidget;

namespace tavra {

// The lines of a result grid, for lists that may run to a year of sales: the view asks for the texts of
// the lines it shows only, where a grid of cells would build every one of them first; a long list can also
// be read a page at a time as the grid is scrolled.
class ModeloLinhas : public ModeloPaginado
{
    Q_OBJECT

public:
    explicit ModeloLinhas(const QStringList& titulos, QObject* parent = nullptr);

    // Columns whose texts (amounts, quantities) line up on the right.
    void alinhaDireita(const QList<int>& colunas);
    // The texts come from `texto(linha, coluna)`, asked when a line is shown.
    using Texto = std::function<QString(int linha, int coluna)>;
    void defineLinhas(int quantas, Texto texto);
    void limpa() { defineLinhas(0, {}); }
    // The lines are read a page at a time: `le(limite)` reads up to `limite` more lines into the window's
    // own list and gives how many it read (none when they cannot be read); the first page is read now, the
    // next ones as the grid is scrolled. False, and no lines, when the first page cannot be read.
    using LePagina = std::function<std::optional<int>(int limite)>;
    bool definePaginas(LePagina le, Texto texto);
    // A list by pages whose lines can be counted and read anywhere: Ctrl+End then reads only the last page
    // and the pages between as the grid shows them. `conta` gives the count, `estende` grows the window's
    // list to that many lines (empty until read), `trecho` reads lines `inicio` to `inicio + limite - 1`
    // into their places.
    struct Saltos
    {
        std::function<std::optional<int>()> conta;
        std::function<void(int linhas)> estende;
        std::function<bool(int inicio, int limite, Ancora ancora)> trecho;
    };
    void defineSaltos(Saltos saltos) { m_saltos = std::move(saltos); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    std::optional<int> acrescenta(int limite) override;
    std::optional<int> contaTotal() override;
    void estende(int linhas) override;
    bool leTrecho(int inicio, int limite, Ancora ancora) override;

private:
    QStringList m_titulos;
    LePagina m_le;
    Saltos m_saltos;
    QSet<int> m_direita;
    int m_quantas = 0;
    Texto m_texto;
};

// A read-only grid of whole lines over a ModeloLinhas, named and placed (twips) on its parent, each column
// as wide as the number of characters given for it.
QTableView* criaGradeLinhas(QWidget* pai, const QString& nome, int esquerda, int topo, int largura, int altura,
                            ModeloLinhas* modelo, const QList<int>& caracteres);

} // namespace tavra
