#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

struct sqlite3;

namespace tavra::sqlite {

// Everything that only SQLite needs lives here, so another database server can stand behind Banco.

// Why a database could not be used, as far as the store needs to know.
// TravasPerdidas: this copy no longer holds SQLite's locks on the store (see travasIntactas); VersaoPosterior: the
// store was brought up to date by a later release of the program than this one.
enum class Falha { Nenhuma, NaoEBanco, SomenteLeitura, DiscoCheio, Bloqueado, TravasPerdidas, VersaoPosterior, Outra };
Falha classifica(const QSqlError& erro);
// The same for one of SQLite's result codes (extended or primary).
Falha classificaCodigo(int codigo);

// SQLite reports to its error log every damage it meets (SQLITE_CORRUPT, SQLITE_NOTADB), on whatever statement
// and wherever the program reads: a loop over rows that stops early, a look-up that only finds nothing. From
// then on every change is refused (see recusaEscritas) and `aviso` is called. It must be installed before the
// first connection opens; false when SQLite was already in use (then only the failures the data layer sees
// itself are told apart).
bool vigiaDanos(std::function<void()> aviso);
// While one exists, damage met by this thread is not the store's (the check of a copy on a disk of its own).
class SemVigia
{
public:
    SemVigia();
    ~SemVigia();
    SemVigia(const SemVigia&) = delete;
    SemVigia& operator=(const SemVigia&) = delete;
};

// A damaged file is left exactly as it is, for the backup that replaces it or for whoever repairs it: from
// recusaEscritas(true) on, the connections set up by preparaConexao refuse every change (rows, tables,
// statistics), and closing them neither optimizes nor copies the write-ahead log into the file.
void recusaEscritas(bool recusa);
bool escritasRecusadas();

// SQLite's locks are POSIX advisory locks: they belong to the process, and the close of any descriptor of the file,
// opened by anything in the process (a file dialog guessing a type, a copy, a reader of a picture), drops every one
// of them without SQLite knowing. A copy of the program that lost them is invisible to the others: the next
// connection that closes takes itself for the last, copies the write-ahead log into the file and deletes it, and
// whatever this copy writes afterwards goes into a deleted log and is lost (or, copied back later, overwrites what
// another copy wrote). So as the store opens, the copy marks the store's file and its shared-memory index with
// locks of its own (vigiaTravas), which the same closes drop, and before any save it asks the kernel whether it
// still holds them (travasIntactas): about those two files alone, so the answer and its cost are the same whatever
// other programs lock, and in any PID namespace. It asks too whether the store's names (the file, its log, its index)
// still lead to the files they led to as it opened: a store moved aside and another put in its place (a backup
// restored with this copy open) is lost to this copy as surely. True while nothing is watched (no store open, or a
// system that cannot tell). vigiaTravas is false when the marks could not be taken (every one held by other copies,
// a file system that refuses the lock) or are not on the files SQLite has open: such a copy could lose SQLite's
// locks without knowing, and must not write. soltaTravas only after SQLite closed the store: closing the marks'
// descriptors earlier would drop SQLite's locks too.
// marcaArquivo takes the store's file's mark alone, before anything is written: a copy that finds every one held
// by other copies opens the store for reading only and writes nothing, whatever the store's journal (a store just
// restored from a backup is a rollback-journal file, which the change to a write-ahead log would rewrite). The copy
// that got it makes the store a write-ahead one (preparaEscrita) and then vigiaTravas takes that mark again (SQLite
// drops it with its own when it unlocks a rollback-journal file) and the index's.
bool marcaArquivo(QSqlDatabase& db);
bool vigiaTravas(QSqlDatabase& db);
// A copy that writes and lost its store (its name leads to another file now, or to none: a store moved away, or another
// renamed over it) puts the log and index it opened aside as soon as the loss is known (perdeTravas), and again at
// every call while the names still lead to them: moved into a folder of their own beside the store, named
// Banco::PrefixoRestos and the time, or renamed in place to names that begin so when no folder can be made. Then no
// connection that opens the file now under the name applies them to it, nor deletes them (the log holds this copy's
// last saves). The folder (or the data folder) first, then the names moved; empty when nothing was.
QStringList afastaLogPerdido();
void soltaTravas();
bool travasIntactas();
// Once the locks are found lost, for as long as the program runs: every change to the store's file is refused
// (the commit of a save under way turned into its rollback), no checkpoint copies the stale log into the file and
// nothing is written at close. perdeTravas marks it; travasPerdidas tells.
void perdeTravas();
// Called once as the loss is marked, maybe from inside SQLite (the check of a commit): it may only take note.
void defineAvisoPerda(std::function<void()> aviso);
bool travasPerdidas();
// At the opening of a store: its locks are new.
void esqueceTravasPerdidas();

// The check of the whole store at every start: on a read-only connection of its own, in a thread of its own, so
// that neither the start nor a sale waits for it. A store up to MaximoVerificacaoCompleta bytes is checked
// fully (PRAGMA integrity_check: every index entry matched with its row, which finds an index page overwritten
// by another whole one); a bigger one page by page (quick_check), which takes a fraction of the time.
// Damage it finds refuses every change at once (recusaEscritas), as damage met anywhere else does.
constexpr qint64 MaximoVerificacaoCompleta = 64LL * 1024 * 1024;

class VerificacaoEmFundo
{
public:
    enum class Estado { Andando, Passou, Falhou, Interrompida };
    // `fim` is called on the check's thread when it ends (not when it is interrupted): it may only take note.
    VerificacaoEmFundo(const QString& arquivo, std::function<void()> fim);
    // Interrupts the check and waits for its thread.
    ~VerificacaoEmFundo();
    VerificacaoEmFundo(const VerificacaoEmFundo&) = delete;
    VerificacaoEmFundo& operator=(const VerificacaoEmFundo&) = delete;

