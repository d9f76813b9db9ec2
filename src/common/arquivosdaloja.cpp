#include "common/arquivosdaloja.h"

#include "common/banco.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavra {

namespace {

const char* const Sufixos[] = {"", "-wal", "-shm", "-journal"};

bool mesmoArquivo(const struct stat& a, const QString& caminho)
{
    struct stat b = {};
    return ::stat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the name, in the data folder (the folders compared by name and, links resolved, by identity), is one of
// the store's: for a log or a journal that is not there now, and would be made by writing there.
bool nomeDaLoja(const QString& caminho)
{
    const QFileInfo banco(Banco::arquivoBanco());
    const QFileInfo info(caminho);
    const QString pasta = info.absolutePath();
    struct stat dados = {};
    const bool mesmaPasta =
        QDir::cleanPath(pasta) == QDir::cleanPath(banco.absolutePath()) ||
        (::stat(QFile::encodeName(banco.absolutePath()).constData(), &dados) == 0 && mesmoArquivo(dados, pasta));
    if (!mesmaPasta)
        return false;
    const QString nome = info.fileName();
    for (const char* sufixo : Sufixos)
        if (nome.compare(banco.fileName() + QLatin1String(sufixo), Qt::CaseInsensitive) == 0)
            return true;
    return nome.compare(QStringLiteral("tavra.gravando"), Qt::CaseInsensitive) == 0;
}

std::function<void(const QString&)> g_avisoRecusado;

// A refused file of the program's is logged, and named to the clerk once.
void recusaProprio(const QString& caminho)
{
    qWarning().noquote() << "refused a file of the program's that is a link or one of the store's files:" << caminho;
    static QMutex mutex;
    static QSet<QString> avisados;
    {
        QMutexLocker trava(&mutex);
        if (avisados.contains(caminho))
            return;
        avisados.insert(caminho);
    }
    if (g_avisoRecusado)
        g_avisoRecusado(caminho);
}

// The data folder and the path, clean and absolute: whether the path is the folder or inside it, and where.
bool naPastaDeDados(const QString& caminho, QStringList* partes = nullptr)
{
    const QString pasta = QDir::cleanPath(QFileInfo(Banco::pasta()).absoluteFilePath());
    const QString alvo = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    if (alvo == pasta)
        return true;
    if (!alvo.startsWith(pasta + QLatin1Char('/')))
        return false;
    if (partes)
        *partes = alvo.mid(pasta.size() + 1).split(QLatin1Char('/'));
    return true;
}

// A copy that opened the store for reading only writes nothing in the data folder: not a mark, not a photo, not a
// template, not a file made to try the folder.
bool escritaRecusada(const QString& caminho)
{
    if (!Banco::somenteLeitura() || !naPastaDeDados(caminho))
        return false;
    qWarning().noquote() << "a copy that only reads the store writes nothing in the data folder:" << caminho;
    return true;
}

// The folders between the data folder and a file of the program's are its own (Fotos, templates, a backup's): one
// that is a link could lead anywhere, the store's folder included, and is refused (named to the clerk). A folder
// not there yet is made under its own name.
bool pastasProprias(const QString& caminho)
{
    QStringList partes;
    if (!naPastaDeDados(caminho, &partes))
        return true;
    QString atual = QDir::cleanPath(QFileInfo(Banco::pasta()).absoluteFilePath());
    for (qsizetype i = 0; i + 1 < partes.size(); ++i) {
        atual += QLatin1Char('/') + partes.at(i);
        struct stat st = {};
        if (::lstat(QFile::encodeName(atual).constData(), &st) != 0)
            return errno == ENOENT;
        if (S_ISLNK(st.st_mode)) {
            recusaProprio(atual);
            return false;
        }
        if (!S_ISDIR(st.st_mode))
            return false;
    }
    return true;
}

// Writes every byte to a descriptor; false with errno set when the system took fewer.
bool escreveTudo(int fd, const QByteArray& conteudo)
{
    qsizetype escrito = 0;
    while (escrito < conteudo.size()) {
        const ssize_t n = ::write(fd, conteudo.constData() + escrito, size_t(conteudo.size() - escrito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        escrito += n;
    }
    return true;
}

// Writes the content whole under a new name of its own beside `nome` (O_EXCL: never through a link), with `modo`,
// and gives that name; empty (nothing left behind) when the system refused, errno set.
QByteArray escreveTemporario(const QByteArray& nome, const QByteArray& conteudo, mode_t modo)
{
    QByteArray temporario = nome + ".XXXXXX";
    const int fd = ::mkostemp(temporario.data(), O_CLOEXEC);
    if (fd < 0) {
        const int erro = errno;
        qWarning().noquote() << "cannot write beside" << QFile::decodeName(nome) << ::strerror(erro);
        errno = erro;
        return QByteArray();
    }
    ::fchmod(fd, modo);
    const bool escrito = escreveTudo(fd, conteudo) && ::fdatasync(fd) == 0;
    const int erro = errno;
    ::close(fd);
    if (!escrito) {
        qWarning().noquote() << "cannot write" << QFile::decodeName(nome) << ::strerror(erro);
        ::unlink(temporario.constData());
        errno = erro;
        return QByteArray();
    }
    return temporario;
}

} // namespace

bool ArquivosDaLoja::eDaLoja(const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    // A link is followed to where it leads, however many there are on the way (a link to a missing -journal
    // names it all the same).
    QString alvo = caminho;
    for (int i = 0; i < 16; ++i) {
        if (nomeDaLoja(alvo))
            return true;
        const QFileInfo info(alvo);
        if (!info.isSymLink())
            break;
        alvo = info.symLinkTarget();
    }
    struct stat escolhido = {};
    if (::stat(QFile::encodeName(caminho).constData(), &escolhido) != 0)
        return false;
    const QString banco = Banco::arquivoBanco();
    for (const char* sufixo : Sufixos)
        if (mesmoArquivo(escolhido, banco + QLatin1String(sufixo)))
            return true;
    return mesmoArquivo(escolhido, Banco::caminho(QStringLiteral("tavra.gravando")));
}

std::optional<QByteArray> ArquivosDaLoja::le(const QString& caminho)
{
    if (eDaLoja(caminho)) {
        qWarning().noquote() << "refused to read one of the store's files:" << caminho;
        return std::nullopt;
    }
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool ArquivosDaLoja::proprioSeguro(const QString& caminho)
{
    if (!pastasProprias(caminho))
        return false;
    struct stat st = {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return errno == ENOENT && !eDaLoja(caminho);
    if (S_ISLNK(st.st_mode) || eDaLoja(caminho)) {
        recusaProprio(caminho);
        return false;
    }
    return true;
}

int ArquivosDaLoja::abreProprio(const QString& caminho, int flags, unsigned modo)
{
    // The mark is asked about like any other file of the program's, but not about its own name.
    const bool eAMarca = QFileInfo(caminho).fileName() == QLatin1String("tavra.gravando");
    const auto daLoja = [&](const struct stat& st) {
        bool loja = !S_ISREG(st.st_mode) || (!eAMarca && nomeDaLoja(caminho));
        const QString banco = Banco::arquivoBanco();
        for (const char* sufixo : Sufixos)
            loja = loja || mesmoArquivo(st, banco + QLatin1String(sufixo));
        return loja || (!eAMarca && mesmoArquivo(st, Banco::caminho(QStringLiteral("tavra.gravando"))));
    };
    if ((flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0 && escritaRecusada(caminho))
        return -1;
    if (!pastasProprias(caminho))
        return -1;
    const QByteArray nome = QFile::encodeName(caminho);
    // Looked at before it is opened: a descriptor of one of the store's files, once opened, cannot be closed
    // without dropping SQLite's locks.
    struct stat antes = {};
    if (::lstat(nome.constData(), &antes) == 0 && (S_ISLNK(antes.st_mode) || daLoja(antes))) {
        recusaProprio(caminho);
        return -1;
    }
    const int fd = ::open(nome.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode_t(modo));
    if (fd < 0) {
        if (errno == ELOOP)
            recusaProprio(caminho);
        return -1;
    }
    // And asked again by its descriptor: the name may have been replaced between the look and the open (the
    // close then drops SQLite's locks, and the watch stops every save).
    struct stat aberto = {};
    if (::fstat(fd, &aberto) != 0 || daLoja(aberto)) {
        ::close(fd);
        recusaProprio(caminho);
        return -1;
    }
    return fd;
}

int ArquivosDaLoja::abreParaVigia(const QString& caminho)
{
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    struct stat st = {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void ArquivosDaLoja::defineAvisoRecusado(std::function<void(const QString& caminho)> aviso)
{
    g_avisoRecusado = std::move(aviso);
}

QString ArquivosDaLoja::avisoRecusado(const QString& caminho)
{
    return QStringLiteral("O arquivo %1 na pasta de dados da loja é um atalho ou outro nome de um arquivo do banco "
                          "de dados e não foi usado.\nO programa continua sem ele. Apague esse arquivo (o programa "
                          "cria outro no lugar) e, se não foi você quem o criou, avise o responsável pelo computador.")
        .arg(QDir::toNativeSeparators(caminho));
}

std::optional<QByteArray> ArquivosDaLoja::leProprio(const QString& caminho, qint64 maximo)
{
    const int fd = abreProprio(caminho, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = maximo < 0 ? f.readAll() : f.read(maximo);
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool ArquivosDaLoja::gravaProprio(const QString& caminho, const QByteArray& conteudo)
{
    if (escritaRecusada(caminho) || !proprioSeguro(caminho))
        return false;
    const QByteArray nome = QFile::encodeName(caminho);
    const QString pasta = QFileInfo(caminho).absolutePath();
    // The file keeps its permissions; a new one gets the folder's for files.
    struct stat st = {};
    mode_t modo = 0600;
    if (::lstat(nome.constData(), &st) == 0 && S_ISREG(st.st_mode))
        modo = st.st_mode & 0666;
    else if (::stat(QFile::encodeName(pasta).constData(), &st) == 0)
        modo = st.st_mode & 0666;
    const QByteArray temporario = escreveTemporario(nome, conteudo, modo);
    if (temporario.isEmpty())
        return false;
    // The rename replaces the name itself, whatever it became since it was looked at: a link put there meanwhile
    // is replaced, never followed, and a hard link to another file leaves that file as it was.
    if (::rename(temporario.constData(), nome.constData()) != 0) {
        qWarning().noquote() << "cannot name" << caminho << ::strerror(errno);
        ::unlink(temporario.constData());
        return false;
    }
    return true;
}

ArquivosDaLoja::Novo ArquivosDaLoja::gravaNovo(const QString& caminho, const QByteArray& conteudo)
{
    if (escritaRecusada(caminho) || !pastasProprias(caminho))
        return Novo::Recusado;
    const QString pasta = QFileInfo(caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        return Novo::Falhou;
    const QByteArray nome = QFile::encodeName(caminho);
    struct stat st = {};
    if (::lstat(nome.constData(), &st) == 0) {
        if (S_ISLNK(st.st_mode) || eDaLoja(caminho)) {
            recusaProprio(caminho);
            return Novo::Recusado;
        }
        return Novo::Existe;
    }
    // Made new with the folder's permissions for files.
    struct stat dePasta = {};
    const mode_t modo =
        ::stat(QFile::encodeName(pasta).constData(), &dePasta) == 0 ? mode_t(dePasta.st_mode & 0666) : mode_t(0600);
    const QByteArray temporario = escreveTemporario(nome, conteudo, modo);
    if (temporario.isEmpty())
        return Novo::Falhou;
    // Named only if the name is still free: a file another copy of the program put there meanwhile stays.
    int rc = ::renameat2(AT_FDCWD, temporario.constData(), AT_FDCWD, nome.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        rc = ::link(temporario.constData(), nome.constData());
        const int erroLink = errno;
        ::unlink(temporario.constData());
        errno = erroLink;
    }
    if (rc == 0)
        return Novo::Gravado;
    const int erroNome = errno;
    ::unlink(temporario.constData());
    if (erroNome == EEXIST)
        return Novo::Existe;
    qWarning().noquote() << "cannot name" << caminho << ::strerror(erroNome);
    errno = erroNome;
    return Novo::Falhou;
}

ArquivosDaLoja::Prova ArquivosDaLoja::provaPasta(const QString& pasta, qint64 bytes)
{
    Prova prova;
    if (escritaRecusada(pasta)) {
        prova.erro = EROFS;
        return prova;
    }
    // O_EXCL: never through a link. Gone from the folder at once: only its room on the disk is asked about.
    QByteArray modelo = QFile::encodeName(QDir(pasta).filePath(QStringLiteral(".gravacao-XXXXXX")));
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0) {
        prova.erro = errno;
        return prova;
    }
    prova.criou = true;
    ::unlink(modelo.constData());
    prova.coube = escreveTudo(fd, QByteArray(bytes, '\0'));
    if (!prova.coube)
        prova.erro = errno;
    ::close(fd);
    return prova;
}

QString ArquivosDaLoja::recusa()
{
    return QStringLiteral("Os arquivos do banco de dados da loja não podem ser escolhidos aqui.");
}

} // namespace tavra
