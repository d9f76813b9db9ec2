#include "app/programa.h"

#include "app/abretelaprotegida.h"
#include "common/banco.h"
#include "common/impressao/impressao.h"
#include "common/janelas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>

namespace tavra::shell {

void preparaPastaDados()
{
    QDir pasta(Banco::pasta());
    pasta.mkpath(QStringLiteral("Fotos"));
    const QString site = pasta.filePath(QStringLiteral("site.txt"));
    if (!QFileInfo::exists(site)) {
        QFile f(site);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text))
            f.write(EnderecoSuportePadrao.toUtf8() + '\n');
    }
    // The report templates, where the store may adjust them; templates already there are kept.
    Impressao::instalaModelos();
}

QString primeiraLinhaSite()
{
    QFile f(Banco::caminho(QStringLiteral("site.txt")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&f);
    QString linha;
    if (!in.atEnd())
        linha = in.readLine();
    return linha;
}

void abreAjuda()
{
    const QDir pasta(Banco::pasta());
    for (const QString& nome : {QStringLiteral("Ajuda"), QStringLiteral("Ajuda.exe")}) {
        const QFileInfo programa(pasta.filePath(nome));
        if (programa.isFile() && programa.isExecutable()) {
            QProcess::startDetached(programa.absoluteFilePath(), {}, pasta.path());
            return;
        }
    }
}

void abreModulo(Modulo m)
{
    switch (m) {
    case Modulo::Cadastros:
        Janelas::abre(QStringLiteral("opera1"));
        break;
    case Modulo::Vendas:
        if (moduloDisponivel(m))
            AbreTelaProtegida(QStringLiteral("A3"), QStringLiteral("VENDA"));
        break;
    case Modulo::Financeiro:
        Janelas::abre(QStringLiteral("OPERA2"));
        break;
    case Modulo::Operacional:
        Janelas::abre(QStringLiteral("OPERA"));
        break;
    }
}

bool moduloDisponivel(Modulo m)
{
    switch (m) {
    case Modulo::Cadastros:
        return Janelas::registrada(QStringLiteral("opera1"));
    case Modulo::Vendas:
        return Janelas::registrada(QStringLiteral("VENDA"));
    case Modulo::Financeiro:
        return Janelas::registrada(QStringLiteral("OPERA2"));
    case Modulo::Operacional:
        return Janelas::registrada(QStringLiteral("OPERA"));
    }
    return false;
}

void encerraPrograma(QWidget* menu)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible())
            w->hide();
    QCoreApplication::quit();
}

} // namespace tavra::shell
