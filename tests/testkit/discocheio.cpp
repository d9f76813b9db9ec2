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

DiscoQuaseCheio::DiscoQuaseCheio(const QString& pasta, qint64 livres, qint64 tamanho, int inodes) : m_pasta(pasta)
{
    QDir().mkpath(pasta);
    QString opcoes = QStringLiteral("size=%1").arg(tamanho);
    if (inodes > 0)
        opcoes += QStringLiteral(",nr_inodes=%1").arg(inodes);
    m_montado = executaOk(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    opcoes, QStringLiteral("tmpfs"), pasta});
    if (!m_montado)
        return;
    // Filled with blocks until the disk takes no more, then room for livres bytes given back.
    const QString enchimento = QDir(pasta).filePath(QStringLiteral("enchimento"));
    if (enche())
        QFile::resize(enchimento, qMax<qint64>(0, QFile(enchimento).size() - livres));
}

bool DiscoQuaseCheio::enche()
{
    QFile enchimento(QDir(m_pasta).filePath(QStringLiteral("enchimento")));
    if (!enchimento.open(QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const QByteArray bloco(512, 'x');
    while (enchimento.write(bloco) == bloco.size()) {
    }
    return true;
}

bool DiscoQuaseCheio::esgotaInodes()
{
    const QDir pasta(m_pasta);
    if (!pasta.mkpath(QStringLiteral("inodes")))
        return false;
    for (int i = 0;; ++i) {
        QFile f(pasta.filePath(QStringLiteral("inodes/%1").arg(i)));
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return i > 0;
    }
}

void DiscoQuaseCheio::devolveInodes()
{
    QDir(QDir(m_pasta).filePath(QStringLiteral("inodes"))).removeRecursively();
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
