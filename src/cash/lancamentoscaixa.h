#pragma once

#include "cash/livrocaixa.h"
#include "common/modelopaginado.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavra {

// The entries of the cash book that a list shows, read a page at a time so that the whole book of years
// opens at once. In the search the cells can be corrected: each correction is checked and stored at once;
// one that is refused leaves the cell as it was.
class LancamentosCaixa : public ModeloPaginado
{
    Q_OBJECT
public:
    LancamentosCaixa(const QStringList& titulos, bool corrigivel, QObject* parent = nullptr);

    // Shows the entries of the selection. False (the list as it was) when the book cannot be read.
    bool seleciona(const LivroCaixa::Selecao& selecao);
    // The entry of a row (nullptr outside the list).
    const LancamentoCaixa* lancamento(int linha) const;
    // Takes a row out of the list (the entry stays stored).
    void retira(int linha);
    // Alternate rows in this background (a colour; none when null), the second, fourth... as the store's
    // grids always had.
    void defineZebra(const QVariant& cor) { m_zebra = cor; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // A correction was not stored; the text says why. The cell, what was typed in it, and whether the store could
    // not take it (held by another terminal past the wait, a failed disk) rather than the correction being wrong.
    void recusado(const QString& mensagem, const QModelIndex& celula, const QString& digitado, bool pelaLoja);

protected:
    std::optional<int> acrescenta(int limite) override;
    std::optional<int> contaTotal() override;
    void estende(int linhas) override;
    bool leTrecho(int inicio, int limite, Ancora ancora) override;

private:
    QStringList m_titulos;
    bool m_corrigivel;
    QVariant m_zebra;
    LivroCaixa::Selecao m_selecao;
    LinhasEsparsas<LivroCaixa::Linha> m_linhas;
    // The last entry read from the book, where the next page starts.
    std::optional<LivroCaixa::Linha> m_ultima;
};

} // namespace tavra
