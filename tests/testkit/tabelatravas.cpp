/*
 * Starts a forked child process that takes single-byte fcntl write locks on one or more files and
 * keeps them until it is killed. The child writes one byte to a pipe only after every lock is
 * taken, and the parent reads it to set m_pronta. When mexidas is above zero, the child then loops
 * forever taking and dropping that many more locks after the first range. The destructor kills and
 * reaps the child.
 */
#include "testkit/tabelatravas.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace tavra::teste {

namespace {

// F_SETLK does not wait: a byte already locked by another process makes it return false at once.
bool trava(int fd, short tipo, off_t byte)
{
    struct flock f = {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = byte;
    f.l_len = 1;
    return ::fcntl(fd, F_SETLK, &f) == 0;
}

} // namespace

TabelaTravas::TabelaTravas(const QString& arquivo, int fixas, int mexidas)
{
    inicia({{arquivo, 0, fixas, 2}}, mexidas);
}

TabelaTravas::TabelaTravas(const QList<FaixaTravas>& faixas)
{
    inicia(faixas, 0);
}

void TabelaTravas::inicia(const QList<FaixaTravas>& faixas, int mexidas)
{
    if (faixas.isEmpty())
        return;
    // Everything the child needs is made here: after the fork it only makes system calls.
    std::vector<QByteArray> nomes;
    for (const FaixaTravas& faixa : faixas)
        nomes.push_back(QFile::encodeName(faixa.arquivo));
    const FaixaTravas& primeira = faixas.first();
    int pronto[2];
    if (::pipe(pronto) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only system calls from here on: the child of a program with threads.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(pronto[0]);
        int primeiroFd = -1;
        for (size_t f = 0; f < nomes.size(); ++f) {
            const FaixaTravas& faixa = faixas[qsizetype(f)];
            const int fd = ::open(nomes[f].constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                ::_exit(1);
            if (f == 0)
                primeiroFd = fd;
            for (int i = 0; i < faixa.quantas; ++i)
                if (!trava(fd, F_WRLCK, faixa.inicio + faixa.passo * i))
                    ::_exit(1);
        }
        const char um = 1;
        if (::write(pronto[1], &um, 1) != 1)
            ::_exit(1);
        // The busy locks continue the first range at the same step: inicio 0, passo 2 and quantas
        // 3 give bytes 6, 8, 10 and so on.
        const off_t depois = primeira.inicio + primeira.passo * primeira.quantas;
        for (;;) {
            if (mexidas <= 0)
                ::pause();
            for (int i = 0; i < mexidas; ++i)
                trava(primeiroFd, F_WRLCK, depois + primeira.passo * i);
            for (int i = 0; i < mexidas; ++i)
                trava(primeiroFd, F_UNLCK, depois + primeira.passo * i);
        }
    }
    ::close(pronto[1]);
    char um = 0;
    // A child that failed exits without writing, so read returns 0 and pronta stays false.
    m_pronta = m_pid > 0 && ::read(pronto[0], &um, 1) == 1;
    ::close(pronto[0]);
}

TabelaTravas::~TabelaTravas()
{
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGKILL);
    ::waitpid(m_pid, nullptr, 0);
}

} // namespace tavra::teste
