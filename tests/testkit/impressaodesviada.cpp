#include "impressaodesviada.h"

#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/falhaimpressao.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/renderizador.h"
#include "common/impressao/saidaimpressao.h"
#include "common/impressao/visualizaimpressao.h"

#include <QPrinter>

namespace tavra::teste {

bool ImpressaoDesviada::dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    if (const auto& resposta = DialogoImpressora::respostaDefinida())
        return resposta(printer) && aceita();
    if (SaidaImpressao::desviada())
        return true;
    return MundoImpressao::dialogo(printer, paginas, pai, aceita);
}

QString ImpressaoDesviada::arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro)
{
    if (SaidaImpressao::desviada())
        return SaidaImpressao::arquivoDesviado(nome, extensao);
    return MundoImpressao::arquivoSalvar(nome, extensao, filtro);
}

bool ImpressaoDesviada::visualiza(Renderizador& render, const Modelo& modelo, const QString& nome)
{
    if (DialogoImpressora::respostaDefinida()) {
        // The clerk prints from the preview at once, through the printer dialog.
        QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
        if (!DialogoImpressora::dialogo(printer, render.paginas()))
            return true;
        return ImprimeModelo(render, modelo, printer, nome);
    }
    if (SaidaImpressao::desviada())
        return GeraPdf(render, modelo, SaidaImpressao::arquivoDesviado(nome, QStringLiteral("pdf")), nome);
    return MundoImpressao::visualiza(render, modelo, nome);
}

QString ImpressaoDesviada::arquivoPorta()
{
    if (SaidaImpressao::desviada())
        return SaidaImpressao::arquivoDesviado(QStringLiteral("porta"), QStringLiteral("prn"));
    return MundoImpressao::arquivoPorta();
}

bool ImpressaoDesviada::preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio)
{
    if (!SaidaImpressao::desviada())
        return MundoImpressao::preparaPaginas(printer, nome, desvio);
    // The queue is asked as the program's own world asks it, within the program's limit.
    if (!filaResponde(printer.printerName()))
        return false;
    // The pages the printer would get, in a PDF file of the folder.
    desvio = std::make_unique<QPrinter>(QPrinter::HighResolution);
    desvio->setOutputFileName(SaidaImpressao::arquivoDesviado(nome, QStringLiteral("pdf")));
    desvio->setFullPage(printer.fullPage());
    if (!desvio->setPageLayout(printer.pageLayout()))
        return falhaImpressao(QStringLiteral("o papel da impressora não coube no PDF de %1").arg(nome));
    desvio->setPrintRange(printer.printRange());
    desvio->setFromTo(printer.fromPage(), printer.toPage());
    return true;
}

bool ImpressaoDesviada::consultaFila(const QString& fila)
{
    return SaidaImpressao::desviada() || MundoImpressao::consultaFila(fila);
}

void ImpressaoDesviada::saidaEscrita(const QString& caminho)
{
    if (SaidaImpressao::desviada())
        SaidaImpressao::anotaSaida(caminho);
}

} // namespace tavra::teste
