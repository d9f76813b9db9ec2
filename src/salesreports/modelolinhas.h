#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>

class QTableView;
class QWidget;

namespace tavra {

// The lines of a result grid, for lists that may run to a year of sales: the view asks for the texts of
// the lines it shows only, where a grid of cells would build every one of them first.
class ModeloLinhas : public QAbstractTableModel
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

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titulos;
    QSet<int> m_direita;
    int m_quantas = 0;
    Texto m_texto;
};

// A read-only grid of whole lines over a ModeloLinhas, named and placed (twips) on its parent, each column
// as wide as the number of characters given for it.
QTableView* criaGradeLinhas(QWidget* pai, const QString& nome, int esquerda, int topo, int largura, int altura,
                            ModeloLinhas* modelo, const QList<int>& caracteres);

} // namespace tavra
