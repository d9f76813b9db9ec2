#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSet>
#include <QStringList>

class QTableView;
class QWidget;

namespace tavra {

// The lines of a result grid as text, for lists that may run to a year of sales: a view asks only for the
// lines it shows, where a grid of cells would build every one of them first.
class ModeloLinhas : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloLinhas(const QStringList& titulos, QObject* parent = nullptr);

    // Columns whose texts (amounts, quantities) line up on the right.
    void alinhaDireita(const QList<int>& colunas);
    void defineLinhas(QList<QStringList> linhas);
    void limpa() { defineLinhas({}); }
    const QList<QStringList>& linhas() const { return m_linhas; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QStringList m_titulos;
    QSet<int> m_direita;
    QList<QStringList> m_linhas;
};

// A read-only grid of whole lines over a ModeloLinhas, named and placed (twips) on its parent, each column
// as wide as the number of characters given for it.
QTableView* criaGradeLinhas(QWidget* pai, const QString& nome, int esquerda, int topo, int largura, int altura,
                            ModeloLinhas* modelo, const QList<int>& caracteres);

} // namespace tavra
