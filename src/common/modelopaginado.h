#pragma once

#include <QAbstractTableModel>
#include <optional>

namespace tavra {

// A list that may run to years of rows, read a page at a time: the first page when the list is chosen, the
// next ones as the grid is scrolled towards them, so the first screen shows at once however long the list.
// Each list reads its own rows; this keeps the count of what is left to read.
class ModeloPaginado : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int Pagina = 200;
    // The rows a page holds in every paged list (Pagina unless a test asks for small pages).
    static int pagina();
    static void definePagina(int linhas);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Reads on until the row is held or the list has no more; false when a page could not be read.
    bool leAte(int linha);
    // Reads every row not yet read in one read, not page after page; false when they could not be read.
    bool leResto();

Q_SIGNALS:
    // A page could not be read: the list stops there.
    void falhouLeitura();

protected:
    // Reads up to `limite` rows after the last one held and adds them to the list (between
    // beginInsertRows and endInsertRows); the number added, or none when the rows could not be read.
    virtual std::optional<int> acrescenta(int limite) = 0;
    // A new list begins: pages are read again when `haMais`, none when the list is held whole.
    void recomeca(bool haMais) { m_fim = !haMais; }

private:
    bool lePagina();

    bool m_fim = true;
};

} // namespace tavra
