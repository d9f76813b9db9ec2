#pragma once

#include <QAbstractTableModel>
#include <QBitArray>
#include <QHash>
#include <QList>
#include <algorithm>
#include <optional>

namespace tavra {

// A list that may run to years of rows, read a page at a time: the first page when the list is chosen, the
// next ones as the grid is scrolled towards them, so the first screen shows at once however long the list.
// Each list reads its own rows; this keeps the count of what is left to read.
//
// A list that knows its length (from the count shown beside it) and can read a page anywhere goes to its
// end without reading what lies between: the list takes its whole length, the last page is read, and the
// pages between are read when the grid shows them.
class ModeloPaginado : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Where the read of a page starts: right after the row before it (held), right before the row after it
    // (held, the page read backwards), backwards from the end of the list, or at its place in the list.
    enum class Ancora { Depois, Antes, Fim, Posicao };

    static constexpr int Pagina = 200;
    // The rows a page holds in every paged list (Pagina unless a test asks for small pages).
    static int pagina();
    static void definePagina(int linhas);

    // Puts the `lidas` rows a leTrecho read in their places: guarda(place in the list, index in what was read)
    // for each row kept. A page read backwards ends where the next one held begins.
    template <typename Guarda>
    static void guardaTrecho(int inicio, int limite, Ancora ancora, int lidas, Guarda&& guarda)
    {
        const int n = std::min(limite, lidas);
        const bool paraTras = ancora == Ancora::Antes || ancora == Ancora::Fim;
        const int desde = paraTras ? inicio + limite - n : inicio;
        const int primeira = paraTras ? lidas - n : 0;
        for (int i = 0; i < n; ++i)
            guarda(desde + i, primeira + i);
    }

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Reads on until the row is held or the list has no more; false when a page could not be read.
    bool leAte(int linha);
    // Reads every row not yet read in one read, not page after page; false when they could not be read.
    bool leResto();
    // Makes the last row of the whole list held: only its page where the list can read pages anywhere,
    // every row left otherwise. False when it could not be read.
    bool leFim();

Q_SIGNALS:
    // A page could not be read: the list stops there.
    void falhouLeitura();

protected:
    // Reads up to `limite` rows after the last one held and adds them to the list (between
    // beginInsertRows and endInsertRows); the number added, or none when the rows could not be read.
    virtual std::optional<int> acrescenta(int limite) = 0;
    // A new list begins: pages are read again when `haMais`, none when the list is held whole.
    void recomeca(bool haMais)
    {
        m_fim = !haMais;
        m_total.reset();
        m_saltos = false;
        m_lidas.clear();
    }
    // The list has `total` rows in all and its pages can be read anywhere (see leTrecho).
    void permiteSaltos(int total) { m_total = total; }
    // For a list that counts its rows only when its end is asked for: the count, where its pages can be
    // read anywhere; none otherwise.
    virtual std::optional<int> contaTotal() { return std::nullopt; }

    // Grows the list to `linhas` rows, the new ones empty until read (between beginInsertRows and
    // endInsertRows).
    virtual void estende(int linhas) { Q_UNUSED(linhas); }
    // Reads the rows `inicio` to `inicio + limite - 1` into their places; false when they could not be read.
    virtual bool leTrecho(int inicio, int limite, Ancora ancora)
    {
        Q_UNUSED(inicio);
        Q_UNUSED(limite);
        Q_UNUSED(ancora);
        return false;
    }
    // Before a row is shown or handed out: reads its page if it is one left unread.
    void garante(int linha) const;

private:
    bool lePagina();
    bool lePaginaDe(int pagina);

    bool m_fim = true;
    std::optional<int> m_total;
    // Once at the end of a list read by pages anywhere: the pages held, of m_tamanho rows each.
    bool m_saltos = false;
    int m_tamanho = Pagina;
    QBitArray m_lidas;
};

// The rows a paged list holds: those read in order from the first, and, once the list went to its end, the
// pages read elsewhere by their place. Years of rows between are never made up empty: growing the list to
// its whole length costs nothing, and a row not read yet reads as an empty one.
template <typename T> class LinhasEsparsas
{
public:
    LinhasEsparsas& operator=(QList<T> lista)
    {
        m_inicio = std::move(lista);
        m_outras.clear();
        m_total = 0;
        return *this;
    }
    int size() const { return std::max(int(m_inicio.size()), m_total); }
    bool isEmpty() const { return size() == 0; }
    const T& at(int i) const
    {
        if (i < m_inicio.size())
            return m_inicio.at(i);
        const auto it = m_outras.constFind(i);
        return it != m_outras.cend() ? *it : m_vazia;
    }
    T& operator[](int i) { return i < m_inicio.size() ? m_inicio[i] : m_outras[i]; }
    const T& last() const { return at(size() - 1); }
    void append(QList<T> mais) { m_inicio.append(std::move(mais)); }
    void resize(int linhas) { m_total = linhas; }
    void removeAt(int i)
    {
        junta();
        m_inicio.removeAt(i);
    }
    // The rows read from the first on (every row of a list that never went to its end).
    const QList<T>& lidas() const { return m_inicio; }

private:
    // One list again, in place order, before the places move.
    void junta()
    {
        for (int i = int(m_inicio.size()); i < m_total; ++i)
            m_inicio.append(m_outras.value(i));
        m_outras.clear();
        m_total = 0;
    }

    QList<T> m_inicio;
    QHash<int, T> m_outras;
    int m_total = 0;
    T m_vazia{};
};

} // namespace tavra
