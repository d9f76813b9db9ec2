#include "common/gravacaoarquivo.h"

#include "common/arquivosdaloja.h"
#include "common/motivoarquivo.h"
#include "common/motivofalha.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <sys/stat.h>
#include <unistd.h>

namespace tavra {

namespace {

void diz(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

// A new file beside the target, made by this process alone (O_EXCL): the system gives it the permissions
// the user's umask allows any new file, as the target itself would have had.
QString criaTemporario(const QString& modelo, QString* motivo, int* erro)
{
    const qsizetype marca = modelo.lastIndexOf(QStringLiteral("XXXXXX"));
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QString nome = modelo;
        if (marca >= 0) {
            QString sorteio;
            for (int i = 0; i < 6; ++i)
                sorteio += QLatin1Char("abcdefghijklmnopqrstuvwxyz0123456789"[QRandomGenerator::global()->bounded(36)]);
            nome.replace(marca, 6, sorteio);
        }
        const int fd = ::open(QFile::encodeName(nome).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return nome;
        }
        if (errno != EEXIST || marca < 0) {
            *erro = errno;
            *motivo = QString::fromLocal8Bit(std::strerror(*erro));
            return {};
        }
    }
    *erro = 0;
    *motivo = QStringLiteral("nenhum nome livre");
    return {};
}

// The folder's own entry of a file renamed in it reaches the disk: without it a power cut may bring back
// the folder as it was before the rename.
bool sincronizaPasta(const QString& pasta)
{
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // EINVAL: a file system that does not sync folders
    ::close(fd);
    return ok;
}

} // namespace

GravacaoArquivo::GravacaoArquivo(const QString& alvo, Modo modo) : m_alvo(alvo), m_modo(modo) {}

GravacaoArquivo::~GravacaoArquivo()
{
    if (!m_temporario.isEmpty())
        QFile::remove(m_temporario);
}

bool GravacaoArquivo::falha(int erroSistema, QString* erro, const QString& texto, bool substituindo)
{
    auto causa = MotivoArquivo::causaDe(erroSistema);
    if (erroSistema == 0 && ArquivosDaLoja::eDaLoja(m_alvo))
        causa = MotivoArquivo::Causa::ArquivoDaLoja;
    // The folder took the new file beside the target: a refusal to put it in place is the target's own.
    if (substituindo && causa == MotivoArquivo::Causa::PastaSemGravacao)
        causa = MotivoArquivo::Causa::ArquivoSemGravacao;
    // A device has no folder to free or to open up: only a full one is told.
    if (m_dispositivo && causa != MotivoArquivo::Causa::DiscoCheio && causa != MotivoArquivo::Causa::ArquivoDaLoja)
        causa = MotivoArquivo::Causa::Nenhuma;
    m_causa = causa;
    MotivoArquivo::anota(causa, m_alvo);
    diz(erro,
        texto + (erroSistema ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(erroSistema)) : QString()));
    return false;
}

bool GravacaoArquivo::prepara(QString* erro)
{
    MotivoFalha::esquece();
    m_causa = MotivoArquivo::Causa::Nenhuma;
    const QFileInfo info(m_alvo);
    if (m_alvo.isEmpty() || info.isDir())
        return falha(0, erro, QStringLiteral("%1 não é um arquivo").arg(m_alvo));
    // The store's own files are SQLite's alone: written over, the store would be gone; opened, its locks.
    if (ArquivosDaLoja::eDaLoja(m_alvo))
        return falha(0, erro, QStringLiteral("%1 é um arquivo do banco de dados da loja").arg(m_alvo));
    m_dispositivo = info.exists() && !info.isFile();
    QString modelo;
    const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (m_dispositivo) {
        modelo = QDir(QDir::tempPath()).filePath(QStringLiteral("tavra-XXXXXX") + sufixo);
    } else {
        errno = 0;
        if (!info.absoluteDir().mkpath(QStringLiteral(".")))
            return falha(errno, erro, QStringLiteral("a pasta de %1 não pôde ser criada").arg(m_alvo));
        // Hidden beside the target: the rename is one step on the same disk, and a folder listing
        // never shows a file still being written.
        modelo = info.absoluteDir().filePath(QLatin1Char('.') + info.completeBaseName() + QStringLiteral("-XXXXXX") +
                                             sufixo);
    }
    QString motivo;
    int erroSistema = 0;
    m_temporario = criaTemporario(modelo, &motivo, &erroSistema);
    if (m_temporario.isEmpty())
        // For a device the temporary file is in the system's folder, which is not the one the clerk chose.
        return falha(m_dispositivo ? 0 : erroSistema, erro, QStringLiteral("%1 não pôde ser criado").arg(modelo));
    // Whatever the system answers from here until conclui is the writing's own: a writer that ran out of room
    // (the PDF engine, the spreadsheet writer) leaves the system's error of that write behind.
    errno = 0;
    return true;
}

