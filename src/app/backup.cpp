#include "app/backup.h"

#include "common/banco.h"
#include "common/sqlite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tavra::shell {

namespace {

const QString PastaModelos = QStringLiteral("templates");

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
        QSqlDatabase db = Banco::db();
        return sqlite::copiaOnline(db, destino, erro, entrePassos);
    }
    QFile arquivo(origem);
    if (arquivo.copy(destino))
        return true;
    if (erro)
        *erro = arquivo.errorString();
    return false;
}

bool Backup::falha(const QString& motivo)
{
    m_erro = motivo;
    return false;
}

bool Backup::executa(const std::function<void(int)>& avanco)
{
    m_copiados = 0;
    m_erro.clear();
    const QString trabalho = pastaDestino() + QStringLiteral(".novo");
    if (!removeTudo(trabalho) || !QDir().mkpath(trabalho))
        return falha(QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(trabalho)));
    if (!copiaTudo(trabalho, avanco)) {
        removeTudo(trabalho);
        return false;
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
        if (!copiou)
            return falha(QStringLiteral("não foi possível copiar %1 (%2)").arg(QFileInfo(origem).fileName(), motivo));
        ++m_copiados;
        if (avanco)
            avanco(m_copiados);
        return true;
    };
    const QString banco = Banco::arquivoBanco();
    if (!copia(banco, QDir(trabalho).filePath(QFileInfo(banco).fileName())))
        return false;

    const QDir modelos(QDir(m_pasta).filePath(PastaModelos));
    if (!modelos.exists())
        return true;
    QDirIterator it(modelos.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        const QString destino =
            QDir(trabalho).filePath(PastaModelos + QLatin1Char('/') + modelos.relativeFilePath(origem));
        if (!QDir().mkpath(QFileInfo(destino).path()))
            return falha(QStringLiteral("não foi possível criar a pasta %1")
                             .arg(QDir::toNativeSeparators(QFileInfo(destino).path())));
        if (!copia(origem, destino))
            return false;
    }
    return true;
}

bool Backup::troca(const QString& trabalho)
{
    const QString destino = pastaDestino();
    const QString antigo = destino + QStringLiteral(".antigo");
    if (!removeTudo(antigo))
        return falha(QStringLiteral("não foi possível remover %1").arg(QDir::toNativeSeparators(antigo)));
    const bool haviaAnterior = QFileInfo::exists(destino);
    if (haviaAnterior && !QDir().rename(destino, antigo))
        return falha(QStringLiteral("não foi possível substituir o backup anterior de hoje"));
    if (!QDir().rename(trabalho, destino)) {
        if (haviaAnterior)
            QDir().rename(antigo, destino);
        return falha(QStringLiteral("não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(destino)));
    }
    // The new backup is in place; the old one is no longer needed.
    removeTudo(antigo);
    return true;
}

} // namespace tavra::shell
