#include "impressao.h"
#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "modelosinstalados.h"
#include "motivoimpressao.h"
#include "mundoimpressao.h"
#include "saidaimpressao.h"

#include "falhaimpressao.h"

#include "dadosrelatorio.h"
#include "modelo.h"
#include "pdfempartes.h"
#include "planilha.h"
#include "renderizador.h"
#include "visualizaimpressao.h"

#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/gravacaoarquivo.h"
#include "common/mensagem.h"
#include "common/motivoarquivo.h"
#include "common/motivofalha.h"
#include "common/relogio.h"
#include "modelosanteriores.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <memory>

namespace tavra {

namespace {

void lojaEmpresa(ContextoTexto* c)
{
    if (const std::optional<DadosLoja> loja = DadosLoja::le()) {
        c->loja = loja->nome;
        c->telefoneLoja = loja->telefone;
    }
}

// Pages de..ate of a laid-out print into a PDF file, which counts as written only when it reads back
// whole with every page; a failure leaves an older file of that name as it was.
bool gravaPdfConferido(Renderizador& r, const Modelo& modelo, const QString& arquivo, const QString& titulo, int de = 1,
                       int ate = 0)
{
    const int total = r.paginas();
    const int primeira = qBound(1, de, qMax(1, total));
    const int ultima = ate <= 0 ? total : qBound(primeira, ate, total);
    const int paginas = qMax(1, ultima - primeira + 1);
    GravacaoArquivo gravacao(arquivo);
    QString erro;
    if (!gravacao.prepara(&erro))
        return falhaImpressao(erro);
    if (!GravaPdf(r, modelo, gravacao.temporario(), titulo, 0, de, ate)) {
        MotivoArquivo::anota(errno, arquivo);
        return falhaImpressao(QStringLiteral("o PDF %1 não pôde ser gravado").arg(arquivo));
    }
    if (!gravacao.conclui([paginas](const QByteArray& c) { return GravacaoArquivo::pdfInteiro(c, paginas); }, &erro))
        return falhaImpressao(erro);
    return true;
}

// Where a PDF or spreadsheet goes when the caller named no file: the user says.
QString arquivoSaida(const QString& arquivo, const QString& nome, const QString& extensao, const QString& filtro)
{
    if (!arquivo.isEmpty())
        return arquivo;
    return MundoImpressao::atual().arquivoSalvar(nome, extensao, filtro);
}

} // namespace

bool GeraPdf(Renderizador& r, const Modelo& modelo, const QString& arquivo, const QString& titulo)
{
    if (!gravaPdfConferido(r, modelo, arquivo, titulo))
        return false;
    SaidaImpressao::registraSaida(arquivo);
    return true;
}

bool ImprimeRelatorio(const Relatorio& relatorio, Destino destino, const QString& arquivo)
{
    MotivoFalha::esquece();
    using C = MotivoImpressao::Causa;
    const QString caminho = ModelosInstalados::caminhoModelo(relatorio.modelo);
    if (caminho.isEmpty())
        return MotivoImpressao::falha(C::ModeloInexistente, relatorio.modelo,
                                      QStringLiteral("modelo não encontrado: \"%1\"").arg(relatorio.modelo));
    // A template the store changed and then damaged (a file cut short, a band of the wrong kind, a page no
    // paper has) is the template's fault, not the printer's: the clerk is told which file to restore.
    QString erro;
    auto modelo = Modelo::leArquivo(caminho, &erro);
    if (!modelo) {
        const QString prefixo = caminho + QStringLiteral(": ");
        return MotivoImpressao::falha(C::ModeloDanificado, caminho, erro,
                                      erro.startsWith(prefixo) ? erro.mid(prefixo.size()) : erro);
    }
    if (relatorio.margens) {
        const Margens& m = *relatorio.margens;
        modelo->margens = QMarginsF(m.esquerda, m.topo, m.direita, m.base);
        if (const QString area = modelo->confereArea(); !area.isEmpty())
            return falhaImpressao(QStringLiteral("%1: %2").arg(caminho, area));
    }
    DadosRelatorio dados;
    if (!dados.le(relatorio.tabela, relatorio.filtro, modelo->ordem, &erro))
        return falhaImpressao(erro);
    if (!modelo->liga(dados.indices(), relatorio.parametros, &erro))
        return MotivoImpressao::falha(C::ModeloDanificado, caminho, QStringLiteral("%1: %2").arg(caminho, erro), erro);

    const QString nome = QFileInfo(caminho).completeBaseName();
    if (destino == Destino::Planilha) {
        const QString alvo = arquivoSaida(arquivo, nome, QStringLiteral("xlsx"), QStringLiteral("Planilha (*.xlsx)"));
        if (alvo.isEmpty())
            return false;
        if (!Planilha::escreve(*modelo, dados, alvo, &erro))
            return falhaImpressao(erro);
        SaidaImpressao::registraSaida(alvo);
        return true;
    }

    ContextoTexto base;
    lojaEmpresa(&base);
    base.hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    Renderizador render(*modelo, dados, base);

    if (destino == Destino::Pdf) {
        const QString alvo = arquivoSaida(arquivo, nome, QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"));
        return !alvo.isEmpty() && GeraPdf(render, *modelo, alvo, nome);
    }
    QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
    if (destino == Destino::Visualizar)
        return MundoImpressao::atual().visualiza(render, *modelo, nome);
    // Printed at once, without a dialog ("Não" to the preview): on the queue last chosen, never into a file the
    // clerk chose for another print. When the last print of pages went to a file, the clerk says where this
    // one goes, a queue proposed; Cancel prints nothing.
    if (FilasImpressora::arquivoPdf(printer) && !DialogoImpressora::dialogoParaFila(printer, render.paginas()))
        return true;
    return ImprimeModelo(render, *modelo, printer, nome);
}

bool ImprimeModelo(Renderizador& render, const Modelo& modelo, QPrinter& printer, const QString& nome)
{
    const int total = render.paginas();
    int de = 1;
    int ate = total;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        de = qBound(1, printer.fromPage(), total);
        ate = qBound(de, printer.toPage() > 0 ? printer.toPage() : total, total);
    }
    // Printed to a PDF file (the printer dialog's own choice), one copy in colour as laid out: written
    // as the report layer writes its PDFs, a long list in parts at the same time.
    if (FilasImpressora::arquivoPdf(printer) && printer.copyCount() == 1 && printer.colorMode() == QPrinter::Color &&
        printer.pageOrder() == QPrinter::FirstPageFirst) {
        const QString arquivo = printer.outputFileName();
        printer.setPrintRange(QPrinter::AllPages);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool gravou = gravaPdfConferido(render, modelo, arquivo, nome, de, ate);
        QApplication::restoreOverrideCursor();
        if (!gravou)
            return falhaImpressao(QStringLiteral("a impressora não aceitou %1").arg(nome));
        SaidaImpressao::registraSaida(arquivo);
        return true;
    }
    // The template's paper and orientation, whatever the printer's own default: a label sheet laid out
    // for Letter comes out on Letter. The printer keeps its own for the next print.
    // A driver that cannot print to the paper's edge, or has not the template's paper, gets the drawing
    // fitted to what it prints, never cut.
    const QPageLayout antes = printer.pageLayout();
    const bool paginaInteira = printer.fullPage();
    printer.setFullPage(true);
    const Renderizador::PaginaNoPapel pagina = Renderizador::preparaPagina(&printer, modelo);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaidaImpressao::imprimePaginas(printer, nome, [&](QPainter& p, QPrinter& dispositivo) {
        p.setWorldTransform(pagina.naResolucao(dispositivo));
        render.desenha(p, &dispositivo, de, ate);
        return true;
    });
    QApplication::restoreOverrideCursor();
    printer.setFullPage(paginaInteira);
    if (!printer.setPageLayout(antes))
        qWarning().noquote() << "impressão: a impressora não voltou ao papel de antes de" << nome;
    return ok;
}

std::optional<Destino> PerguntaVisualizar(bool comCancela)
{
    const QString texto = QStringLiteral("Deseja visualizar a impressão?");
    if (!comCancela)
        return Mensagem::pergunta(texto) ? Destino::Visualizar : Destino::Impressora;
    switch (Mensagem::perguntaComCancela(texto)) {
    case Mensagem::Resposta::Sim:
        return Destino::Visualizar;
    case Mensagem::Resposta::Nao:
        return Destino::Impressora;
    default:
        return std::nullopt;
    }
}

} // namespace tavra
