/*
 * Works out why a file or folder could not be written, either a full disk or no permission, and
 * turns that cause into the text shown to the user. examinaPasta probes a folder before anything
 * is written, and causaDe maps an errno after a failure. texto words a cause for a path, and the
 * anota overloads hand that text to MotivoFalha::anota, the errno one through causaDe first. A
 * folder not yet made is reported as its nearest existing parent.
 */
#include "common/motivoarquivo.h"

#include "common/arquivosdaloja.h"
#include "common/motivofalha.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace tavra::MotivoArquivo {

namespace {

// The folder itself when it is one, else the nearest parent folder that exists: a folder still to be made is made
// there.
QString pastaExistente(const QString& pasta)
{
    QFileInfo info(QDir::cleanPath(QDir(pasta).absolutePath()));
    // The loop climbs one level at a time until it finds a folder, reaches the root, or cannot
    // climb further. For "/home/x/novo/sub" with novo missing, it stops at "/home/x".
    while (!info.isDir() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info = QFileInfo(info.absolutePath());
    return info.absoluteFilePath();
}

} // namespace

Causa examinaPasta(const QString& pasta, qint64 precisa)
{
    // When the probe file could not even be made, less than 1 MiB free counts as a full disk, even
    // without ENOSPC or EDQUOT.
    constexpr qint64 Minimo = 1024 * 1024;
    const QString existente = pastaExistente(pasta);
    const QStorageInfo disco(existente);
    // A read-only volume is answered before any probe is written.
    if (disco.isValid() && disco.isReadOnly())
        return Causa::PastaSemGravacao;
    // A file made there (never through a link) and removed: whether it can be, and whether anything fits in it.
    const ArquivosDaLoja::Prova prova = ArquivosDaLoja::provaPasta(existente, 64 * 1024);
    if (!prova.criou) {
        if (prova.erro == ENOSPC || prova.erro == EDQUOT || (disco.isValid() && disco.bytesAvailable() < Minimo))
            return Causa::DiscoCheio;
        return Causa::PastaSemGravacao;
    }
    // The file was made, but the 64 KiB written did not fit.
    if (!prova.coube)
        return Causa::DiscoCheio;
    // Free space is read again after the probe. The size asked for is checked only when it is
    // positive.
    const QStorageInfo depois(existente);
    if (precisa > 0 && depois.isValid() && depois.bytesAvailable() < precisa)
        return Causa::DiscoCheio;
    return Causa::Nenhuma;
}

Causa causaDe(int erro)
{
    switch (erro) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return Causa::DiscoCheio;
    case EACCES:
    case EPERM:
    case EROFS:
        return Causa::PastaSemGravacao;
    // Any other errno gives no cause.
    default:
        return Causa::Nenhuma;
    }
}

QString texto(Causa causa, const QString& pasta, const QString& oQueFazer)
{
    // For these two causes the path is the file itself and is shown as given. The other causes
    // show the nearest existing folder, and Nenhuma gives empty text.
    if (causa == Causa::ArquivoDaLoja)
        return QStringLiteral("O arquivo %1 é do banco de dados da loja e não pode ser usado aqui.\n"
                              "Escolha outro nome ou outra pasta e tente novamente.")
            .arg(QDir::toNativeSeparators(pasta));
    if (causa == Causa::ArquivoSemGravacao)
        return QStringLiteral("O arquivo %1 não permite gravação.\nVerifique as permissões do arquivo e %2")
            .arg(QDir::toNativeSeparators(pasta), oQueFazer);
    const QString nativa = QDir::toNativeSeparators(pastaExistente(pasta));
    switch (causa) {
    case Causa::DiscoCheio:
        return QStringLiteral("Não há espaço livre no disco da pasta %1.\nLibere espaço no disco e %2")
            .arg(nativa, oQueFazer);
    case Causa::PastaSemGravacao:
        return QStringLiteral("A pasta %1 não permite gravação.\nVerifique as permissões da pasta e %2")
            .arg(nativa, oQueFazer);
    case Causa::Nenhuma:
    case Causa::ArquivoSemGravacao:
    case Causa::ArquivoDaLoja:
        break;
    }
    return {};
}

Causa anota(int erro, const QString& arquivo)
{
    const Causa causa = causaDe(erro);
    anota(causa, arquivo);
    return causa;
}

void anota(Causa causa, const QString& arquivo)
{
    // A device (a printer's port, /dev/full, a link to one) has no folder whose disk could be freed: it is
    // named itself, and the link's target beside it.
    const QFileInfo info(arquivo);
    if (causa == Causa::ArquivoDaLoja) {
        MotivoFalha::anota(texto(causa, arquivo));
        return;
    }
    // Only a full device gets a message here. Any other cause on a device notes an empty text.
    if (info.exists() && !info.isFile() && !info.isDir()) {
        QString nome = QDir::toNativeSeparators(arquivo);
        if (info.isSymLink())
            nome += QStringLiteral(" (%1)").arg(QDir::toNativeSeparators(info.canonicalFilePath()));
        MotivoFalha::anota(causa == Causa::DiscoCheio
                               ? QStringLiteral("O dispositivo %1 não tem espaço livre: não recebeu tudo o que foi "
                                                "enviado.\nEscolha outro arquivo ou dispositivo e tente novamente.")
                                     .arg(nome)
                               : QString());
        return;
    }
    // A file without write permission is named itself; any other cause names its folder.
    const QString lugar = causa == Causa::ArquivoSemGravacao ? arquivo : QFileInfo(arquivo).absolutePath();
    MotivoFalha::anota(texto(causa, lugar, QStringLiteral("tente novamente, ou escolha outra pasta.")));
}

} // namespace tavra::MotivoArquivo
