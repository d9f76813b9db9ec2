#include "app/programa.h"

#include "app/abretelaprotegida.h"
#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/impressao/modelosinstalados.h"
#include "common/janelas.h"
#include "common/processo.h"
#include "common/trabalhodigitado.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace tavra::shell {

void preparaSite()
{
    const QString site = Banco::caminho(QStringLiteral("site.txt"));
    if (QFileInfo::exists(site) || QFileInfo(site).isSymLink())
        return;
    ArquivosDaLoja::gravaProprio(site, EnderecoSuportePadrao.toUtf8() + '\n');
}

void preparaPastaDados()
{
    // A copy that only reads the store writes nothing in the data folder.
    if (Banco::somenteLeitura())
        return;
    QDir pasta(Banco::pasta());
    pasta.mkpath(QStringLiteral("Fotos"));
    preparaSite();
    // The report templates live beside the data, so the store can adjust them and the day's backup
    // takes them along from the first day on.
    ModelosInstalados::instalaModelos();
}

QString primeiraLinhaSite()
{
    // Never through a link, nor a name of the store's files (the clerk is told of such a file, once). Only the start of
    // the file is read: the line becomes the menu's caption, and a window system refuses a caption of megabytes (the
    // program would die at start over a damaged file).
    std::optional<QByteArray> lido =
        ArquivosDaLoja::leProprio(Banco::caminho(QStringLiteral("site.txt")), MaximoLinhaSite);
    if (!lido)
        return QString();
    QByteArray& inicio = *lido;
    const qsizetype fim = inicio.indexOf('\n');
    if (fim >= 0)
        inicio.truncate(fim);
    if (inicio.endsWith('\r'))
        inicio.chop(1);
    QString linha = QString::fromUtf8(inicio);
    // A character cut in two at the bound reads as a replacement mark: it goes.
    while (linha.endsWith(QChar::ReplacementCharacter))
        linha.chop(1);
    return linha;
}

void abreAjuda()
{
    const QDir pasta(Banco::pasta());
    for (const QString& nome : {QStringLiteral("Ajuda"), QStringLiteral("Ajuda.exe")}) {
        const QFileInfo programa(pasta.filePath(nome));
        if (programa.isFile() && programa.isExecutable()) {
            Processo::iniciaSolto(programa.absoluteFilePath(), {}, pasta.path());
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

namespace {

// Swallows close events, so a window's close handling never runs.
class SemFechamento : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            return true;
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void fechaJanelasSemPerguntar()
{
    SemFechamento filtro;
    QCoreApplication::instance()->installEventFilter(&filtro);
    Janelas::fechaTodas();
    QCoreApplication::instance()->removeEventFilter(&filtro);
}

bool encerraPrograma(QWidget* menu)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible() && !TrabalhoDigitado::confirma(w, QStringLiteral("Deseja sair do programa?")))
            return false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != menu && w->isVisible())
            w->hide();
    QCoreApplication::quit();
    return true;
}

} // namespace tavra::shell
