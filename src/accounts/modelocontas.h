#pragma once

#include "accounts/conta.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

class QTableView;

namespace tavra {

// The rows of an accounts grid: one account a row, the columns each grid asks for. Kept as the accounts
// themselves, so that a list of thousands of accounts is shown at once.
class ModeloContas : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Coluna {
        Vencimento,   // D3
        Documento,    // D4
        Valor,        // D5
        ValorPagar,   // D5 of an account to pay, empty otherwise
        ValorReceber, // D5 of an account to receive, empty otherwise
        Operado,      // VP
        DataOperacao, // PG
        Tipo,         // D7
        Cliente,      // D9
        Controle,     // CODIGO
        Historico,    // D6
    };
    struct DefColuna
    {
        Coluna coluna;
        QString titulo;
        int larguraTwips;
    };

    ModeloContas(const QList<DefColuna>& colunas, QObject* parent = nullptr);

    void define(QList<Conta> contas);
    void limpa() { define({}); }
    const QList<Conta>& contas() const { return m_contas; }
    // Alternate rows tinted, as the period search shows them.
    void defineZebra(bool zebra);
    bool zebra() const { return m_zebra; }
    // The text of a cell, as the grid shows it.
    QString texto(int linha, int coluna) const;

    // Sets up a grid view over the model: headings, column widths, whole-row selection.
    void instala(QTableView* grade);

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<DefColuna> m_colunas;
    QList<Conta> m_contas;
    bool m_zebra = false;
};

} // namespace tavra
