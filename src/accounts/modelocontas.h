#pragma once

#include "accounts/tituloconta.h"
#include "common/modelopaginado.h"

#include <QList>
#include <QStringList>
#include <functional>

class QTableView;

namespace tavra {

// The rows of an accounts grid: one account a row, the columns each grid asks for. Kept as the accounts
// themselves; a long list is read a page at a time as the grid is scrolled.
class ModeloContas : public ModeloPaginado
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

    // The accounts shown, held whole.
    void define(QList<TituloConta> contas);
    void limpa() { define({}); }
    // The accounts after `depoisDe` (from the first when null), up to `limite`; none when they cannot be read.
    using LePagina = std::function<std::optional<QList<TituloConta>>(const TituloConta* depoisDe, int limite)>;
    // The accounts shown, read a page at a time: the first page now, the next ones as the grid is scrolled.
    // False, and an empty list, when the first page cannot be read.
    bool definePaginas(LePagina le);
    // The list by pages knows its length and can be read from its other end or at a place in it: Ctrl+End
    // then reads only the last page, and the pages between as the grid shows them.
    using LeAntes = std::function<std::optional<QList<TituloConta>>(const TituloConta* antesDe, int limite)>;
    using LeDesde = std::function<std::optional<QList<TituloConta>>(int pular, int limite)>;
    void defineSaltos(qint64 total, LeAntes antes, LeDesde desde);
    // The accounts read so far (after Ctrl+End on a long list, the ones not read yet are empty).
    const QList<TituloConta>& contas() const { return m_contas.lidas(); }
    // The account of a row, its page read first when it was left unread.
    const TituloConta& conta(int linha) const
    {
        garante(linha);
        return m_contas.at(linha);
    }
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

protected:
    std::optional<int> acrescenta(int limite) override;
    void estende(int linhas) override;
    bool leTrecho(int inicio, int limite, Ancora ancora) override;

private:
    QList<DefColuna> m_colunas;
    LePagina m_le;
    LeAntes m_antes;
    LeDesde m_desde;
    LinhasEsparsas<TituloConta> m_contas;
    bool m_zebra = false;
};

} // namespace tavra
