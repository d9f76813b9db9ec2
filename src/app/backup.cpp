#include "app/backup.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/motivoarquivo.h"
#include "common/sqlite.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tavra::shell {

namespace {

const QString PastaModelos = QStringLiteral("templates");
const QString TextoSemTravas =
    QStringLiteral("esta cópia do programa perdeu o controle de acesso aos dados da loja: feche e abra o programa e "
                   "faça o backup novamente.");

// A copy that opened the store for reading only never had the control it would need to copy it.
const QString TextoSoLeitura =
    QStringLiteral("esta cópia do programa abriu os dados da loja só para consulta e não copia nada: feche as outras "
                   "cópias do programa, abra o programa novamente e faça o backup.");

bool removeTudo(const QString& caminho)
{
    QFileInfo info(caminho);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir() && !info.isSymLink())
        return QDir(caminho).removeRecursively();
    return QFile::remove(caminho);
}

} // namespace

Backup::Backup(const QString& pastaDados, const QDate& dia) : m_pasta(pastaDados), m_dia(dia) {}

QString Backup::pastaDestino() const
{
    return QDir(m_pasta).filePath(QStringLiteral("Backup ") + m_dia.toString(QStringLiteral("dd.MM.yyyy")));
}

bool Backup::copiaPadrao(const QString& origem, const QString& destino, QString* erro,
                         const std::function<void()>& entrePassos)
{
    if (QFileInfo(origem) == QFileInfo(Banco::arquivoBanco())) {
        if (ArquivosDaLoja::eDaLoja(destino)) {
            if (erro)
                *erro = ArquivosDaLoja::recusa();
            return false;
        }
        // The copy is a file of the program's, never made through a link (SQLite opens it without following one).
        if (!ArquivosDaLoja::proprioSeguro(destino)) {
            if (erro)
                *erro = QStringLiteral("o destino é um atalho");
            return false;
        }
        QSqlDatabase db = Banco::db();
        return sqlite::copiaOnline(db, destino, erro, entrePassos);
    }
    // Another name of the store's files (a link among the templates) is never opened: its copy is the store's own.
    if (ArquivosDaLoja::eDaLoja(origem) || ArquivosDaLoja::eDaLoja(destino)) {
        if (erro)
            *erro = ArquivosDaLoja::recusa();
        return false;
    }
    // A template and its copy are the program's own files: neither read nor written through a link (named to the
    // clerk), and the copy is made whole under its own name.
    const std::optional<QByteArray> conteudo = ArquivosDaLoja::leProprio(origem);
    if (conteudo && ArquivosDaLoja::gravaProprio(destino, *conteudo))
        return true;
    if (erro)
        *erro = conteudo ? QStringLiteral("não gravado") : QStringLiteral("não lido");
    return false;
}

bool Backup::falha(const QString& motivo)
{
    m_erro = motivo;
    return false;
}

// A write in the backup's folder failed: the disk full or the folder taking no writes is told as the saves tell
// it, with what to do; any other cause with semCausa (the system's own text stays in the log).
bool Backup::falhaGravacao(const QString& pasta, const QString& semCausa, const QString& doSistema, qint64 precisa)
{
    if (!doSistema.isEmpty())
        qWarning().noquote() << "backup:" << semCausa << doSistema;
    const MotivoArquivo::Causa causa = MotivoArquivo::examinaPasta(pasta, precisa);
    if (causa == MotivoArquivo::Causa::Nenhuma)
        return falha(semCausa);
    // Named by the data folder the backups are kept in: the work folder inside it is the program's own.
    QString texto = MotivoArquivo::texto(causa, m_pasta, QStringLiteral("faça o backup novamente."));
    texto[0] = texto[0].toLower();
    return falha(texto);
}

bool Backup::executa(const std::function<void(int)>& avanco)
{
    m_copiados = 0;
    m_erro.clear();
    m_lojaDanificada = false;
    // A copy that lost its locks may read a store other copies changed under it: its copy could miss their
    // saves, and replace a sound backup of today.
    if (Banco::somenteLeitura())
        return falha(TextoSoLeitura);
    if (!Banco::travasIntactas())
        return falha(TextoSemTravas);
    if (Banco::danificado()) {
        m_lojaDanificada = true;
        return falha(QStringLiteral("os dados da loja estão danificados."));
    }
    const QString trabalho = pastaDestino() + QStringLiteral(".novo");
    if (!removeTudo(trabalho) || !QDir().mkpath(trabalho))
        return falhaGravacao(
            m_pasta,
            QStringLiteral("não foi possível criar a pasta do backup em %1.").arg(QDir::toNativeSeparators(m_pasta)));
    if (!copiaTudo(trabalho, avanco)) {
        removeTudo(trabalho);
        return false;
    }
    // Lost while the copy was made: the copy is not the store's.
    if (!Banco::travasIntactas()) {
        removeTudo(trabalho);
        return falha(TextoSemTravas);
    }
    if (!troca(trabalho)) {
        removeTudo(trabalho);
        return false;
    }
    return true;
}

