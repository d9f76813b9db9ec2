/*
 * Reads one table of a Jet file through the mdbtools C library and hands out its rows as maps from
 * upper-case column name to text. abre opens the file, reads its catalog, finds the table by a
 * case-insensitive name, reads its columns and binds one buffer to each of them. proxima then
 * fetches rows into those buffers. The library handles and the buffers live together in Estado,
 * and fecha frees them. A second abre, or destroying the object, therefore releases the earlier
 * table first.
 */
#include "jettabela.h"

#include "common/arquivosdaloja.h"

#include <QFile>
#include <QFileInfo>
#include <vector>

extern "C" {
#include <mdbtools.h>
}

namespace tavra {

// Everything one open table holds: the library handle and table definition, which fecha frees, and
// for each column a bound text buffer and the length the library writes for it. colunas, valores
// and tamanhos share one index, and library column numbers are that index plus one.
struct JetTabela::Estado
{
    MdbHandle* mdb = nullptr;
    MdbTableDef* tabela = nullptr;
    QStringList colunas;
    std::vector<std::vector<char>> valores;
    std::vector<int> tamanhos;
};

JetTabela::JetTabela() = default;

JetTabela::~JetTabela()
{
    fecha();
}

// The table definition is freed before the handle it came from is closed. Resetting the state
// makes colunas empty and proxima return false until the next abre succeeds.
void JetTabela::fecha()
{
    if (!m_estado)
        return;
    if (m_estado->tabela)
        mdb_free_tabledef(m_estado->tabela);
    if (m_estado->mdb)
        mdb_close(m_estado->mdb);
    m_estado.reset();
}

bool JetTabela::abre(const QString& arquivo, const QString& tabela)
{
    // Any table opened earlier is released before the new one is looked up, so every failure below
    // leaves no table open.
    fecha();
    m_erro.clear();
    if (!QFileInfo(arquivo).isFile()) {
        m_erro = QStringLiteral("Arquivo não encontrado: %1").arg(arquivo);
        return false;
    }
    // The file is opened and closed by the library: never one of the store's, which that close would let go of.
    if (!ArquivosDaLoja::proprioSeguro(arquivo)) {
        // The message comes from ArquivosDaLoja, and m_estado is still empty at this point.
        m_erro = ArquivosDaLoja::recusa();
        return false;
    }
    // The state is built in a local until the file opens, so a failed mdb_open leaves m_estado
    // empty and there is nothing to free.
    auto e = std::make_unique<Estado>();
    e->mdb = mdb_open(QFile::encodeName(arquivo).constData(), MDB_NOFLAGS);
    if (!e->mdb) {
        m_erro = QStringLiteral("Arquivo não pôde ser lido: %1").arg(arquivo);
        return false;
    }
    m_estado = std::move(e);
    // The date format is set on the handle before any column is bound or row is read.
    mdb_set_date_fmt(m_estado->mdb, "%Y-%m-%d %H:%M:%S");
    if (!mdb_read_catalog(m_estado->mdb, MDB_TABLE)) {
        m_erro = QStringLiteral("Arquivo não pôde ser lido: %1").arg(arquivo);
        fecha();
        return false;
    }
    QByteArray nome;
    // The first catalog entry that is a table and whose name equals the one asked for, letter case
    // aside, wins. Its name is kept as the catalog spells it, and that spelling is what the lookup
    // by name receives.
    for (unsigned int i = 0; i < m_estado->mdb->num_catalog; ++i) {
        auto* entrada = static_cast<MdbCatalogEntry*>(g_ptr_array_index(m_estado->mdb->catalog, i));
        if (entrada->object_type == MDB_TABLE &&
            QString::fromUtf8(entrada->object_name).compare(tabela, Qt::CaseInsensitive) == 0) {
            nome = QByteArray(entrada->object_name);
            break;
        }
    }
    // An empty nome means no table matched. tabela stays null, and the next check reports the
    // table as missing.
    if (!nome.isEmpty())
        m_estado->tabela = mdb_read_table_by_name(m_estado->mdb, nome.data(), MDB_TABLE);
    if (!m_estado->tabela || !mdb_read_columns(m_estado->tabela)) {
        m_erro = QStringLiteral("Tabela %1 não encontrada em %2").arg(tabela, arquivo);
        fecha();
        return false;
    }
    const unsigned int n = m_estado->tabela->num_cols;
    // Each column gets a zero-filled buffer of MDB_BIND_SIZE plus one bytes. These vectors are
    // never resized after this point, because the library keeps the addresses bound below.
    m_estado->valores.assign(n, std::vector<char>(MDB_BIND_SIZE + 1, 0));
    m_estado->tamanhos.assign(n, 0);
    for (unsigned int i = 0; i < n; ++i) {
        auto* col = static_cast<MdbColumn*>(g_ptr_array_index(m_estado->tabela->columns, i));
        m_estado->colunas << QString::fromUtf8(col->name).toUpper();
        // Library column numbers start at 1, so buffer i is bound to column i+1.
        mdb_bind_column(m_estado->tabela, int(i + 1), m_estado->valores[i].data(), &m_estado->tamanhos[i]);
    }
    // Row reading starts again at the table's first row.
    mdb_rewind_table(m_estado->tabela);
    return true;
}

QStringList JetTabela::colunas() const
{
    return m_estado ? m_estado->colunas : QStringList();
}

bool JetTabela::proxima(Linha& linha)
{
    linha.clear();
    if (!m_estado || !m_estado->tabela)
        return false;
    // Each buffer's first byte and each length are zeroed before the fetch. A column the library
    // does not fill then reads as having no value, instead of keeping the previous row's.
    for (auto& v : m_estado->valores)
        v[0] = 0;
    std::fill(m_estado->tamanhos.begin(), m_estado->tamanhos.end(), 0);
    // At the end of the table the row is left empty and false is returned.
    if (!mdb_fetch_row(m_estado->tabela))
        return false;
    for (int i = 0; i < m_estado->colunas.size(); ++i) {
        // A length of zero or less means the column has no value, so it is left out of the row.
        if (m_estado->tamanhos[size_t(i)] <= 0)
            continue;
        linha.insert(m_estado->colunas.at(i), QString::fromUtf8(m_estado->valores[size_t(i)].data()));
    }
    return true;
}

} // namespace tavra
