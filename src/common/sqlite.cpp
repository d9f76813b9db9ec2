#include "sqlite.h"

#include "arquivosdaloja.h"
#include "banco.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tavra::sqlite {

namespace {

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.data());
}

int comparaPtBr(void*, int lenA, const void* a, int lenB, const void* b)
{
    const QString sa = QString::fromUtf16(static_cast<const char16_t*>(a), lenA / 2);
    const QString sb = QString::fromUtf16(static_cast<const char16_t*>(b), lenB / 2);
    return Banco::compara(sa, sb);
}

void funcaoDobra(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* txt = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray folded = Banco::dobra(QString::fromUtf8(txt)).toUtf8();
    sqlite3_result_text(ctx, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

std::atomic<bool> g_recusaEscritas{false};
std::atomic<bool> g_travasPerdidas{false};
std::function<void()> g_avisoDano;
std::function<void()> g_avisoPerda;
thread_local int t_semVigia = 0;

// SQLite's error log: called inside SQLite, so it only takes note; nothing of SQLite may be called from here.
void anotaErro(void*, int codigo, const char*)
{
    if (t_semVigia > 0 || classificaCodigo(codigo) != Falha::NaoEBanco)
        return;
    // A copy that lost its locks reads pages other copies change under it: no verdict on the store. The question
    // goes to the kernel alone, nothing of SQLite's.
    if (g_travasPerdidas.load() || !travasIntactas()) {
        perdeTravas();
        return;
    }
    const bool primeira = !g_recusaEscritas.exchange(true);
    if (primeira && g_avisoDano)
        g_avisoDano();
}

bool pragmaSoLe(const char* nome, const char* argumento)
{
    const QByteArray n = QByteArray(nome).toLower();
    if (n == "optimize" || n == "wal_checkpoint" || n == "incremental_vacuum")
        return false;
    if (!argumento)
        return true;
    static const QList<QByteArray> leituras{"quick_check", "integrity_check", "table_info",  "table_xinfo",
                                            "index_list",  "index_info",      "index_xinfo", "busy_timeout",
                                            "query_only",  "analysis_limit"};
    return leituras.contains(n);
}

struct TabelasDaGravacao
{
    QSet<QByteArray> nomes; // folded to small letters
    std::function<void(const QString&)> aviso;
};

TabelasDaGravacao& tabelasDaGravacao()
{
    static TabelasDaGravacao t;
    return t;
}

// A change to a table of a save's (postings, stock lines, money rows) on a connection with no transaction open:
// written on its own, it would be kept even when the save it belongs to is undone, or stored after the save's
// commit where a failure leaves half of it behind.
bool foraDaGravacao(sqlite3* h, int acao, const char* tabela, const char* base)
{
    if (acao != SQLITE_INSERT && acao != SQLITE_UPDATE && acao != SQLITE_DELETE)
        return false;
    if (!h || !tabela || (base && qstrcmp(base, "main") != 0) || sqlite3_get_autocommit(h) == 0)
        return false;
    const TabelasDaGravacao& t = tabelasDaGravacao();
    if (!t.nomes.contains(QByteArray(tabela).toLower()))
        return false;
    qCritical().noquote() << "refused: a change to" << tabela << "with no save's transaction open";
    if (t.aviso)
        t.aviso(QString::fromUtf8(tabela));
    return true;
}

// Once the file is known to be damaged, no statement may change it, whoever prepares it. The connection's
// own tables (TEMP: a report's work tables) are not in the file: they are still made and filled, so what
// reads fine can still be printed.
int autoriza(void* conexao, int acao, const char* a, const char* b, const char* base, const char*)
{
    if (foraDaGravacao(static_cast<sqlite3*>(conexao), acao, a, base))
        return SQLITE_DENY;
    if (!g_recusaEscritas.load() && !g_travasPerdidas.load())
        return SQLITE_OK;
    if (base && qstrcmp(base, "temp") == 0)
        return SQLITE_OK;
    switch (acao) {
    case SQLITE_READ:
    case SQLITE_SELECT:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_PRAGMA:
        return pragmaSoLe(a, b) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY;
    }
}

} // namespace

Falha classifica(const QSqlError& erro)
{
    if (!erro.isValid())
        return Falha::Nenhuma;
    // An error of the driver's own, without SQLite's code, is none of the kinds the store tells apart.
    const Falha f = classificaCodigo(erro.nativeErrorCode().toInt());
    return f == Falha::Nenhuma ? Falha::Outra : f;
}

void guardaTabelasDaGravacao(const QStringList& tabelas, std::function<void(const QString& tabela)> aviso)
{
    TabelasDaGravacao& t = tabelasDaGravacao();
    t.nomes.clear();
    for (const QString& nome : tabelas)
        t.nomes.insert(nome.toUtf8().toLower());
    t.aviso = std::move(aviso);
}

bool vigiaDanos(std::function<void()> aviso)
{
    static const bool instalado = sqlite3_config(SQLITE_CONFIG_LOG, anotaErro, nullptr) == SQLITE_OK;
    g_avisoDano = std::move(aviso);
    return instalado;
}

SemVigia::SemVigia()
{
    ++t_semVigia;
}

SemVigia::~SemVigia()
{
    --t_semVigia;
}

void recusaEscritas(bool recusa)
{
    g_recusaEscritas = recusa;
}

bool escritasRecusadas()
{
    return g_recusaEscritas.load();
}

Falha classificaCodigo(int codigo)
{
    // A change refused because the locks are lost (by the check of the commit, or by the authorizer from then on)
    // is told as that, whatever code it came with.
    if (g_travasPerdidas.load() &&
        (codigo == SQLITE_CONSTRAINT_COMMITHOOK || codigo == SQLITE_AUTH || (codigo & 0xff) == SQLITE_AUTH))
        return Falha::TravasPerdidas;
    // A write the system refused (a folder or file made unchangeable, a file system mounted read-only, a
    // file that cannot be opened for writing) reaches SQLite as an I/O error of the writing kind: the folder
    // takes no writing. An I/O error while reading is a failing disk, which no text of the store's names.
    switch (codigo) {
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_SHMOPEN:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_DIR_CLOSE:
    case SQLITE_IOERR_CLOSE:
        return Falha::SomenteLeitura;
    default:
        break;
    }
    switch (codigo & 0xff) {
    case SQLITE_OK:
        return Falha::Nenhuma;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return Falha::NaoEBanco;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return Falha::SomenteLeitura;
    case SQLITE_FULL:
        return Falha::DiscoCheio;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Falha::Bloqueado;
    default:
        return Falha::Outra;
    }
}

namespace {

std::function<void(int, bool)>& enquantoEspera()
{
    static std::function<void(int, bool)> f;
    return f;
}

std::atomic<int> g_esperaOcupadoMs{EsperaOcupadoMs};

bool naThreadDasJanelas()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// SQLite's busy timeout, with the wait told to the windows: a frozen window with no word looks hung, and the
// clerk's keys pile up behind it.
int esperaOcupado(void*, int vezes)
{
    static thread_local QElapsedTimer inicio;
    if (vezes == 0 || !inicio.isValid())
        inicio.start();
    const qint64 esperado = inicio.elapsed();
    if (esperado >= esperaOcupadoMs()) {
        inicio.invalidate();
        if (enquantoEspera() && naThreadDasJanelas())
            enquantoEspera()(int(esperado), true);
        return 0;
    }
    if (enquantoEspera() && naThreadDasJanelas())
        enquantoEspera()(int(esperado), false);
    sqlite3_sleep(vezes < 5 ? 2 : 10);
    return 1;
}

} // namespace

int esperaOcupadoMs()
{
    return g_esperaOcupadoMs.load();
}

void defineEsperaOcupadoMs(int ms)
{
    g_esperaOcupadoMs.store(ms > 0 ? ms : EsperaOcupadoMs);
}

void defineEnquantoEspera(std::function<void(int esperadoMs, bool desiste)> aviso)
{
    enquantoEspera() = std::move(aviso);
}

namespace {

// The watch's own marks: a write lock of this process on one byte of the store's file and one of its shared-memory
// index, past the bytes SQLite locks (in the file, the pending, reserved and shared bytes at 1 GB; in the index,
// bytes 120 to 128). They are POSIX locks of the process like SQLite's, on the same files, so the close of any
// descriptor of either file drops them together with SQLite's. A write lock has one holder: each copy of the
// program takes the first of these bytes no other copy holds, and the kernel says who holds it.
constexpr off_t InicioMarcas = 0x40000000 + 1024;
constexpr int QuantasMarcas = 64;

struct Marca
{
    int fd = -1;
    off_t byte = -1;
};

// A file by identity: the device and inode a name led to, or a descriptor holds.
struct Identidade
{
    dev_t dispositivo = 0;
    ino_t inode = 0;
    bool conhecida() const { return inode != 0; }
    bool operator==(const Identidade&) const = default;
};

Identidade deDescritor(int fd)
{
    struct stat st = {};
    return fd >= 0 && ::fstat(fd, &st) == 0 ? Identidade{st.st_dev, st.st_ino} : Identidade();
}

// The watch remembers each of the store's names with the file it led to as the store opened. A name that leads
// elsewhere now (moved, deleted, replaced by a restore done with this copy open) means this copy is no longer
// working on the store: what it saved would go into a file no one opens again, and its backup would copy it.
struct Nome
{
    QByteArray caminho;
    Identidade arquivo;
    // Whether the name still leads to the file. Only a name that is gone or leads to another file is a change:
    // a system that cannot answer tells nothing.
    bool intacto() const
    {
        if (!arquivo.conhecida())
            return true;
        struct stat st = {};
        if (::stat(caminho.constData(), &st) != 0)
            return errno != ENOENT && errno != ENOTDIR;
        return Identidade{st.st_dev, st.st_ino} == arquivo;
    }
};

// The descriptors of the marks stay open from the store's opening until SQLite has closed it: closing one while
// SQLite holds its locks would drop them.
struct Vigia
{
    Marca banco;
    Marca indice;
    Nome nomes[3]; // the store's file, its log and its index
    sqlite3* conexao = nullptr;
    bool escreve = false; // every mark taken: a copy that writes, whose log and index are its own to put aside
};

Vigia g_vigia;
// The folder and the files a copy that lost its store put aside; guarded, the loss may be found on any thread.
std::mutex g_mutexAfastados;
QStringList g_afastados;

// The first byte of the marks no other copy holds, taken; on a descriptor already open, its byte taken again.
void tomaMarca(Marca& m)
{
    m.byte = -1;
    for (int i = 0; i < QuantasMarcas && m.byte < 0; ++i) {
        struct flock f = {};
        f.l_type = F_WRLCK;
        f.l_whence = SEEK_SET;
        f.l_start = InicioMarcas + i;
        f.l_len = 1;
        if (::fcntl(m.fd, F_SETLK, &f) == 0)
            m.byte = f.l_start;
    }
}

Marca marca(const QString& arquivo)
{
    Marca m;
    m.fd = ArquivosDaLoja::abreParaVigia(arquivo);
    if (m.fd >= 0)
        tomaMarca(m);
    return m;
}

// Whether the file SQLite has open is the one its name leads to now (SQLite compares them itself).
bool sqliteNoNome(sqlite3* h)
{
    int mudou = 0;
    return h && sqlite3_file_control(h, "main", SQLITE_FCNTL_HAS_MOVED, &mudou) == SQLITE_OK && mudou == 0;
}

// Whether the index the mark is on is one a connection has open: every connection holds a read lock on its byte
// 128 for as long as it has the index open (SQLite's, in this process, among them), and a file put under the name
// since SQLite opened it has none. Asked for the descriptor itself, which sees this process's locks too.
bool indiceEmUso(const Marca& indice)
{
    struct flock f = {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = 128;
    f.l_len = 1;
    return ::fcntl(indice.fd, F_OFD_GETLK, &f) != 0 || f.l_type != F_UNLCK;
}

void solta(Marca& m)
{
    if (m.fd >= 0)
        ::close(m.fd);
    m = Marca();
}

// Whether this process still holds its mark. A query made for the descriptor itself (an open-file-description
// lock) sees the process's own POSIX locks as conflicts; the process's own query does not: a lock the first sees
// and the second does not is this process's, whatever its number in whatever PID namespace. The kernel looks at
// the locks of this one file only. A system that cannot answer tells nothing, and nothing is taken for lost.
bool mantida(const Marca& m)
{
    if (m.fd < 0 || m.byte < 0)
        return true;
    struct flock f = {};
    f.l_type = F_WRLCK;
    f.l_whence = SEEK_SET;
    f.l_start = m.byte;
    f.l_len = 1;
    struct flock doProcesso = f;
    if (::fcntl(m.fd, F_OFD_GETLK, &f) != 0)
        return true;
    if (f.l_type == F_UNLCK)
        return false; // no one holds it
    if (::fcntl(m.fd, F_GETLK, &doProcesso) != 0)
        return true;
    return doProcesso.l_type == F_UNLCK; // held, and not by another copy that took it after this one lost it
}

// Before each commit that writes the store's file: a copy that lost its locks commits nothing.
int antesDoCommit(void* p)
{
    auto* h = static_cast<sqlite3*>(p);
    if (sqlite3_txn_state(h, "main") != SQLITE_TXN_WRITE)
        return 0; // only the connection's own tables (a report's work tables)
    if (g_travasPerdidas.load())
        return 1;
    // Only the watched store (its connection, or another of this process on the same file): a copy of it (a backup
    // being made) is no concern of its locks.
    struct stat st = {};
    const char* arquivo = sqlite3_db_filename(h, "main");
    const bool vigiada = h == g_vigia.conexao || (arquivo && ::stat(arquivo, &st) == 0 &&
                                                  Identidade{st.st_dev, st.st_ino} == g_vigia.nomes[0].arquivo);
    if (!vigiada || travasIntactas())
        return 0;
    perdeTravas();
    return 1;
}

} // namespace

namespace {

// The file as SQLite named it when it opened it (links resolved): the marks go on the very files SQLite has open.
QString arquivoDoSqlite(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    const char* nome = h ? sqlite3_db_filename(h, "main") : nullptr;
    return nome && *nome ? QString::fromUtf8(nome) : db.databaseName();
}

} // namespace

bool marcaArquivo(QSqlDatabase& db)
{
    soltaTravas();
    g_vigia.conexao = handleOf(db);
    g_vigia.banco = marca(arquivoDoSqlite(db));
    if (g_vigia.banco.byte >= 0)
        return true;
    qWarning().noquote() << "the store's locks cannot be watched:" << arquivoDoSqlite(db) << ::strerror(errno);
    return false;
}

bool vigiaTravas(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    const QString arquivo = arquivoDoSqlite(db);
    // The descriptor marcaArquivo opened stays (its close would drop SQLite's locks), and its mark is taken again:
    // SQLite lets go of every lock of the process on a rollback-journal file whenever it unlocks it whole, the
    // mark's among them. On a write-ahead store SQLite holds its own lock on the file until it closes it.
    if (g_vigia.conexao == h && g_vigia.banco.fd >= 0) {
        tomaMarca(g_vigia.banco);
    } else {
        soltaTravas();
        g_vigia.conexao = h;
        g_vigia.banco = marca(arquivo);
    }
    g_vigia.indice = marca(arquivo + QStringLiteral("-shm"));
    const int erro = errno;
    // The names watched are the ones the program uses and its next start will open ($TAVRA_DIR/tavra.db), links
    // followed at every check: a linked data folder pointed elsewhere, or a linked folder above it, leads the
    // names to other files while SQLite keeps the ones it opened, and that is a loss like a move.
    const QString nomeBanco = db.databaseName();
    const QString log = nomeBanco + QStringLiteral("-wal");
    struct stat st = {};
    g_vigia.nomes[0] = {QFile::encodeName(nomeBanco), deDescritor(g_vigia.banco.fd)};
    g_vigia.nomes[1] = {QFile::encodeName(log),
                        ::stat(QFile::encodeName(arquivo + QStringLiteral("-wal")).constData(), &st) == 0
                            ? Identidade{st.st_dev, st.st_ino}
                            : Identidade()};
    g_vigia.nomes[2] = {QFile::encodeName(nomeBanco + QStringLiteral("-shm")), deDescritor(g_vigia.indice.fd)};
    if (g_vigia.banco.byte < 0 || g_vigia.indice.byte < 0) {
        qWarning().noquote() << "the store's locks cannot be watched:" << arquivo << ::strerror(erro);
        return false;
    }
    // The marks are on the very files SQLite has open: its file is the one the name leads to, as is the mark's, and
    // the index the mark is on is the one SQLite maps.
    if (!sqliteNoNome(h) || !g_vigia.nomes[0].intacto() || !indiceEmUso(g_vigia.indice)) {
        qWarning().noquote() << "the store's locks cannot be watched: the files named" << arquivo
                             << "are not the ones SQLite has open";
        return false;
    }
    g_vigia.escreve = true;
    return true;
}

namespace {

QStringList afastaLog()
{
    QStringList movidos;
    if (!g_vigia.escreve || !g_vigia.nomes[0].arquivo.conhecida() || g_vigia.nomes[0].intacto())
        return movidos;
    // Only the files this copy opened, known by identity: a log another copy made since under the name is that
    // copy's, and stays.
    QList<int> nossos;
    for (int i = 1; i < 3; ++i) {
        struct stat st = {};
        const Nome& n = g_vigia.nomes[i];
        if (n.arquivo.conhecida() && ::stat(n.caminho.constData(), &st) == 0 &&
            Identidade{st.st_dev, st.st_ino} == n.arquivo)
            nossos << i;
    }
    if (nossos.isEmpty())
        return movidos;
    // A folder of its own, made new (never one already there, nor a link).
    const QDir dados(QFileInfo(QFile::decodeName(g_vigia.nomes[0].caminho)).path());
    const QString base = QStringLiteral("%1 %2").arg(
        Banco::PrefixoRestos, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh.mm.ss")));
    QString destino;
    for (int i = 0; i < 100 && destino.isEmpty(); ++i) {
        const QString nome = i == 0 ? base : QStringLiteral("%1 (%2)").arg(base).arg(i + 1);
        if (::mkdir(QFile::encodeName(dados.filePath(nome)).constData(), 0777) == 0)
            destino = dados.filePath(nome);
        else if (errno != EEXIST)
            break;
    }
    // No folder can be made (no room, no inode left on the disk): the files are renamed where they are, which takes
    // neither, to names of the same kind. Under its own name the log would be applied by the next connection that
    // opens the store now in its place.
    const QString prefixo = destino.isEmpty() ? base + QLatin1Char(' ') : QString();
    if (destino.isEmpty()) {
        qWarning().noquote() << "no folder for the log of a lost store in" << dados.path() << ::strerror(errno);
        destino = dados.path();
    }
    for (const int i : nossos) {
        const QByteArray& nome = g_vigia.nomes[i].caminho;
        const QString arquivo = prefixo + QFileInfo(QFile::decodeName(nome)).fileName();
        const QByteArray para = QFile::encodeName(QDir(destino).filePath(arquivo));
        // Never over a file already there.
        struct stat st = {};
        if (::lstat(para.constData(), &st) == 0 || errno != ENOENT)
            qWarning().noquote() << "cannot put aside" << QFile::decodeName(nome) << "on a name taken";
        else if (::rename(nome.constData(), para.constData()) == 0)
            movidos << arquivo;
        else
            qWarning().noquote() << "cannot put aside" << QFile::decodeName(nome) << ::strerror(errno);
    }
    if (movidos.isEmpty()) {
        if (prefixo.isEmpty())
            ::rmdir(QFile::encodeName(destino).constData());
        return movidos;
    }
    qWarning().noquote() << "the log of a lost store put aside in" << destino << movidos;
    movidos.prepend(destino);
    return movidos;
}

} // namespace

QStringList afastaLogPerdido()
{
    const std::lock_guard<std::mutex> trava(g_mutexAfastados);
    if (g_afastados.isEmpty())
        g_afastados = afastaLog();
    return g_afastados;
}

void soltaTravas()
{
    solta(g_vigia.banco);
    solta(g_vigia.indice);
    g_vigia = Vigia();
    const std::lock_guard<std::mutex> trava(g_mutexAfastados);
    g_afastados.clear();
}

bool travasIntactas()
{
    return mantida(g_vigia.banco) && mantida(g_vigia.indice) &&
           std::all_of(std::begin(g_vigia.nomes), std::end(g_vigia.nomes), [](const Nome& n) { return n.intacto(); });
}

void perdeTravas()
{
    if (g_travasPerdidas.exchange(true))
        return;
    qCritical() << "the store's locks are lost: nothing more is saved, and nothing is written at close";
    // Before the clerk is told, and before any other program can open the file now under the store's name: the log
    // this copy holds would be applied to it by the first connection that opens it.
    afastaLogPerdido();
    if (g_avisoPerda)
        g_avisoPerda();
}

void defineAvisoPerda(std::function<void()> aviso)
{
    g_avisoPerda = std::move(aviso);
}

bool travasPerdidas()
{
    return g_travasPerdidas.load();
}

void esqueceTravasPerdidas()
{
    g_travasPerdidas = false;
}

bool preparaConexao(QSqlDatabase& db, Falha* falha)
{
    auto falhou = [&](const QSqlQuery& q) {
        qWarning().noquote() << "database" << db.databaseName() << q.lastQuery() << "->" << q.lastError().text();
        if (falha)
            *falha = classifica(q.lastError());
        return false;
    };
    // SQLite's exact codes (a refused write is told apart from a failing disk by them).
    if (sqlite3* h = handleOf(db))
        sqlite3_extended_result_codes(h, 1);
    QSqlQuery q(db);
    if (sqlite3* h = handleOf(db))
        sqlite3_busy_handler(h, esperaOcupado, nullptr);
    else
        q.exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(esperaOcupadoMs()));
    // Reading the catalogue is what tells a database from any other file; nothing is written before it.
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return falhou(q);
    q.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    // A save the program reported as done must survive a power cut: with the write-ahead log, only FULL
    // makes every commit reach the disk before it returns (NORMAL may lose the last ones).
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    // Pages kept in memory between statements: up to 32 MB (SQLite keeps 2 MB unless told). A year's
    // listing of a ten-year store reads some ten megabytes of accounts in due-date order, scattered over
    // the table; with 2 MB most pages were read from the file again. Memory is taken only as pages are read.
    q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    // A page whose list of rows points outside it (a few bytes of the file overwritten after the start's check)
    // is damage, not an empty page: without this check SQLite reads such a row as one with no values, so a
    // customer looked up by name is "not there" and gets registered again into the damaged page.
    q.exec(QStringLiteral("PRAGMA cell_size_check=ON"));
    sqlite3* h = handleOf(db);
    if (!h)
        return false;
    if (sqlite3_create_collation_v2(h, Banco::Colacao, SQLITE_UTF16_ALIGNED, nullptr, comparaPtBr, nullptr) !=
        SQLITE_OK)
        return false;
    if (sqlite3_create_function_v2(h, "dobra", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funcaoDobra, nullptr,
                                   nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_commit_hook(h, antesDoCommit, h);
    return sqlite3_set_authorizer(h, autoriza, h) == SQLITE_OK;
}

bool emModoWal(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next() &&
           q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

bool soLeitura(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    return !h || sqlite3_db_readonly(h, "main") == 1;
}

bool preparaEscrita(QSqlDatabase& db, Falha* falha)
{
    auto falhou = [&](const QSqlQuery& q) {
        qWarning().noquote() << "database" << db.databaseName() << q.lastQuery() << "->" << q.lastError().text();
        if (falha)
            *falha = classifica(q.lastError());
        return false;
    };
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return falhou(q);
    // A file or folder that takes no writing is found here, not at the first save of the day.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return falhou(q);
    q.exec(QStringLiteral("ROLLBACK"));
    if (soLeitura(db)) {
        qWarning() << "database opened read-only" << db.databaseName();
        if (falha)
            *falha = Falha::SomenteLeitura;
        return false;
    }
    return true;
}

namespace {

// Rows read per index when sampling: enough for the planner to tell a column of a few values from a key,
// and quick on a file of a gigabyte (under a second, cold, on ten years of a store).
constexpr int LimiteAnalise = 1000;

void limitaAnalise(QSqlQuery& q)
{
    q.exec(QStringLiteral("PRAGMA analysis_limit=%1").arg(LimiteAnalise));
}

} // namespace

int completaEstatisticas(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_stat1'")) || !q.next())
        return -1;
    const bool temEstatisticas = q.value(0).toInt() > 0;
    // Indexes declared by the program (SQLite's own have no text) that have no statistics yet.
    const QString semEstatistica =
        temEstatisticas
            ? QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                             "AND name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL)")
            : QStringLiteral("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL");
    if (!q.exec(semEstatistica))
        return -1;
    QList<QPair<QString, QString>> faltam;
    while (q.next())
        faltam.append({q.value(0).toString(), q.value(1).toString()});
    auto nomeSql = [](QString nome) {
        return QLatin1Char('"') + nome.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    };
    // An empty table gets no statistics: it is looked at again at the next start, which costs one row read.
    QHash<QString, bool> temLinhas;
    QStringList analisar;
    for (const auto& [indice, tabela] : faltam) {
        auto it = temLinhas.find(tabela);
        if (it == temLinhas.end()) {
            if (!q.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(nomeSql(tabela))))
                return -1;
            it = temLinhas.insert(tabela, q.next());
        }
        if (*it)
            analisar << indice;
    }
    if (analisar.isEmpty())
        return 0;
    limitaAnalise(q);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return -1;
    for (const QString& indice : analisar) {
        if (!q.exec(QStringLiteral("ANALYZE %1").arg(nomeSql(indice)))) {
            qWarning().noquote() << "ANALYZE" << indice << "->" << q.lastError().text();
            q.exec(QStringLiteral("ROLLBACK"));
            return -1;
        }
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return -1;
    return int(analisar.size());
}

void checkpointsAutomaticos(QSqlDatabase& db, bool liga)
{
    if (sqlite3* h = handleOf(db))
        sqlite3_wal_autocheckpoint(h, liga && !g_travasPerdidas.load() ? 1000 : 0);
}

void otimizaAoFechar(QSqlDatabase& db, bool verificada)
{
    if (!db.isOpen())
        return;
    // A copy that lost its locks may hold a log another copy already copied into the file and deleted: copied
    // again at close, its stale pages would overwrite that copy's. Nothing is written, whatever the log holds.
    if (g_travasPerdidas.load()) {
        if (sqlite3* h = handleOf(db)) {
            sqlite3_wal_autocheckpoint(h, 0);
            sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        return;
    }
    if (g_recusaEscritas.load() || !verificada) {
        // What the write-ahead log holds stays beside the file, as it is, for whoever repairs it (or, on a
        // sound store whose check was not over, for the next start). An empty log has nothing to copy: SQLite
        // then closes as usual, which writes nothing into the file and removes the log and its index.
        if (QFileInfo(db.databaseName() + QStringLiteral("-wal")).size() > 0)
            if (sqlite3* h = handleOf(db))
                sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return;
    }
    QSqlQuery q(db);
    limitaAnalise(q);
    q.exec(QStringLiteral("PRAGMA optimize"));
}

namespace {

std::function<void(const QString&)> g_observador;

int rastreia(unsigned tipo, void*, void* p, void*)
{
    if (tipo == SQLITE_TRACE_STMT && g_observador)
        g_observador(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
    return 0;
}

} // namespace

void observaConsultas(QSqlDatabase& db, std::function<void(const QString& sql)> observador)
{
    sqlite3* h = handleOf(db);
    if (!h)
        return;
    g_observador = std::move(observador);
    sqlite3_trace_v2(h, g_observador ? SQLITE_TRACE_STMT : 0, g_observador ? rastreia : nullptr, nullptr);
}

namespace {

std::function<void()> g_aoProgredir;

int progride(void*)
{
    if (g_aoProgredir)
        g_aoProgredir();
    return 0; // never interrupts the statement
}

} // namespace

void acompanhaProgresso(QSqlDatabase& db, std::function<void()> aoProgredir)
{
    sqlite3* h = handleOf(db);
    if (!h)
        return;
    g_aoProgredir = std::move(aoProgredir);
    sqlite3_progress_handler(h, g_aoProgredir ? 20000 : 0, g_aoProgredir ? progride : nullptr, nullptr);
}

QStringList planoDe(QSqlDatabase& db, const QString& sql)
{
    QStringList linhas;
    sqlite3* h = handleOf(db);
    sqlite3_stmt* st = nullptr;
    const QByteArray texto = (QStringLiteral("EXPLAIN QUERY PLAN ") + sql).toUtf8();
    if (!h || sqlite3_prepare_v2(h, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return linhas;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
    return linhas;
}

bool iniciaTransacao(QSqlDatabase& db, Falha* falha, bool imediata)
{
    QSqlQuery q(db);
    if (q.exec(imediata ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")))
        return true;
    qWarning().noquote() << "cannot begin transaction" << q.lastError().text();
    if (falha)
        *falha = classifica(q.lastError());
    return false;
}

bool escrevePendentes(QSqlDatabase& db, Falha* falha)
{
    sqlite3* h = handleOf(db);
    const int codigo = h ? sqlite3_db_cacheflush(h) : SQLITE_MISUSE;
    if (codigo == SQLITE_OK)
        return true;
    qWarning().noquote() << "cannot write the pending changes" << sqlite3_errstr(codigo);
    if (falha)
        *falha = classificaCodigo(codigo);
    return false;
}

bool seguraEscrita(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    return h && sqlite3_txn_state(h, "main") == SQLITE_TXN_WRITE;
}

bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro, const std::function<void()>& entrePassos)
{
    sqlite3* origem = handleOf(db);
    if (!origem) {
        if (erro)
            *erro = QStringLiteral("banco não aberto");
        return false;
    }
    // Never through a link: the copy is made under its own name. The folder it goes in is named by its resolved
    // path (a data folder reached through a link, or under a linked folder, is where it is), so that SQLite's
    // refusal of a link anywhere in the name refuses only one put there since the caller looked inside the data
    // folder (ArquivosDaLoja::proprioSeguro, which names it).
    const QFileInfo info(destino);
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (pasta.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("a pasta do destino não existe");
        return false;
    }
    const QByteArray caminho = QFile::encodeName(QDir(pasta).filePath(info.fileName()));
    sqlite3* alvo = nullptr;
    if (sqlite3_open_v2(caminho.constData(), &alvo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                        nullptr) != SQLITE_OK) {
        if (erro)
            *erro = QString::fromUtf8(sqlite3_errmsg(alvo));
        sqlite3_close(alvo);
        return false;
    }
    sqlite3_backup* b = sqlite3_backup_init(alvo, "main", origem, "main");
    int rc = SQLITE_ERROR;
    if (b) {
        // About 4 MB a step with 4 KB pages.
        const int paginas = entrePassos ? 1024 : -1;
        do {
            rc = sqlite3_backup_step(b, paginas);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                sqlite3_sleep(50);
            if (rc == SQLITE_OK && entrePassos)
                entrePassos();
        } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
        sqlite3_backup_finish(b);
    }
    bool ok = (rc == SQLITE_DONE) && sqlite3_errcode(alvo) == SQLITE_OK;
    if (!ok && erro)
        *erro = QString::fromUtf8(sqlite3_errmsg(alvo));
    sqlite3_close(alvo);
    if (!ok)
        return false;
    // The pages came with the store's write-ahead mode, which a connection learns when it opens the file: the
    // copy is opened again and made one file that stands alone.
    alvo = nullptr;
    ok = sqlite3_open_v2(caminho.constData(), &alvo, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) ==
             SQLITE_OK &&
         sqlite3_exec(alvo, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && erro)
        *erro = QString::fromUtf8(sqlite3_errmsg(alvo));
    sqlite3_close(alvo);
    return ok;
}

namespace {

int chamaEntrePassos(void* p)
{
    (*static_cast<const std::function<void()>*>(p))();
    return 0;
}

bool verificaHandle(sqlite3* h, QString* problema, const std::function<void()>& entrePassos)
{
    if (entrePassos)
        sqlite3_progress_handler(h, 200000, chamaEntrePassos, const_cast<std::function<void()>*>(&entrePassos));
    QStringList achados;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            achados << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    const QString erroSqlite = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    if (entrePassos)
        sqlite3_progress_handler(h, 0, nullptr, nullptr);
    const bool ok = rc == SQLITE_DONE && achados == QStringList{QStringLiteral("ok")};
    if (!ok) {
        qWarning().noquote() << "integrity_check:"
                             << (achados.isEmpty() ? erroSqlite : achados.join(QLatin1Char('\n')));
        if (problema)
            *problema = achados.isEmpty() || rc != SQLITE_DONE ? erroSqlite : achados.first();
    }
    return ok;
}

} // namespace

VerificacaoEmFundo::VerificacaoEmFundo(const QString& arquivo, std::function<void()> fim)
{
    m_fio = std::thread([this, arquivo, fim = std::move(fim)] { executa(arquivo, fim); });
}

VerificacaoEmFundo::~VerificacaoEmFundo()
{
    interrompe();
    if (m_fio.joinable())
        m_fio.join();
}

VerificacaoEmFundo::Estado VerificacaoEmFundo::aguarda(int ms)
{
    std::unique_lock trava(m_mutex);
    const auto acabou = [this] { return m_estado.load() != Estado::Andando; };
    if (ms < 0)
        m_fim.wait(trava, acabou);
    else
        m_fim.wait_for(trava, std::chrono::milliseconds(ms), acabou);
    return m_estado.load();
}

void VerificacaoEmFundo::interrompe()
{
    std::lock_guard trava(m_mutex);
    m_parar = true;
    if (m_conexao)
        sqlite3_interrupt(m_conexao);
}

void VerificacaoEmFundo::executa(const QString& arquivo, const std::function<void()>& fim)
{
    // What this thread meets is told here, once the check is over, not by SQLite's error log.
    SemVigia propria;
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    QStringList achados;
    {
        std::lock_guard trava(m_mutex);
        m_conexao = h;
        if (m_parar.load())
            rc = SQLITE_INTERRUPT;
    }
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(h, 1);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_stmt* st = nullptr;
        // Every index entry matched with its row where the store is small enough for it to take seconds; a
        // bigger one is looked at page by page (the entries of an index may then be missing unseen: the
        // backup's check of its copy finds those).
        const bool completa = QFileInfo(arquivo).size() <= MaximoVerificacaoCompleta;
        rc = sqlite3_prepare_v2(h, completa ? "PRAGMA integrity_check" : "PRAGMA quick_check", -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                achados << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    const QString erro = QString::fromUtf8(sqlite3_errmsg(h));
    {
        std::lock_guard trava(m_mutex);
        m_conexao = nullptr;
    }
    sqlite3_close(h);
    Estado estado = Estado::Interrompida;
    if (rc == SQLITE_DONE && achados == QStringList{QStringLiteral("ok")})
        estado = Estado::Passou;
    else if (((rc == SQLITE_DONE && !achados.isEmpty()) || classificaCodigo(rc) == Falha::NaoEBanco) &&
             (g_travasPerdidas.load() || !travasIntactas())) {
        // Read by a copy that lost its locks, while others changed the store: neither sound nor damaged.
        perdeTravas();
    } else if ((rc == SQLITE_DONE && !achados.isEmpty()) || classificaCodigo(rc) == Falha::NaoEBanco) {
        qWarning().noquote() << "check at start:" << (achados.isEmpty() ? erro : achados.join(QLatin1Char('\n')));
        estado = Estado::Falhou;
        // Refused at once: a save begun from now on writes nothing more into the damaged file.
        m_achou = !g_recusaEscritas.exchange(true);
    } else if (!m_parar.load()) {
        // Neither sound nor damaged as far as it went (the file could not be read): the program goes on
        // without writing anything of its own accord.
        qWarning().noquote() << "check at start could not run:" << erro;
    }
    {
        std::lock_guard trava(m_mutex);
        m_estado = estado;
    }
    m_fim.notify_all();
    if (estado != Estado::Interrompida && fim)
        fim();
}

bool verificaArquivo(const QString& arquivo, QString* problema, const std::function<void()>& entrePassos)
{
    SemVigia copia;
    sqlite3* h = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok)
        ok = verificaHandle(h, problema, entrePassos);
    else if (problema)
        *problema = QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_close(h);
    return ok;
}

bool verifica(QSqlDatabase& db, QString* problema, const std::function<void()>& entrePassos)
{
    sqlite3* h = handleOf(db);
    if (!h) {
        if (problema)
            *problema = QStringLiteral("banco não aberto");
        return false;
    }
    return verificaHandle(h, problema, entrePassos);
}

namespace {

// The file system kinds the kernel reports by number (statfs f_type) that are network drives.
struct SistemaEmRede
{
    quint32 numero;
    const char* nome;
};
constexpr SistemaEmRede SistemasEmRede[] = {
    {0x6969, "nfs"},      {0x517B, "smb"},      {0xFF534D42, "cifs"},   {0xFE534D42, "smb2"},
    {0x564C, "ncpfs"},    {0x73757245, "coda"}, {0x5346414F, "afs"},    {0x6B414653, "kafs"},
    {0x00C36400, "ceph"}, {0x47504653, "gpfs"}, {0x0BD00BD0, "lustre"},
};

// A mount point as /proc/self/mountinfo writes it: blanks and the like as octal escapes ("\040").
QString desescapa(const QString& campo)
{
    QString r;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (campo.at(i) == QLatin1Char('\\') && i + 3 < campo.size()) {
            bool ok = false;
            const int c = campo.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                r += QChar(c);
                i += 3;
                continue;
            }
        }
        r += campo.at(i);
    }
    return r;
}

QString tipoPelaMontagem(const QString& caminho)
{
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return tipoNaTabelaDeMontagens(f.readAll(), caminho);
}

} // namespace

QString sistemaArquivos(const QString& pasta)
{
    const QString caminho = QFileInfo(pasta).canonicalFilePath();
    if (caminho.isEmpty())
        return QString();
    struct statfs info = {};
    if (statfs(QFile::encodeName(caminho).constData(), &info) != 0)
        return QString();
    const auto numero = static_cast<quint32>(info.f_type);
    for (const SistemaEmRede& s : SistemasEmRede)
        if (s.numero == numero)
            return QString::fromLatin1(s.nome);
    // Anything else, file systems in user space (sshfs, rclone) among them, by its name in the mount table.
    const QString tipo = tipoPelaMontagem(caminho);
    return tipo.isEmpty() ? QStringLiteral("0x%1").arg(numero, 0, 16) : tipo;
}

QString tipoNaTabelaDeMontagens(const QByteArray& tabela, const QString& caminho)
{
    QString tipo;
    qsizetype maior = -1;
    for (const QByteArray& bruta : tabela.split('\n')) {
        const QStringList partes = QString::fromUtf8(bruta).split(QLatin1Char(' '));
        const qsizetype separador = partes.indexOf(QStringLiteral("-"));
        if (partes.size() < 5 || separador < 5 || separador + 1 >= partes.size())
            continue;
        const QString ponto = desescapa(partes.at(4));
        const QString prefixo = ponto.endsWith(QLatin1Char('/')) ? ponto : ponto + QLatin1Char('/');
        // The longest mount point that holds the folder; of two on the same point, the later one covers the
        // earlier.
        if ((caminho == ponto || caminho.startsWith(prefixo)) && ponto.size() >= maior) {
            maior = ponto.size();
            tipo = partes.at(separador + 1);
        }
    }
    return tipo;
}

bool emRede(const QString& sistema)
{
    const QString s = sistema.toLower();
    for (const SistemaEmRede& r : SistemasEmRede)
        if (s == QLatin1String(r.nome))
            return true;
    static const QStringList outros{
        QStringLiteral("nfs4"),        QStringLiteral("smbfs"),         QStringLiteral("smb3"),
        QStringLiteral("ncp"),         QStringLiteral("davfs"),         QStringLiteral("glusterfs"),
        QStringLiteral("fuse.sshfs"),  QStringLiteral("sshfs"),         QStringLiteral("fuse.rclone"),
        QStringLiteral("fuse.s3fs"),   QStringLiteral("fuse.gcsfuse"),  QStringLiteral("fuse.glusterfs"),
        QStringLiteral("fuse.davfs2"), QStringLiteral("fuse.smbnetfs"), QStringLiteral("fuse.curlftpfs")};
    return outros.contains(s);
}

} // namespace tavra::sqlite
