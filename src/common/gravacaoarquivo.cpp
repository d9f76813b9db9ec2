#include "common/gravacaoarquivo.h"

#include "common/motivoarquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tavra {

namespace {

void diz(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

// What a new file of the program gets: read and write as the user's umask allows anyone.
QFileDevice::Permissions permissoesNovas()
{
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = 0666 & ~mascara;
    QFileDevice::Permissions p;
    if (modo & S_IRUSR)
        p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (modo & S_IWUSR)
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (modo & S_IRGRP)
        p |= QFileDevice::ReadGroup;
    if (modo & S_IWGRP)
        p |= QFileDevice::WriteGroup;
    if (modo & S_IROTH)
        p |= QFileDevice::ReadOther;
    if (modo & S_IWOTH)
        p |= QFileDevice::WriteOther;
    return p;
}

bool letra(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

GravacaoArquivo::GravacaoArquivo(const QString& alvo) : m_alvo(alvo) {}

GravacaoArquivo::~GravacaoArquivo()
{
    if (!m_temporario.isEmpty())
        QFile::remove(m_temporario);
}

bool GravacaoArquivo::prepara(QString* erro)
{
    MotivoArquivo::esquece();
    const QFileInfo info(m_alvo);
    if (m_alvo.isEmpty() || info.isDir()) {
        diz(erro, QStringLiteral("%1 não é um arquivo").arg(m_alvo));
        return false;
    }
    m_dispositivo = info.exists() && !info.isFile();
    QString modelo;
    const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (m_dispositivo) {
        modelo = QDir(QDir::tempPath()).filePath(QStringLiteral("tavra-XXXXXX") + sufixo);
    } else {
        if (!info.absoluteDir().mkpath(QStringLiteral("."))) {
            MotivoArquivo::registra(m_alvo);
            diz(erro, QStringLiteral("a pasta de %1 não pôde ser criada").arg(m_alvo));
            return false;
        }
        // Hidden beside the target: the rename is one step on the same disk, and a folder listing
        // never shows a file still being written.
        modelo = info.absoluteDir().filePath(QLatin1Char('.') + info.completeBaseName() + QStringLiteral("-XXXXXX") +
                                             sufixo);
    }
    QTemporaryFile temporario(modelo);
    temporario.setAutoRemove(false);
    if (!temporario.open()) {
        if (!m_dispositivo)
            MotivoArquivo::registra(m_alvo);
        diz(erro, QStringLiteral("%1 não pôde ser criado: %2").arg(modelo, temporario.errorString()));
        return false;
    }
    m_temporario = temporario.fileName();
    temporario.close();
    return true;
}

bool GravacaoArquivo::conclui(const std::function<bool(const QByteArray&)>& confere, QString* erro)
{
    if (m_temporario.isEmpty()) {
        diz(erro, QStringLiteral("%1 não foi preparado").arg(m_alvo));
        return false;
    }
    QFile escrito(m_temporario);
    if (!escrito.open(QIODevice::ReadOnly)) {
        diz(erro, QStringLiteral("%1 não pôde ser lido: %2").arg(m_temporario, escrito.errorString()));
        return false;
    }
    const QByteArray conteudo = escrito.readAll();
    if (escrito.error() != QFileDevice::NoError || !confere(conteudo)) {
        if (!m_dispositivo)
            MotivoArquivo::registra(m_alvo);
        diz(erro, QStringLiteral("%1 ficou incompleto (disco cheio?)").arg(m_alvo));
        return false;
    }
    if (m_dispositivo) {
        escrito.close();
        QFile dispositivo(m_alvo);
        if (!dispositivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            diz(erro, QStringLiteral("%1 não abriu: %2").arg(m_alvo, dispositivo.errorString()));
            return false;
        }
        bool escreveu = dispositivo.write(conteudo) == conteudo.size() && dispositivo.flush();
        const QString motivo = dispositivo.errorString();
        dispositivo.close();
        escreveu = escreveu && dispositivo.error() == QFileDevice::NoError;
        if (!escreveu) {
            diz(erro, QStringLiteral("%1 não recebeu tudo: %2").arg(m_alvo, motivo));
            return false;
        }
        return true;
    }
    // On the disk before it takes the target's place: a power cut must not leave an empty file there.
    const bool noDisco = ::fsync(escrito.handle()) == 0;
    escrito.close();
    if (!noDisco) {
        MotivoArquivo::registra(m_alvo);
        diz(erro, QStringLiteral("%1 não chegou ao disco").arg(m_alvo));
        return false;
    }
    const QFileInfo antigo(m_alvo);
    QFile::setPermissions(m_temporario, antigo.exists() ? antigo.permissions() : permissoesNovas());
    if (std::rename(QFile::encodeName(m_temporario).constData(), QFile::encodeName(m_alvo).constData()) != 0) {
        MotivoArquivo::registra(m_alvo);
        diz(erro, QStringLiteral("%1 não pôde ser substituído").arg(m_alvo));
        return false;
    }
    m_temporario.clear();
    return true;
}

int GravacaoArquivo::paginasPdf(const QByteArray& conteudo)
{
    int paginas = 0;
    const QByteArray tipo("/Type");
    for (qsizetype i = conteudo.indexOf(tipo); i >= 0; i = conteudo.indexOf(tipo, i + 1)) {
        qsizetype j = i + tipo.size();
        while (j < conteudo.size() && QChar::isSpace(uchar(conteudo.at(j))))
            ++j;
        if (QByteArrayView(conteudo).sliced(j).startsWith("/Page") &&
            (j + 5 >= conteudo.size() || !letra(conteudo.at(j + 5))))
            ++paginas;
    }
    return paginas;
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
