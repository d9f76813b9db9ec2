#pragma once

#include <QList>
#include <QString>
#include <sys/types.h>

namespace tavra::teste {

// A run of single-byte locks on one file: `quantas` bytes from `inicio` on, each `passo` bytes after the last.
struct FaixaTravas
{
    QString arquivo;
    off_t inicio = 0;
    int quantas = 0;
    off_t passo = 1;
};

// Another program beside the store that holds locks of its own: a process of its own (the locks of this one
// would be this process's), which ends with the object, or with the test program.
class TabelaTravas
{
public:
    // Keeps the machine's lock table long and busy, as a file server's clients, a browser or many SQLite programs
    // do: `fixas` locks held on a file of its own, and `mexidas` more taken and dropped over and over for as long
    // as it lives (each lock on a byte of its own with a free byte between, so the kernel keeps and lists each
    // apart).
    TabelaTravas(const QString& arquivo, int fixas, int mexidas);
    // Holds every lock of `faixas` (the files made when missing) and does nothing else.
    explicit TabelaTravas(const QList<FaixaTravas>& faixas);
    ~TabelaTravas();
    TabelaTravas(const TabelaTravas&) = delete;
    TabelaTravas& operator=(const TabelaTravas&) = delete;

    // Whether the locks are all held (the process started and took them).
    bool pronta() const { return m_pronta; }

private:
    // The process: `mexidas` locks after the first run's, taken and dropped over and over.
    void inicia(const QList<FaixaTravas>& faixas, int mexidas);

    pid_t m_pid = -1;
    bool m_pronta = false;
};

} // namespace tavra::teste
