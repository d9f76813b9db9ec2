/*
 * Puts a SQLite VFS in front of the default one that forwards every call unchanged, except file
 * writes, which fail with SQLITE_IOERR_WRITE while recusa(true) holds. prepara copies the default
 * VFS's settings once into g_vfs and g_metodos. The EscritaRecusada constructor registers g_vfs as
 * the default, so only connections opened afterwards go through it, and the destructor restores
 * the real default. abre lays each wrapped file out in the space SQLite gives it, and every method
 * reaches the real file through real().
 */
#include "escritarecusada.h"

#include <atomic>
#include <cstring>
#include <sqlite3.h>

namespace tavra::teste {

namespace {

// One flag for every file opened through this VFS: writes to the database, its journal and its WAL
// are refused alike.
std::atomic<bool> g_recusa{false};
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_metodos;

// The file as SQLite sees it: our methods first, the system's file right after.
struct Arquivo
{
    sqlite3_file base;
    // Points just past this struct, into the same block SQLite allocated; szOsFile reserves room
    // for both.
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<Arquivo*>(f)->real;
}

int fecha(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}
int le(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int escreve(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    // Every other method passes straight through, so reads, syncs and locks keep working while
    // writes are refused.
    if (g_recusa.load())
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int trunca(sqlite3_file* f, sqlite3_int64 n)
{
    return real(f)->pMethods->xTruncate(real(f), n);
}
int sincroniza(sqlite3_file* f, int flags)
{
    return real(f)->pMethods->xSync(real(f), flags);
}
int tamanho(sqlite3_file* f, sqlite3_int64* n)
{
    return real(f)->pMethods->xFileSize(real(f), n);
}
int trava(sqlite3_file* f, int n)
{
    return real(f)->pMethods->xLock(real(f), n);
}
int destrava(sqlite3_file* f, int n)
{
    return real(f)->pMethods->xUnlock(real(f), n);
}
int reservada(sqlite3_file* f, int* r)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}
int controleArquivo(sqlite3_file* f, int op, void* a)
{
    return real(f)->pMethods->xFileControl(real(f), op, a);
}
int setor(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int caracteristicas(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int shmMapeia(sqlite3_file* f, int i, int tam, int estende, void volatile** p)
{
    return real(f)->pMethods->xShmMap(real(f), i, tam, estende, p);
}
int shmTrava(sqlite3_file* f, int o, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), o, n, flags);
}
void shmBarreira(sqlite3_file* f)
{
    real(f)->pMethods->xShmBarrier(real(f));
}
int shmDesmapeia(sqlite3_file* f, int apaga)
{
    return real(f)->pMethods->xShmUnmap(real(f), apaga);
}
int busca(sqlite3_file* f, sqlite3_int64 o, int n, void** p)
{
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int solta(sqlite3_file* f, sqlite3_int64 o, void* p)
{
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

int abre(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida)
{
    auto* a = reinterpret_cast<Arquivo*>(f);
    a->real = reinterpret_cast<sqlite3_file*>(a + 1);
    // Cleared first: if the real open fails or gives no methods, a null pMethods tells SQLite not
    // to call xClose on the wrapper.
    a->base.pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, nome, a->real, flags, saida);
    if (rc == SQLITE_OK && a->real->pMethods)
        a->base.pMethods = &g_metodos;
    return rc;
}

int apaga(sqlite3_vfs*, const char* nome, int sincroniza)
{
    return g_real->xDelete(g_real, nome, sincroniza);
}
int acessa(sqlite3_vfs*, const char* nome, int flags, int* r)
{
    return g_real->xAccess(g_real, nome, flags, r);
}
int nomeCompleto(sqlite3_vfs*, const char* nome, int n, char* saida)
{
    return g_real->xFullPathname(g_real, nome, n, saida);
}
void* abreBiblioteca(sqlite3_vfs*, const char* nome)
{
    return g_real->xDlOpen(g_real, nome);
}
void erroBiblioteca(sqlite3_vfs*, int n, char* msg)
{
    g_real->xDlError(g_real, n, msg);
}
void (*simbolo(sqlite3_vfs*, void* p, const char* nome))(void)
{
    return g_real->xDlSym(g_real, p, nome);
}
void fechaBiblioteca(sqlite3_vfs*, void* p)
{
    g_real->xDlClose(g_real, p);
}
int aleatorio(sqlite3_vfs*, int n, char* saida)
{
    return g_real->xRandomness(g_real, n, saida);
}
int dorme(sqlite3_vfs*, int micro)
{
    return g_real->xSleep(g_real, micro);
}
int agora(sqlite3_vfs*, double* t)
{
    return g_real->xCurrentTime(g_real, t);
}
int ultimoErro(sqlite3_vfs*, int n, char* saida)
{
    // The guard avoids calling a default VFS's missing xGetLastError through a null pointer; 0 is
    // returned instead.
    return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, saida) : 0;
}
int agora64(sqlite3_vfs*, sqlite3_int64* t)
{
    return g_real->xCurrentTimeInt64(g_real, t);
}

void prepara()
{
    // Runs once; a later EscritaRecusada reuses the tables built here and the VFS that was the
    // default the first time.
    if (g_real)
        return;
    g_real = sqlite3_vfs_find(nullptr);
    // Version 3 of the methods carries the shared-memory and memory-map calls, so WAL and mmap
    // still reach the real file.
    g_metodos = {3,        fecha,       le,           escreve,         trunca, sincroniza,      tamanho,
                 trava,    destrava,    reservada,    controleArquivo, setor,  caracteristicas, shmMapeia,
                 shmTrava, shmBarreira, shmDesmapeia, busca,           solta};
    std::memset(&g_vfs, 0, sizeof g_vfs);
    // Version 2 makes SQLite read nothing past xCurrentTimeInt64, so the system-call hooks can
    // stay zeroed.
    g_vfs.iVersion = 2;
    g_vfs.szOsFile = int(sizeof(Arquivo)) + g_real->szOsFile;
    g_vfs.mxPathname = g_real->mxPathname;
    g_vfs.zName = "tavra-escrita-recusada";
    g_vfs.xOpen = abre;
    g_vfs.xDelete = apaga;
    g_vfs.xAccess = acessa;
    g_vfs.xFullPathname = nomeCompleto;
    g_vfs.xDlOpen = abreBiblioteca;
    g_vfs.xDlError = erroBiblioteca;
    g_vfs.xDlSym = simbolo;
    g_vfs.xDlClose = fechaBiblioteca;
    g_vfs.xRandomness = aleatorio;
    g_vfs.xSleep = dorme;
    g_vfs.xCurrentTime = agora;
    g_vfs.xGetLastError = ultimoErro;
    g_vfs.xCurrentTimeInt64 = agora64;
}

} // namespace

EscritaRecusada::EscritaRecusada()
{
    sqlite3_initialize();
    prepara();
    // A refusal left over from an earlier instance is cleared before the VFS becomes the default.
    g_recusa = false;
    sqlite3_vfs_register(&g_vfs, 1);
}

EscritaRecusada::~EscritaRecusada()
{
    // Cleared so a connection still open through this VFS can write again once the instance is
    // gone.
    g_recusa = false;
    // The system's files become the default again; connections still open through this one keep working.
    sqlite3_vfs_register(g_real, 1);
}

void EscritaRecusada::recusa(bool recusa)
{
    g_recusa = recusa;
}

} // namespace tavra::teste
