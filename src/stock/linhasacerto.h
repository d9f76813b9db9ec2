#pragma once

#include "common/modelopaginado.h"

#include <QList>
#include <QVariantList>
#include <optional>

namespace tavra {

// The stored entry lines shown in the adjustment window, newest first and read a page at a time, so
// that a store with years of entries opens the window at once. Only the pieces per size can be
// corrected; each correction is stored at once and keeps the line's quantity the sum of its sizes.
class LinhasAcerto : public ModeloPaginado
{
    Q_OBJECT
public:
    explicit LinhasAcerto(QObject* parent = nullptr);

    // The most pieces of one size a correction takes: six digits.
    static constexpr qint64 MaximoPecas = 999999;

    // Shows the lines that meet the condition (an SQL condition over ENTRA with bound values; empty for
    // every line).
    void seleciona(const QString& condicao, const QVariantList& valores);
    // Shows the entry lines of the supplier (the whole name, case ignored) whose reference begins with
    // what was typed.
    void busca(const QString& fornecedor, const QString& referencia);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A correction of the pieces of a size (Qt::EditRole), stored at once. More pieces than the limit
    // (CelulaPecas::PapelLimite, given for the size cells) are stored only as CelulaPecas::PapelConfirmada,
    // the clerk's "Sim" to the question; given plainly they are not stored and nothing is said.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Whether the column holds the pieces of a size, the only cells corrected here.
    static bool ehTamanho(int coluna);

Q_SIGNALS:
    // A correction of the cell at (linha, coluna) was refused; the text says why. The line already shows
    // what is stored now: a line no longer stored has left the list, and the row is then the next line's.
    // `mantido` is the correction as the clerk typed it when nothing stopped it but the store itself (held by
    // another terminal, a disk that failed): the line is unchanged and the correction stays his to save again.
    // Empty when the text was no count or the line was changed on another screen, which the clerk must see.
    void recusado(const QString& mensagem, int linha, int coluna, const QString& mantido);

protected:
    std::optional<int> acrescenta(int limite) override;

private:
    struct Linha
    {
        qint64 id = 0;
        QVariantList valores;
    };
    // No value when the lines cannot be read.
    std::optional<QList<Linha>> leLinhas(const QString& condicao, const QVariantList& valores, int limite) const;
    // The stored values of the line (empty when it is gone); no value when it cannot be read.
    std::optional<QVariantList> valoresGuardados(qint64 id) const;
    // Refuses the correction of a cell: its line is read again as stored (taken out of the list when it
    // is stored no more) and the refusal is told. Always false, for setData to return.
    bool recusa(const QModelIndex& celula, const QString& mensagem, const QString& mantido = QString());

    QString m_condicao;
    QVariantList m_valores;
    QList<Linha> m_linhas;
};

} // namespace tavra
