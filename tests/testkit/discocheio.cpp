#include "discocheio.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>

namespace tavra::teste {

namespace {

bool executaOk(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

DiscoQuaseCheio::DiscoQuaseCheio(const QString& pasta, qint64 livres) : m_pasta(pasta)
{
    QDir().mkpath(pasta);
    constexpr qint64 Tamanho = 256 * 1024;
    m_montado =
        executaOk(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                            QStringLiteral("size=%1").arg(Tamanho), QStringLiteral("tmpfs"), pasta});
    if (!m_montado)
        return;
    // Filled with blocks until the disk takes no more, then room for livres bytes given back.
    QFile enchimento(QDir(pasta).filePath(QStringLiteral("enchimento")));
    if (!enchimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray bloco(4096, 'x');
    while (enchimento.write(bloco) == bloco.size()) {
    }
    enchimento.close();
    QFile::resize(enchimento.fileName(), qMax<qint64>(0, QFile(enchimento.fileName()).size() - livres));
}

DiscoQuaseCheio::~DiscoQuaseCheio()
{
    if (m_montado)
        executaOk(QStringLiteral("umount"), {m_pasta});
}

LimiteArquivo::LimiteArquivo(qint64 bytes)
{
    // Past the limit the system also sends a signal that ends the process; a write that fails is what
    // the program meets on a full disk, so the signal is ignored.
    m_sinal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_antes);
    rlimit novo = m_antes;
    novo.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &novo);
}

LimiteArquivo::~LimiteArquivo()
{
    setrlimit(RLIMIT_FSIZE, &m_antes);
    std::signal(SIGXFSZ, m_sinal);
}

} // namespace tavra::teste