bool Backup::copiaTudo(const QString& trabalho, const std::function<void(int)>& avanco)
{
    const auto copia = [&](const QString& origem, const QString& destino) {
        QString motivo;
        const bool copiou =
            m_copia ? m_copia(origem, destino, &motivo) : copiaPadrao(origem, destino, &motivo, m_entrePassos);
        // The copy of the database takes about the file and its journal of changes not yet written into it.
        const qint64 precisa = QFileInfo(origem).size() + QFileInfo(origem + QStringLiteral("-wal")).size();
        if (!copiou)
            return falhaGravacao(QFileInfo(destino).absolutePath(),
                                 QStringLiteral("não foi possível copiar %1.").arg(QFileInfo(origem).fileName()),
                                 motivo, precisa);
        ++m_copiados;
        if (avanco)
            avanco(m_copiados);
        return true;
    };
    const QString banco = Banco::arquivoBanco();
    const QString copiaBanco = QDir(trabalho).filePath(QFileInfo(banco).fileName());
    if (!copia(banco, copiaBanco) || !confereCopia(copiaBanco))
        return false;

    // The templates are the program's own files: a folder or a file among them that is a link, or another name of
    // one of the store's files, is refused and named to the clerk (once), and the backup goes on without it: the
    // store's copy is what the backup is for.
    const QDir modelos(QDir(m_pasta).filePath(PastaModelos));
    if (!QFileInfo::exists(modelos.path()) || !ArquivosDaLoja::proprioSeguro(modelos.path()))
        return true;
    QDirIterator it(modelos.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        const QFileInfo info = it.fileInfo();
        if (!ArquivosDaLoja::proprioSeguro(origem) || info.isDir())
            continue;
        const QString destino =
            QDir(trabalho).filePath(PastaModelos + QLatin1Char('/') + modelos.relativeFilePath(origem));
        if (!QDir().mkpath(QFileInfo(destino).path()))
            return falhaGravacao(trabalho, QStringLiteral("não foi possível copiar os modelos de impressão."));
        if (!copia(origem, destino))
            return false;
    }
    return true;
}

// A backup is worth keeping only if it can be restored: the copy is read back whole from the disk. When it
// is not sound, the store itself is read whole to tell a damaged store from a bad copy.
bool Backup::confereCopia(const QString& copia)
{
    QString problema;
    if (sqlite::verificaArquivo(copia, &problema, m_entrePassos))
        return true;
    QSqlDatabase db = Banco::db();
    if (!sqlite::verifica(db, nullptr, m_entrePassos)) {
        // What a copy that lost its locks reads is no verdict on the store.
        if (!Banco::travasIntactas())
            return falha(TextoSemTravas);
        Banco::marcaDanificado();
        m_lojaDanificada = true;
        return falha(QStringLiteral("os dados da loja estão danificados."));
    }
    qWarning().noquote() << "backup: a cópia do banco de dados saiu com defeito:" << problema;
    return falha(QStringLiteral("a cópia do banco de dados saiu com defeito. Faça o backup novamente; se o defeito "
                                "continuar, verifique o disco."));
}

bool Backup::troca(const QString& trabalho)
{
    const QString destino = pastaDestino();
    const QString antigo = destino + QStringLiteral(".antigo");
    const QString semSubstituir = QStringLiteral("não foi possível substituir o backup anterior de hoje, %1.")
                                      .arg(QDir::toNativeSeparators(destino));
    if (!removeTudo(antigo))
        return falhaGravacao(m_pasta, semSubstituir);
    const bool haviaAnterior = QFileInfo::exists(destino);
    if (haviaAnterior && !QDir().rename(destino, antigo))
        return falhaGravacao(m_pasta, semSubstituir);
    if (!QDir().rename(trabalho, destino)) {
        if (haviaAnterior)
            QDir().rename(antigo, destino);
        return falhaGravacao(
            m_pasta, QStringLiteral("não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(destino)));
    }
    // The new backup is in place; the old one is no longer needed.
    removeTudo(antigo);
    return true;
}

} // namespace tavra::shell
