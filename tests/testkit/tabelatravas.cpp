#include "testkit/tabelatravas.h"

#include <QFile>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavra::teste {

namespace {

// Each lock on a byte of its own with a free byte between: the kernel keeps (and lists) each apart.
void trava(int fd, short tipo, int n)
{
    struct flock f = {};
    f.l_type = tipo;
    f.l_whence = SEEK_SET;
    f.l_start = 2 * off_t(n);
    f.l_len = 1;
    ::fcntl(fd, F_SETLK, &f);
}

} // namespace

TabelaTravas::TabelaTravas(const QString& arquivo, int fixas, int mexidas)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    int pronto[2];
    if (::pipe(pronto) != 0)
        return;
    m_pid = ::fork();
    if (m_pid == 0) {
        // Only system calls from here on: the child of a program with threads.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(pronto[0]);
        const int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            ::_exit(1);
        for (int i = 0; i < fixas; ++i)
            trava(fd, F_WRLCK, i);
        const char um = 1;
        if (::write(pronto[1], &um, 1) != 1)
            ::_exit(1);
        for (;;) {
            for (int i = 0; i < mexidas; ++i)
                trava(fd, F_WRLCK, fixas + i);
            for (int i = 0; i < mexidas; ++i)
                trava(fd, F_UNLCK, fixas + i);
        }
    }
    ::close(pronto[1]);
    char um = 0;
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
