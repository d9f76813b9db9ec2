#include "common/dialogoarquivo.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/mensagem.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QStyle>

namespace tavra {

namespace {

// Icons and type names from the file's name alone: the standard provider reads the start of files
// whose name says nothing (the database's -wal and -shm), which is exactly what must not happen.
class IconesPeloNome : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType tipo) const override
    {
        return QApplication::style()->standardIcon(tipo == Folder || tipo == Drive ? QStyle::SP_DirIcon
                                                                                   : QStyle::SP_FileIcon);
    }

    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }

    QString type(const QFileInfo& info) const override
    {
        if (info.isDir())
            return QStringLiteral("Pasta");
        const QMimeType tipo = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return tipo.isDefault() ? QStringLiteral("Arquivo") : tipo.comment();
    }
};

IconesPeloNome& iconesPeloNome()
{
    // It must outlive every dialog and the file information thread of their models.
    static IconesPeloNome provedor;
    return provedor;
}

// Leaves the database files out of the dialog's lists.
class SemArquivosDoBanco : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        const auto* modelo = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!modelo)
            return true;
        return !DialogoArquivo::arquivoDoBanco(modelo->filePath(modelo->index(linha, 0, pai)));
    }
};

bool dentroDe(const QString& caminho, const QString& pasta)
{
    const QString p = QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
    const QString c = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    return c == p || c.startsWith(p + QLatin1Char('/'));
}

} // namespace

DialogoArquivo::DialogoArquivo(QWidget* janela, const QString& titulo, const QString& inicio, const QString& filtro)
    // Never built on the folder Qt's dialogs last showed, which may be the data folder.
    : QFileDialog(janela, titulo, pastaInicial(inicio), filtro)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::DontUseCustomDirectoryIcons);
    setIconProvider(&iconesPeloNome());
    setProxyModel(new SemArquivosDoBanco(this));
    setDirectory(pastaInicial(inicio));
    const QFileInfo pedido(inicio);
    if (!inicio.isEmpty() && !pedido.isDir() && !dentroDe(inicio, Banco::pasta()))
        selectFile(pedido.fileName());
}

QString DialogoArquivo::abreArquivo(QWidget* janela, const QString& titulo, const QString& inicio,
                                    const QString& filtro)
{
    if (!Banco::podeEsperar(QStringLiteral("escolha de arquivo")))
        return QString();
    DialogoArquivo d(janela, titulo, inicio, filtro);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.m_escolhidos.isEmpty())
        return QString();
    return d.m_escolhidos.constFirst();
}

QString DialogoArquivo::salvaComo(QWidget* janela, const QString& titulo, const QString& inicio, const QString& filtro)
{
    if (!Banco::podeEsperar(QStringLiteral("escolha de arquivo")))
        return QString();
    DialogoArquivo d(janela, titulo, inicio, filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    // A name typed without its ending gets the filter's (".xlsx") before the dialog asks whether to replace an
    // existing file, so the file the clerk is asked about is the file that is written.
    static const QRegularExpression extensao(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = extensao.match(filtro);
    if (m.hasMatch())
        d.setDefaultSuffix(m.captured(1));
    if (d.exec() != QDialog::Accepted || d.m_escolhidos.isEmpty())
        return QString();
    return d.m_escolhidos.constFirst();
}

bool DialogoArquivo::arquivoDoBanco(const QString& caminho)
{
    return ArquivosDaLoja::eDaLoja(caminho);
}

QString DialogoArquivo::pastaInicial(const QString& inicio)
{
    if (!inicio.isEmpty()) {
        const QFileInfo info(inicio);
        const QString pasta = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        if (QFileInfo(pasta).isDir() && !dentroDe(pasta, Banco::pasta()))
            return pasta;
    }
    const QString imagens = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!imagens.isEmpty() && QFileInfo(imagens).isDir() && !dentroDe(imagens, Banco::pasta()))
        return imagens;
    return QDir::homePath();
}

void DialogoArquivo::accept()
{
    const QStringList escolhidos = selectedFiles();
    for (const QString& f : escolhidos) {
        if (arquivoDoBanco(f)) {
            Mensagem::aviso(ArquivosDaLoja::recusa());
            return;
        }
    }
    QFileDialog::accept();
}

void DialogoArquivo::done(int resultado)
{
    QStringList visitadas;
    for (const QString& pasta : history())
        if (!dentroDe(pasta, Banco::pasta()))
            visitadas << pasta;
    m_escolhidos = resultado == QDialog::Accepted ? selectedFiles() : QStringList();
    QFileDialog::done(resultado);
    // Qt's file dialogs share the last folder shown and the folders visited, within the program and, through
    // Qt's settings, with the next start: a stock dialog opened there would read the store's files to guess
    // their types. What this one leaves behind never holds the data folder.
    if (dentroDe(directory().absolutePath(), Banco::pasta()))
        setDirectory(pastaInicial(QString()));
    setHistory(visitadas);
}

} // namespace tavra
