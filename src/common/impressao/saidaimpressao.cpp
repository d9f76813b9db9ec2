#include "saidaimpressao.h"

#include "common/banco.h"
#include "falhaimpressao.h"

#include "filasimpressora.h"
#include "motivoimpressao.h"
#include "mundoimpressao.h"

#include "common/gravacaoarquivo.h"
#include "common/motivoarquivo.h"
#include "common/motivofalha.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <cerrno>
#include <memory>
#include <optional>

namespace tavra {

namespace {

// The pages drawn into the file the print system gets in the printer's place: a disk that could not take them
// whole (the temporary folder full) is no print, and is told as such, never as a printer that refused them. The
// folder is the program's own choice, not the clerk's: no other folder is his to choose.
bool paginasInteiras(const QString& arquivo, const QString& nome)
{
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly) && GravacaoArquivo::pdfInteiro(f.readAll()))
        return true;
    const QString pasta = QFileInfo(arquivo).absolutePath();
    MotivoFalha::anota(MotivoArquivo::texto(MotivoArquivo::examinaPasta(pasta), pasta));
    return falhaImpressao(QStringLiteral("as páginas de %1 não couberam em %2").arg(nome, arquivo));
}

} // namespace

void SaidaImpressao::registraSaida(const QString& caminho)
{
    MundoImpressao::atual().saidaEscrita(caminho);
}

bool SaidaImpressao::imprimePaginas(QPrinter& printer, const QString& nome,
                                    const std::function<bool(QPainter&, QPrinter&)>& desenha)
{
    MotivoFalha::esquece();
    MotivoImpressao::esquece();
    if (!Banco::podeEsperar(QStringLiteral("impressão ") + nome))
        return false;
    // The page range and the copies the clerk chose hold for this print only.
    struct Restaura
    {
        QPrinter& p;
        ~Restaura()
        {
            p.setPrintRange(QPrinter::AllPages);
            p.setCopyCount(1);
        }
    } restaura{printer};

    QPrinter* alvo = &printer;
    std::unique_ptr<QPrinter> desvio;
    std::optional<GravacaoArquivo> gravacao;
    if (!FilasImpressora::arquivoPdf(printer)) {
        if (!MundoImpressao::atual().preparaPaginas(printer, nome, desvio))
            return false;
        if (desvio)
            alvo = desvio.get();
    } else {
        // "Print to file": the pages go to a file beside the one chosen, which takes its place only once
        // it reads back whole. The printer keeps the name chosen, for the next dialog to propose.
        gravacao.emplace(printer.outputFileName());
        QString erro;
        if (!gravacao->prepara(&erro))
            return falhaImpressao(erro);
    }
    // Copies chosen for a file are in the file, one whole copy after the other; a printer makes them itself.
    const int copias = gravacao ? qMax(1, printer.copyCount()) : 1;
    const QString escolhido = printer.outputFileName();
    struct VoltaArquivo
    {
        QPrinter& p;
        const QString& nome;
        bool ativo;
        ~VoltaArquivo()
        {
            if (ativo)
                p.setOutputFileName(nome);
        }
    } voltaArquivo{printer, escolhido, bool(gravacao)};
    if (gravacao)
        printer.setOutputFileName(gravacao->temporario());

    alvo->setDocName(nome);
    QPainter p;
    if (!p.begin(alvo))
        return falhaImpressao(QStringLiteral("a impressora não aceitou %1").arg(nome));
    bool desenhou = true;
    for (int c = 0; c < copias && desenhou; ++c) {
        if (c > 0)
            alvo->newPage();
        desenhou = desenha(p, *alvo);
    }
    if (!p.end() || !desenhou || alvo->printerState() == QPrinter::Error || alvo->printerState() == QPrinter::Aborted) {
        if (gravacao)
            MotivoArquivo::anota(errno, escolhido);
        else if (desvio && desenhou && !paginasInteiras(desvio->outputFileName(), nome))
            return false; // told as the disk that could not take them
        return falhaImpressao(QStringLiteral("a impressora não aceitou %1").arg(nome));
    }
    if (gravacao) {
        QString erro;
        const auto inteiro = [copias](const QByteArray& c) {
            return GravacaoArquivo::pdfInteiro(c) && GravacaoArquivo::paginasPdf(c) >= copias;
        };
        if (!gravacao->conclui(inteiro, &erro))
            return falhaImpressao(erro);
        registraSaida(escolhido);
    } else if (desvio) {
        if (!paginasInteiras(desvio->outputFileName(), nome) ||
            !MundoImpressao::atual().entregaPaginas(printer, *desvio, nome))
            return false;
    } else if (alvo->outputFormat() == QPrinter::PdfFormat) {
        registraSaida(alvo->outputFileName());
    }
    return true;
}

} // namespace tavra
