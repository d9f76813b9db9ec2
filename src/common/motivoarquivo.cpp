#include "common/motivoarquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>
#include <cerrno>

namespace tavra::MotivoArquivo {

namespace {

QString g_ultimo;

// The folder itself when it is one, else the nearest parent folder that exists: a folder still to be made is made
// there.
QString pastaExistente(const QString& pasta)
{
    QFileInfo info(QDir::cleanPath(QDir(pasta).absolutePath()));
    while (!info.isDir() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

} // namespace

Causa examinaPasta(const QString& pasta, qint64 precisa)
{
    constexpr qint64 Minimo = 1024 * 1024;
    const QString existente = pastaExistente(pasta);
    const QStorageInfo disco(existente);
    if (disco.isValid() && disco.isReadOnly())
        return Causa::PastaSemGravacao;
    QTemporaryFile teste(QDir(existente).filePath(QStringLiteral(".gravacao-XXXXXX")));
    errno = 0;
    if (!teste.open()) {
        const int erro = errno;
        if (erro == ENOSPC || erro == EDQUOT || (disco.isValid() && disco.bytesAvailable() < Minimo))
            return Causa::DiscoCheio;
        return Causa::PastaSemGravacao;
    }
    // A file can be made: whether anything fits in it.
    const QByteArray bloco(64 * 1024, '\0');
    if (teste.write(bloco) != bloco.size() || !teste.flush())
        return Causa::DiscoCheio;
    const QStorageInfo depois(existente);
    if (precisa > 0 && depois.isValid() && depois.bytesAvailable() < precisa)
        return Causa::DiscoCheio;
    return Causa::Nenhuma;
}

QString texto(Causa causa, const QString& pasta, const QString& oQueFazer)
{
    const QString nativa = QDir::toNativeSeparators(pastaExistente(pasta));
    switch (causa) {
    case Causa::DiscoCheio:
        return QStringLiteral("Não há espaço livre no disco da pasta %1.\nLibere espaço no disco e %2")
            .arg(nativa, oQueFazer);
    case Causa::PastaSemGravacao:
        return QStringLiteral("A pasta %1 não permite gravação.\nVerifique as permissões da pasta e %2")
            .arg(nativa, oQueFazer);
    case Causa::Nenhuma:
        break;
    }
    return {};
}

void registra(const QString& arquivo)
{
    const QString pasta = QFileInfo(arquivo).absolutePath();
    const Causa causa = examinaPasta(pasta);
    if (causa == Causa::Nenhuma)
        return;
    g_ultimo = texto(causa, pasta, QStringLiteral("tente novamente, ou escolha outra pasta."));
}

QString ultimo()
{
    return g_ultimo;
}

void esquece()
{
    g_ultimo.clear();
}

} // namespace tavra::MotivoArquivo
