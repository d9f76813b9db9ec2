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
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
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

// Where the labels of a sheet pass what the printer prints, told before any page goes out: which edge, how
// near the printer prints to it and how near the labels come, and the move of the sheet (the label margins)
// that brings them inside where the other side leaves room. Empty when every label is whole.
QString etiquetasCortadas(Renderizador& render, const Renderizador::PaginaNoPapel& pagina)
{
    // An item's box passing the printed area by less than this loses no ink: text and bars keep a little blank
    // inside their boxes.
    constexpr double Tolerancia = 0.5;
    struct Lado
    {
        const char* borda;
        const char* margem; // the label margin that moves the sheet away from this edge
        const char* sentido;
        double precisa = 0;  // how near the edge the driver says it prints
        double chegam = 1e9; // how near the edge the nearest label comes
        double falta = 0;    // how far the labels pass what the printer prints
        double folga = 1e9;  // how far the labels could move towards this edge
    };
    Lado lados[] = {{"de cima", "TOPO", "descem"},
                    {"de baixo", "BASE", "sobem"},
                    {"da esquerda", "ESQUERDA", "vão para a direita"},
                    {"da direita", "DIREITA", "vão para a esquerda"}};
    const QRectF& papel = pagina.papel;
    const QRectF& imp = pagina.imprimivel;
    const QMarginsF& impressora = pagina.margensImpressora;
    lados[0].precisa = impressora.top();
    lados[1].precisa = impressora.bottom();
    lados[2].precisa = impressora.left();
    lados[3].precisa = impressora.right();
    // How near each edge the page is printed on, as the driver granted it.
    const double limites[] = {imp.top() - papel.top(), papel.bottom() - imp.bottom(), imp.left() - papel.left(),
                              papel.right() - imp.right()};
    for (const QRectF& area : render.areasPrimeiraPagina()) {
        const QRectF a = pagina.transformacao.mapRect(area);
        const double distancias[] = {a.top() - papel.top(), papel.bottom() - a.bottom(), a.left() - papel.left(),
                                     papel.right() - a.right()};
        for (int i = 0; i < 4; ++i) {
            lados[i].chegam = std::min(lados[i].chegam, distancias[i]);
            lados[i].falta = std::max(lados[i].falta, limites[i] - distancias[i]);
            lados[i].folga = std::min(lados[i].folga, distancias[i] - limites[i]);
        }
    }
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    // Millimetres as the driver tells them (6,35; 12,7), rounded to a hundredth.
    const auto mm = [&](double v) {
        QString t = local.toString(std::max(0.0, v), 'f', 2);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(local.decimalPoint()))
            t.chop(1);
        return t;
    };
    QStringList bordas;
    QStringList ajustes;
    QStringList naoCabe;
    for (int i = 0; i < 4; ++i) {
        const Lado& l = lados[i];
        if (l.falta <= Tolerancia)
            continue;
        bordas << QStringLiteral("- borda %1 do papel: a impressora só imprime a partir de %2 mm dela, e as etiquetas "
                                 "chegam a %3 mm.")
                      .arg(QString::fromUtf8(l.borda), mm(l.precisa), mm(l.chegam));
        // The sheet moves by whole millimetres, away from this edge towards the opposite one.
        const Lado& oposto = lados[i ^ 1];
        const double passo = std::ceil(l.falta - Tolerancia);
        if (oposto.falta <= Tolerancia && oposto.folga + Tolerancia >= passo)
            ajustes << QStringLiteral("aumente a margem %1 das etiquetas em %2 mm (as etiquetas %3)")
                           .arg(QString::fromUtf8(l.margem))
                           .arg(int(passo))
                           .arg(QString::fromUtf8(l.sentido));
        else
            naoCabe << (i < 2 ? QStringLiteral("altura") : QStringLiteral("largura"));
    }
    if (bordas.isEmpty())
        return {};
    QString texto = QStringLiteral("Parte das etiquetas ficaria fora da área que esta impressora imprime e sairia "
                                   "cortada:\n") +
                    bordas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    naoCabe.removeDuplicates();
    if (!naoCabe.isEmpty())
        texto += QStringLiteral("A folha não cabe na %1 que esta impressora imprime: para imprimi-la inteira, escolha "
                                "outra impressora.")
                     .arg(naoCabe.join(QStringLiteral(" nem na ")));
    else
        texto += QStringLiteral("Para que saiam inteiras, %1, ou escolha outra impressora.")
                     .arg(ajustes.join(QStringLiteral(" e ")));
    return texto + QStringLiteral("\n\nImprimir assim mesmo?");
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
    if (!Banco::podeEsperar(QStringLiteral("relatório ") + relatorio.modelo))
        return false;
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
    if (destino == Destino::Visualizar)
        return MundoImpressao::atual().visualiza(render, *modelo, nome);
    // The print system answers first: the page printer is made, and its queue looked up, on the window's thread.
    if (!MundoImpressao::servidorResponde(FilasImpressora::filaPagina()))
        return false;
    QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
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
    // fitted to what it prints, never cut; a label sheet keeps its size, and the clerk says whether labels the
    // printer cannot reach whole are printed so.
    const QPageLayout antes = printer.pageLayout();
    const bool paginaInteira = printer.fullPage();
    const auto devolve = [&] {
        printer.setFullPage(paginaInteira);
        if (!printer.setPageLayout(antes))
            qWarning().noquote() << "impressão: a impressora não voltou ao papel de antes de" << nome;
    };
    printer.setFullPage(true);
    const Renderizador::PaginaNoPapel pagina = Renderizador::preparaPagina(&printer, modelo);
    if (modelo.folhaEtiquetas) {
        const QString cortadas = etiquetasCortadas(render, pagina);
        if (!cortadas.isEmpty() && !Mensagem::pergunta(cortadas)) {
            devolve();
            printer.setPrintRange(QPrinter::AllPages);
            return true;
        }
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaidaImpressao::imprimePaginas(printer, nome, [&](QPainter& p, QPrinter& dispositivo) {
        p.setWorldTransform(pagina.naResolucao(dispositivo));
        render.desenha(p, &dispositivo, de, ate);
        return true;
    });
    QApplication::restoreOverrideCursor();
    devolve();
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
