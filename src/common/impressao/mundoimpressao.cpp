#include "mundoimpressao.h"

#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "motivoimpressao.h"
#include "porta.h"
#include "visualizaimpressao.h"

#include "common/dialogoarquivo.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

namespace tavra {

namespace {

MundoImpressao*& instalado()
{
    static MundoImpressao* m = nullptr;
    return m;
}

} // namespace

bool MundoImpressao::dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    return DialogoImpressora::mostra(printer, paginas, pai, aceita);
}

QString MundoImpressao::arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro)
{
    return DialogoArquivo::salvaComo(QApplication::activeWindow(), QStringLiteral("Salvar como"),
                                     QDir::home().filePath(nome + QLatin1Char('.') + extensao), filtro);
}

bool MundoImpressao::visualiza(Renderizador& render, const Modelo& modelo, const QString& nome)
{
    VisualizaImpressao previa(render, modelo, nome, QApplication::activeWindow());
    previa.exec();
    return true;
}

QString MundoImpressao::arquivoPorta()
{
    return Porta::porta();
}

bool MundoImpressao::preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>&)
{
    using C = MotivoImpressao::Causa;
    const QString fila = printer.printerName();
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        return MotivoImpressao::falha(fila.isEmpty() ? C::SemImpressora : C::FilaInexistente, fila,
                                      QStringLiteral("nenhuma impressora para %1").arg(nome));
    // A raw queue passes the bytes untouched to a dot-matrix printer: a page sent there would
    // come out as the PDF's source text.
    if (QPrinterInfo::printerInfo(fila).makeAndModel().contains(QStringLiteral("raw"), Qt::CaseInsensitive))
        return MotivoImpressao::falha(C::SoTexto, fila, QStringLiteral("a fila %1 só imprime texto").arg(fila));
    return FilasImpressora::filaPronta(fila);
}

void MundoImpressao::saidaEscrita(const QString&) {}

MundoImpressao& MundoImpressao::atual()
{
    static MundoImpressao proprio;
    return instalado() ? *instalado() : proprio;
}

void MundoImpressao::instala(MundoImpressao* mundo)
{
    instalado() = mundo;
}

} // namespace tavra
