/*
 * Test printing that sends output to a folder instead of a printer. One static EstadoDesvio holds
 * the folder, the outputs written, a counter for file names and the dialog's answer. Every
 * override checks that state first and falls back to MundoImpressao when nothing is diverted. In
 * dialogo and visualiza a dialog answer takes precedence over the folder. Page printing goes
 * through preparaPaginas, which puts a PDF printer into desvio, then entregaPaginas, which records
 * that file. restaura resets the state and forgets the printer queues and the port.
 */
#include "impressaodesviada.h"

#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/falhaimpressao.h"
#include "common/impressao/filasimpressora.h"
#include "common/impressao/porta.h"
#include "common/impressao/renderizador.h"
#include "common/impressao/saidaimpressao.h"
#include "common/impressao/visualizaimpressao.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>

namespace tavra::teste {

namespace {

// Where output is diverted, what was written there, and the dialog's answer.
struct EstadoDesvio
{
    QString pasta;
    QStringList saidas;
    // Numbers each diverted file, so the names sort in the order they were written.
    int contador = 0;
    std::function<bool(QPrinter&)> resposta;
};

EstadoDesvio& estado()
{
    // Built on first use and shared by every test until desviaParaPasta or restaura resets it.
    static EstadoDesvio e;
    return e;
}

} // namespace

void ImpressaoDesviada::desviaParaPasta(const QString& pasta)
{
    estado().pasta = pasta;
    // Setting a folder, even the same one again, drops the record and restarts the numbering, so a
    // test sees only its own outputs; an empty folder turns diversion off.
    estado().saidas.clear();
    estado().contador = 0;
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
}

bool ImpressaoDesviada::desviada()
{
    return !estado().pasta.isEmpty();
}

QStringList ImpressaoDesviada::saidas()
{
    return estado().saidas;
}

void ImpressaoDesviada::limpaSaidas()
{
    estado().saidas.clear();
}

QString ImpressaoDesviada::arquivoDesviado(const QString& nome, const QString& extensao)
{
    EstadoDesvio& e = estado();
    QString base = nome;
    // Any character other than a letter, digit, '_', '.' or '-' becomes '_'. The counter is raised
    // before use, so the first file is 001 and the third named "Nota fiscal/1" is
    // "003-Nota_fiscal_1.pdf". Past 999 the number grows wider.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QDir(e.pasta).filePath(
        QStringLiteral("%1-%2.%3").arg(++e.contador, 3, 10, QLatin1Char('0')).arg(base, extensao));
}

void ImpressaoDesviada::defineDialogo(std::function<bool(QPrinter&)> resposta)
{
    estado().resposta = std::move(resposta);
}

void ImpressaoDesviada::dialogoEscolheArquivo(const QString& arquivo)
{
    // The file name is captured by value, so the answer still holds it after the caller's string
    // is gone.
    defineDialogo([arquivo](QPrinter& p) {
        p.setOutputFileName(arquivo);
        return true;
    });
}

void ImpressaoDesviada::restaura()
{
    // Assigning a fresh value clears the folder, the record, the counter and the answer in one
    // step.
    estado() = EstadoDesvio();
    FilasImpressora::esquece();
    Porta::esquece();
}

bool ImpressaoDesviada::dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    // With an answer set, aceita runs only when the answer returns true, so a Cancel never reaches
    // the program's own check.
    if (const auto& resposta = estado().resposta)
        return resposta(printer) && aceita();
    // Diverted with no answer, the dialog counts as accepted as it stands and aceita is not
    // called.
    if (desviada())
        return true;
    return MundoImpressao::dialogo(printer, paginas, pai, aceita);
}

QString ImpressaoDesviada::arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro)
{
    if (desviada())
        return arquivoDesviado(nome, extensao);
    return MundoImpressao::arquivoSalvar(nome, extensao, filtro);
}

bool ImpressaoDesviada::visualiza(Renderizador& render, const Modelo& modelo, const QString& nome)
{
    if (estado().resposta) {
        // The clerk prints from the preview at once, through the printer dialog.
        QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
        // A Cancel returns true: nothing is printed, but the preview itself did not fail.
        if (!DialogoImpressora::dialogo(printer, render.paginas(), nullptr, nome))
            return true;
        return ImprimeModelo(render, modelo, printer, nome);
    }
    if (desviada())
        return GeraPdf(render, modelo, arquivoDesviado(nome, QStringLiteral("pdf")), nome);
    return MundoImpressao::visualiza(render, modelo, nome);
}

QString ImpressaoDesviada::arquivoPorta()
{
    // The port's raw text goes to a file named "NNN-porta.prn".
    if (desviada())
        return arquivoDesviado(QStringLiteral("porta"), QStringLiteral("prn"));
    return MundoImpressao::arquivoPorta();
}

bool ImpressaoDesviada::preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio)
{
    if (!desviada())
        return MundoImpressao::preparaPaginas(printer, nome, desvio);
    // The queue is asked as the program's own world asks it, within the program's limit; the pages go to the
    // folder, not to the queue, so a text-only queue does not refuse them.
    if (!filaResponde(printer.printerName(), false))
        return false;
    // The pages the printer would get, in a PDF file of the folder.
    desvio = std::make_unique<QPrinter>(QPrinter::HighResolution);
    desvio->setOutputFileName(arquivoDesviado(nome, QStringLiteral("pdf")));
    desvio->setFullPage(printer.fullPage());
    // A layout the PDF printer will not take gives the result of falhaImpressao.
    if (!desvio->setPageLayout(printer.pageLayout()))
        return falhaImpressao(QStringLiteral("o papel da impressora não coube no PDF de %1").arg(nome));
    // The dialog's range is copied, so only the pages chosen there go into the PDF.
    desvio->setPrintRange(printer.printRange());
    desvio->setFromTo(printer.fromPage(), printer.toPage());
    return true;
}

bool ImpressaoDesviada::entregaPaginas(QPrinter& printer, QPrinter& paginas, const QString& nome)
{
    if (!desviada())
        return MundoImpressao::entregaPaginas(printer, paginas, nome);
    // The pages are the file in the folder.
    SaidaImpressao::registraSaida(paginas.outputFileName());
    return true;
}

bool ImpressaoDesviada::consultaFila(const QString& fila)
{
    // While diverted, every queue answers; otherwise the real print system is asked.
    return desviada() || MundoImpressao::consultaFila(fila);
}

bool ImpressaoDesviada::consultaServidor(ServidorImpressao& resposta)
{
    return desviada() || MundoImpressao::consultaServidor(resposta);
}

void ImpressaoDesviada::saidaEscrita(const QString& caminho)
{
    // Outside diversion nothing is recorded, so saidas stays empty.
    if (desviada())
        estado().saidas.append(caminho);
}

} // namespace tavra::teste