bool GravacaoArquivo::conclui(const std::function<bool(const QByteArray&)>& confere, QString* erro)
{
    const int daEscrita = errno;
    if (m_temporario.isEmpty())
        return falha(0, erro, QStringLiteral("%1 não foi preparado").arg(m_alvo));
    if (ArquivosDaLoja::eDaLoja(m_alvo))
        return falha(0, erro, QStringLiteral("%1 é um arquivo do banco de dados da loja").arg(m_alvo));
    QFile escrito(m_temporario);
    errno = 0;
    if (!escrito.open(QIODevice::ReadOnly))
        return falha(errno, erro, QStringLiteral("%1 não pôde ser lido").arg(m_temporario));
    const QByteArray conteudo = escrito.readAll();
    if (escrito.error() != QFileDevice::NoError || !confere(conteudo))
        return falha(m_dispositivo ? 0 : daEscrita, erro, QStringLiteral("%1 ficou incompleto").arg(m_alvo));
    if (m_dispositivo) {
        escrito.close();
        QFile dispositivo(m_alvo);
        errno = 0;
        if (!dispositivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return falha(errno, erro, QStringLiteral("%1 não abriu").arg(m_alvo));
        bool escreveu = dispositivo.write(conteudo) == conteudo.size() && dispositivo.flush();
        int erroSistema = escreveu ? 0 : errno;
        dispositivo.close();
        if (escreveu && dispositivo.error() != QFileDevice::NoError) {
            escreveu = false;
            erroSistema = errno;
        }
        if (!escreveu)
            return falha(erroSistema, erro, QStringLiteral("%1 não recebeu tudo").arg(m_alvo));
        return true;
    }
    // On the disk before it takes the target's place: a power cut must not leave an empty file there.
    const bool noDisco = ::fsync(escrito.handle()) == 0;
    const int erroDisco = errno;
    escrito.close();
    if (!noDisco)
        return falha(erroDisco, erro, QStringLiteral("%1 não chegou ao disco").arg(m_alvo));
    // A file replaced keeps its permissions; a new one has those the system gave the temporary file.
    const QFileInfo antigo(m_alvo);
    if (antigo.exists())
        QFile::setPermissions(m_temporario, antigo.permissions());
    if (std::rename(QFile::encodeName(m_temporario).constData(), QFile::encodeName(m_alvo).constData()) != 0)
        return falha(errno, erro, QStringLiteral("%1 não pôde ser substituído").arg(m_alvo), antigo.exists());
    m_temporario.clear();
    if (!sincronizaPasta(QFileInfo(m_alvo).absolutePath()))
        return falha(errno, erro, QStringLiteral("a pasta de %1 não chegou ao disco").arg(m_alvo));
    return true;
}

bool GravacaoArquivo::anexa(const QByteArray& bytes, QString* erro)
{
    // A device is written from its start; a file keeps what it had.
    const QFileInfo info(m_alvo);
    const bool arquivo = !info.exists() || info.isFile();
    MotivoFalha::esquece();
    m_causa = MotivoArquivo::Causa::Nenhuma;
    m_dispositivo = !arquivo;
    if (ArquivosDaLoja::eDaLoja(m_alvo))
        return falha(0, erro, QStringLiteral("%1 é um arquivo do banco de dados da loja").arg(m_alvo));
    QFile f(m_alvo);
    errno = 0;
    if (m_modo != Modo::Anexa ||
        !f.open(QIODevice::WriteOnly | QIODevice::Unbuffered | (arquivo ? QIODevice::Append : QIODevice::NotOpen)))
        return falha(m_modo != Modo::Anexa ? 0 : errno, erro, QStringLiteral("%1 não abriu").arg(m_alvo));
    const qint64 antes = arquivo ? f.size() : 0;
    bool ok = f.write(bytes) == bytes.size() && f.flush() && (!arquivo || ::fsync(f.handle()) == 0);
    int erroSistema = ok ? 0 : errno;
    f.close();
    if (ok && f.error() != QFileDevice::NoError) {
        ok = false;
        erroSistema = errno;
    }
    if (!ok) {
        if (arquivo)
            QFile::resize(m_alvo, antes);
        return falha(erroSistema, erro, QStringLiteral("%1 não recebeu tudo").arg(m_alvo));
    }
    return true;
}

int GravacaoArquivo::paginasPdf(const QByteArray& conteudo)
{
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("conferencia", conteudo.constData(), size_t(conteudo.size()));
        return int(QPDFPageDocumentHelper(pdf).getAllPages().size());
    } catch (const std::exception& e) {
        qWarning().noquote() << "impressão: PDF ilegível:" << e.what();
        return 0;
    }
}

bool GravacaoArquivo::pdfInteiro(const QByteArray& conteudo, int paginas)
{
    if (!conteudo.startsWith("%PDF-") || !conteudo.trimmed().endsWith("%%EOF"))
        return false;
    const int achadas = paginasPdf(conteudo);
    return paginas > 0 ? achadas == paginas : achadas > 0;
}

bool GravacaoArquivo::xlsxInteiro(const QByteArray& conteudo)
{
    // The zip's closing record: its signature and 18 bytes more, found within the last 64 KiB (its comment).
    constexpr qsizetype Fim = 22;
    if (!conteudo.startsWith(QByteArrayView("PK\x03\x04", 4)) || conteudo.size() < Fim)
        return false;
    const qsizetype fim = conteudo.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    return fim >= 0 && fim + Fim <= conteudo.size() && conteudo.size() - fim <= Fim + 0xFFFF;
}

} // namespace tavra