    Estado estado() const { return m_estado.load(); }
    // Whether this check was the first to find the store damaged (so that the damage is told once).
    bool achouODano() const { return m_achou.load(); }
    // Waits up to `ms` milliseconds (negative: as long as it takes) for the check to end; its state then.
    Estado aguarda(int ms = -1);
    // Stops the check where it is: neither passed nor failed.
    void interrompe();

private:
    void executa(const QString& arquivo, const std::function<void()>& fim);

    std::atomic<Estado> m_estado{Estado::Andando};
    std::atomic<bool> m_parar{false};
    std::atomic<bool> m_achou{false};
    std::mutex m_mutex;
    ::sqlite3* m_conexao = nullptr; // the check's own connection, while it runs
    std::condition_variable m_fim;
    std::thread m_fio;
};

// The tables whose rows are only ever written as part of a save (see Banco::TabelasDaGravacao): a statement that
// would change one of them on a connection with no transaction open is refused as it is prepared (SQLite's
// SQLITE_AUTH), logged, and handed to `aviso` with the table's name, from inside SQLite (it may only take note, or
// stop the program: the test kit's does). Every connection set up by preparaConexao keeps to it.
void guardaTabelasDaGravacao(const QStringList& tabelas, std::function<void(const QString& tabela)> aviso);

// Pragmas of the connection (busy timeout, sync, cache) and the text functions the queries use:
// collation PTBR and the function dobra(). It proves that the file is a database by reading it, and writes
// nothing; on failure *falha (when given) says why.
// Every commit of the watched store's file checks travasIntactas first and is turned into a rollback when they are
// lost.
bool preparaConexao(QSqlDatabase& db, Falha* falha = nullptr);
// For a copy that writes: the store made a write-ahead one (the first write of a store in another journal mode) and
// proved writable (a file or folder that takes no writing found here, not at the first save of the day).
bool preparaEscrita(QSqlDatabase& db, Falha* falha = nullptr);
// Whether the store is in write-ahead mode now; whether SQLite opened it for reading only (the file takes no write).
bool emModoWal(QSqlDatabase& db);
bool soLeitura(QSqlDatabase& db);

// How long a statement waits for another terminal (or program) holding the store before it is refused.
constexpr int EsperaOcupadoMs = 5000;
// The wait in force: EsperaOcupadoMs unless shortened (tests that play another terminal holding the store);
// 0 or less puts EsperaOcupadoMs back.
int esperaOcupadoMs();
void defineEsperaOcupadoMs(int ms);
// Called on the program's main thread, every few ms while one of its statements waits for the store, with the
// time waited so far, and once more with `desiste` when the wait is over without the store (the statement is
// refused): the windows say that the program waits. Empty: nothing is called.
void defineEnquantoEspera(std::function<void(int esperadoMs, bool desiste)> aviso);

// The query planner's statistics (sqlite_stat1). Without them SQLite may read a table through the index of a
// column of two values (an account's state) instead of the customer's or the day's, and a counter look-up on
// ten years of data takes a second instead of a millisecond. The statistics are gathered as SQLite advises for
// programs: a bounded sample (analysis_limit) when an index that holds rows has none yet (the first start of
// an older store, a table's first rows, a new index), and PRAGMA optimize at close, which refreshes the
// tables whose size changed much. Both write to the file, so both wait for the store's check to pass.
// Returns the number of indexes analysed, or -1 on failure.
int completaEstatisticas(QSqlDatabase& db);
// Until the store's check has passed the program writes nothing of its own accord: no automatic checkpoint
// copies the write-ahead log into the file. `liga` once it passed.
void checkpointsAutomaticos(QSqlDatabase& db, bool liga);
// At close: with the store checked and sound, the statistics refreshed and the write-ahead log copied into the
// file, as SQLite does at close. Otherwise nothing is written into the file: what the log holds stays beside
// it, and an empty log is removed as SQLite removes it (no -wal or -shm is left that was not there).
void otimizaAoFechar(QSqlDatabase& db, bool verificada);

// Calls `observador` with the text of every statement the connection starts (as written, with its '?'),
// so that a check can ask SQLite how it plans the statements a screen really runs. An empty function
// stops observing.
void observaConsultas(QSqlDatabase& db, std::function<void(const QString& sql)> observador);
// Calls `aoProgredir` now and then while a statement of the connection runs (every few thousand of SQLite's
// steps), on the thread running it: a long step can keep a window painted meanwhile. Empty: stops.
void acompanhaProgresso(QSqlDatabase& db, std::function<void()> aoProgredir);
// How SQLite plans a statement: the lines of EXPLAIN QUERY PLAN, parameters left unbound.
QStringList planoDe(QSqlDatabase& db, const QString& sql);

// Starts a transaction that takes the write lock at once, waiting up to the busy timeout for another
// program writing the same file; a save that reads first and writes after then cannot be refused
// half-way because another program wrote in between.
// On failure *falha (when given) says why. Not imediata: a transaction that writes only the connection's own
// tables, which takes no lock of the store file and so never keeps another terminal waiting.
bool iniciaTransacao(QSqlDatabase& db, Falha* falha = nullptr, bool imediata = true);

// Inside a transaction: what it changed so far written into the write-ahead log, not yet committed, so that a
// full disk or a refused write shows before anything is done that depends on the save. On failure *falha
// (when given) says why; the caller then rolls the transaction back.
bool escrevePendentes(QSqlDatabase& db, Falha* falha = nullptr);
// Whether the connection holds the store file's write lock now (a write transaction is open on it): a
// connection's own tables, written in a transaction of their own, do not take it.
bool seguraEscrita(QSqlDatabase& db);

// A consistent copy of the open database into another file, even while the program works on it. With
// entrePassos the copy goes in steps of a few megabytes and calls it between them (to keep a window
// painted); what the program writes meanwhile through this connection is in the copy too.
// The copy is a file of its own (no write-ahead log beside it), ready to be put in the store's place.
bool copiaOnline(QSqlDatabase& db, const QString& destino, QString* erro = nullptr,
                 const std::function<void()>& entrePassos = {});

// Whether SQLite finds a database whole (PRAGMA integrity_check: every page, row and index entry readable, in
// order, and every index entry matching its row; minutes on a very big store): a file opened read-only (the
// backup's copy), or the open connection. On failure *problema (when given) holds SQLite's first finding. entrePassos
// is called now and then meanwhile.
bool verificaArquivo(const QString& arquivo, QString* problema = nullptr,
                     const std::function<void()>& entrePassos = {});
bool verifica(QSqlDatabase& db, QString* problema = nullptr, const std::function<void()>& entrePassos = {});

// SQLite keeps the index of its write-ahead log in memory shared by the programs of one computer, so the
// database must not be on a network drive, where each computer would keep its own.
// The kind of file system a folder is on ("ext4", "nfs", "cifs", "fuse.sshfs"...), empty when unknown: the
// kernel's number for it, or for a file system in user space the mount table's name.
QString sistemaArquivos(const QString& pasta);
// The kind of the mount that holds `caminho` (a canonical path) in a table as /proc/self/mountinfo writes it.
QString tipoNaTabelaDeMontagens(const QByteArray& tabela, const QString& caminho);
// Whether a file system of that kind is a network drive.
bool emRede(const QString& sistema);

} // namespace tavra::sqlite
