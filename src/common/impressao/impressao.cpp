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
#include <QPageSize>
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

// An item's box passing the printed area by less than this loses no ink: text and bars keep a little blank inside
// their boxes.
constexpr double ToleranciaCorte = 0.5;

// What the clerk is asked before a label sheet goes to a printer that cannot reach all of it.
struct AvisoEtiquetas
{
    QString texto; // empty: every label comes out whole
    // Yes leaves empty the stickers whose labels the printer would cut, each label going to the next sticker
    // it reaches; otherwise Yes prints the labels as they are, cut.
    bool deixaEmBranco = false;
};

constexpr double EncostaAdesivo = 0.01;  // an item may touch its sticker's edge
constexpr int MaiorMargemEtiquetas = 99; // the largest label margin the store types

// One edge of the paper, as the labels of a sheet's first page meet it.
struct LadoFolha
{
    const char* borda;
    const char* margem; // the label margin that moves the sheet away from this edge
    const char* sentido;
    bool primeiras;       // the edge of the first rows or columns
    double precisa = 0;   // how near the edge the driver says it prints
    double chegam = 1e9;  // how near the edge the nearest label comes
    double falta = 0;     // how far the labels pass what the printer prints
    QSet<qint64> lugares; // the rows or columns of stickers whose labels it cuts (their edge, in hundredths)

    LadoFolha(const char* b, const char* m, const char* s, bool p) : borda(b), margem(m), sentido(s), primeiras(p) {}
};

// Along one axis (0 down, 1 across): the moves that keep every label inside what the printer prints, and those
// that keep every item on its own sticker.
struct EixoFolha
{
    double minImp = -1e9, maxImp = 1e9;
    double minAdesivo = -1e9, maxAdesivo = 1e9;
    double inicio = 1e9, fim = -1e9; // where the labels begin and end
};

// The sheet's first page on the paper: its four edges (top, bottom, left, right) and its two axes.
struct MedidaFolha
{
    LadoFolha lados[4] = {{"de cima", "TOPO", "descem", true},
                          {"de baixo", "BASE", "sobem", false},
                          {"da esquerda", "ESQUERDA", "vão para a direita", true},
                          {"da direita", "DIREITA", "vão para a esquerda", false}};
    EixoFolha eixos[2];
};

MedidaFolha medeFolha(Renderizador& render, const Renderizador::PaginaNoPapel& pagina)
{
    MedidaFolha m;
    const QRectF& imp = pagina.imprimivel;
    const QMarginsF& impressora = pagina.margensImpressora;
    m.lados[0].precisa = impressora.top();
    m.lados[1].precisa = impressora.bottom();
    m.lados[2].precisa = impressora.left();
    m.lados[3].precisa = impressora.right();
    const QPointF canto = pagina.papel.topLeft();
    for (const Renderizador::Lugar& lugar : render.lugaresPrimeiraPagina()) {
        const QRectF a = pagina.transformacao.mapRect(lugar.impresso).translated(-canto);
        const QRectF s = pagina.transformacao.mapRect(lugar.adesivo).translated(-canto);
        const QRectF p = imp.translated(-canto);
        const double faltas[] = {p.top() - a.top(), a.bottom() - p.bottom(), p.left() - a.left(),
                                 a.right() - p.right()};
        const double chegam[] = {a.top(), pagina.papel.height() - a.bottom(), a.left(),
                                 pagina.papel.width() - a.right()};
        const qint64 fileira = qRound64(s.top() * 100);
        const qint64 coluna = qRound64(s.left() * 100);
        for (int i = 0; i < 4; ++i) {
            LadoFolha& l = m.lados[i];
            l.chegam = std::min(l.chegam, chegam[i]);
            l.falta = std::max(l.falta, faltas[i]);
            if (faltas[i] > ToleranciaCorte)
                l.lugares.insert(i < 2 ? fileira : coluna);
        }
        for (int e = 0; e < 2; ++e) {
            const auto ini = [e](const QRectF& r) { return e == 0 ? r.top() : r.left(); };
            const auto fim = [e](const QRectF& r) { return e == 0 ? r.bottom() : r.right(); };
            EixoFolha& x = m.eixos[e];
            x.minImp = std::max(x.minImp, ini(p) - ToleranciaCorte - ini(a));
            x.maxImp = std::min(x.maxImp, fim(p) + ToleranciaCorte - fim(a));
            x.minAdesivo = std::max(x.minAdesivo, ini(s) - EncostaAdesivo - ini(a));
            x.maxAdesivo = std::min(x.maxAdesivo, fim(s) + EncostaAdesivo - fim(a));
            x.inicio = std::min(x.inicio, ini(a));
            x.fim = std::max(x.fim, fim(a));
        }
    }
    return m;
}

// Millimetres as the driver tells them (6,35; 12,7), rounded to a hundredth.
QString mmDoDriver(double v)
{
    const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    QString t = local.toString(std::max(0.0, v), 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(local.decimalPoint()))
        t.chop(1);
    return t;
}

// "a primeira fileira", "as 2 últimas colunas" (of the edge `i` of the paper).
QString nomeLugares(const LadoFolha& l, int i)
{
    const QString tipo = i < 2 ? QStringLiteral("fileira") : QStringLiteral("coluna");
    const QString qual = l.primeiras ? QStringLiteral("primeira") : QStringLiteral("última");
    const int n = int(l.lugares.size());
    return n == 1 ? QStringLiteral("a %1 %2").arg(qual, tipo) : QStringLiteral("as %1 %2s %3s").arg(n).arg(qual, tipo);
}

QString listaEtiquetas(const QStringList& itens)
{
    if (itens.size() < 2)
        return itens.join(QString()) + QStringLiteral(" de etiquetas");
    return itens.mid(0, itens.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + itens.constLast() +
           QStringLiteral(" de etiquetas");
}

// What the clerk is told, gathered axis by axis.
struct ParecerFolha
{
    QStringList bordas;
    QStringList ajustes;
    QStringList motivos;    // why rows or columns cannot be reached
    QStringList semAlcance; // the rows and columns left empty on Yes
    QStringList cortados;   // every row and column the printer cuts
};

// The store's move along the axis, in whole millimetres, nearest to where the labels are now; none when no move
// keeps them inside what the printer prints and on their stickers, or the sheet takes no move.
std::optional<int> movimentoDaLoja(const EixoFolha& x, const Modelo& modelo)
{
    if (!modelo.deslocamento)
        return std::nullopt;
    const double de = std::max(x.minImp, x.minAdesivo);
    const double ate = std::min(x.maxImp, x.maxAdesivo);
    for (int n = 1; n <= MaiorMargemEtiquetas; ++n)
        for (const int m : {n, -n})
            if (m >= de && m <= ate)
                return m;
    return std::nullopt;
}

// The edges of the axis `e` the printer cuts, and the move that brings the labels inside, or why none does.
void avaliaEixo(const MedidaFolha& m, int e, const Modelo& modelo, const QRectF& imp, ParecerFolha& parecer)
{
    const LadoFolha& inicio = m.lados[2 * e];
    const LadoFolha& fim = m.lados[2 * e + 1];
    const bool cortaInicio = inicio.falta > ToleranciaCorte;
    const bool cortaFim = fim.falta > ToleranciaCorte;
    if (!cortaInicio && !cortaFim)
        return;
    for (int i = 2 * e; i <= 2 * e + 1; ++i) {
        const LadoFolha& l = m.lados[i];
        if (l.falta <= ToleranciaCorte)
            continue;
        parecer.bordas << QStringLiteral("- borda %1 do papel: a impressora só imprime a partir de %2 mm dela, e as "
                                         "etiquetas chegam a %3 mm.")
                              .arg(QString::fromUtf8(l.borda), mmDoDriver(l.precisa), mmDoDriver(l.chegam));
        parecer.cortados << nomeLugares(l, i);
    }
    const EixoFolha& x = m.eixos[e];
    if (const std::optional<int> movimento = movimentoDaLoja(x, modelo)) {
        const LadoFolha& l = *movimento > 0 ? inicio : fim;
        parecer.ajustes << QStringLiteral("aumente a margem %1 das etiquetas em %2 mm (as etiquetas %3)")
                               .arg(QString::fromUtf8(l.margem))
                               .arg(std::abs(*movimento))
                               .arg(QString::fromUtf8(l.sentido));
        return;
    }
    QStringList estes;
    if (cortaInicio)
        estes << nomeLugares(inicio, 2 * e);
    if (cortaFim)
        estes << nomeLugares(fim, 2 * e + 1);
    parecer.semAlcance << estes;
    const double falta =
        cortaInicio ? std::ceil(inicio.falta - ToleranciaCorte) : std::ceil(fim.falta - ToleranciaCorte);
    const bool naoCabe = x.fim - x.inicio > (e == 0 ? imp.height() : imp.width()) || (cortaInicio && cortaFim) ||
                         (modelo.deslocamento && (cortaInicio ? falta <= x.maxAdesivo : -falta >= x.minAdesivo));
    if (naoCabe)
        parecer.motivos << QStringLiteral("A folha não cabe na %1 que esta impressora imprime: ela não alcança %2.")
                               .arg(e == 0 ? QStringLiteral("altura") : QStringLiteral("largura"),
                                    listaEtiquetas(estes));
    else if (modelo.deslocamento)
        parecer.motivos << QStringLiteral("Esta impressora não alcança %1: mover as etiquetas %2 que %3 as tiraria "
                                          "dos seus adesivos.")
                               .arg(listaEtiquetas(estes),
                                    falta == 1 ? QStringLiteral("o 1 mm") : QStringLiteral("os %1 mm").arg(falta),
                                    falta == 1 ? QStringLiteral("falta") : QStringLiteral("faltam"));
    else
        parecer.motivos << QStringLiteral("Esta impressora não alcança %1.").arg(listaEtiquetas(estes));
}

// Where the labels of a sheet pass what the printer prints, told before any page goes out: which edge, how near
// the printer prints to it and how near the labels come; then how to print them whole. The stickers are fixed on
// the paper: a label sheet the store moves (its label margins) is told the move, in whole millimetres, that brings
// every label inside what the printer prints while every item stays on its own sticker. Where no such move
// exists (more than the labels' room on their stickers, a sheet longer than the printer prints, or a sheet that
// takes no move), the rows or columns of stickers the printer cannot reach are named, and the clerk may choose
// another printer or leave them empty.
AvisoEtiquetas etiquetasCortadas(Renderizador& render, const Modelo& modelo, const Renderizador::PaginaNoPapel& pagina)
{
    const MedidaFolha medida = medeFolha(render, pagina);
    ParecerFolha p;
    for (int e = 0; e < 2; ++e)
        avaliaEixo(medida, e, modelo, pagina.imprimivel, p);
    if (p.bordas.isEmpty())
        return {};
    QString texto = QStringLiteral("Parte das etiquetas ficaria fora da área que esta impressora imprime e sairia "
                                   "cortada:\n") +
                    p.bordas.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (p.semAlcance.isEmpty())
        return {texto + QStringLiteral("Para que saiam inteiras, %1, ou escolha outra impressora.\n\nImprimir assim "
                                       "mesmo?")
                            .arg(p.ajustes.join(QStringLiteral(" e "))),
                false};
    texto += p.motivos.join(QLatin1Char('\n')) + QLatin1Char('\n');
    if (p.ajustes.isEmpty())
        texto += QStringLiteral("Para que saiam inteiras, escolha outra impressora, ou deixe em branco %1.")
                     .arg(listaEtiquetas(p.semAlcance));
    else
        texto += QStringLiteral("Para que saiam inteiras, %1 e deixe em branco %2, ou escolha outra impressora.")
                     .arg(p.ajustes.join(QStringLiteral(" e ")), listaEtiquetas(p.semAlcance));
    return {texto + QStringLiteral("\n\nImprimir deixando em branco %1?").arg(listaEtiquetas(p.cortados)), true};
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
    modelo->deslocamento = relatorio.deslocamento;
    // A page print reads only the columns its template names; a spreadsheet may take every column.
    const QSet<QString> usados = modelo->camposUsados();
    DadosRelatorio dados;
    if (!dados.le(relatorio.tabela, relatorio.filtro, modelo->ordem, &erro,
                  destino == Destino::Planilha ? nullptr : &usados))
        return falhaImpressao(erro);
    if (!modelo->liga(dados.indices(), relatorio.parametros, &erro))
        return MotivoImpressao::falha(C::ModeloDanificado, caminho, QStringLiteral("%1: %2").arg(caminho, erro), erro);

    const QString nome = QFileInfo(caminho).completeBaseName();
    const QString documento = relatorio.documento.isEmpty() ? nome : relatorio.documento;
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
        return MundoImpressao::atual().visualiza(render, *modelo, documento);
    // The print system answers first: the page printer is made, and its queue looked up, on the window's thread.
    if (!MundoImpressao::servidorResponde(FilasImpressora::filaPagina()))
        return false;
    QPrinter& printer = FilasImpressora::impressora(TipoImpressora::Pagina);
    // Printed at once, without a dialog ("Não" to the preview): on the queue last chosen, never into a file the
    // clerk chose for another print. When the last print of pages went to a file, the clerk says where this
    // one goes, a queue proposed; Cancel prints nothing.
    if (FilasImpressora::arquivoPdf(printer) && !DialogoImpressora::dialogoParaFila(printer, render.paginas()))
        return true;
    return ImprimeModelo(render, *modelo, printer, documento);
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
    // Stickers left empty where the clerk chose so: the labels of the pages chosen laid out again on those the
    // printer reaches, every page of them (the pages of the other layout hold other labels).
    std::optional<Modelo> soAlcancados;
    std::optional<DadosRelatorio> escolhidos;
    std::unique_ptr<Renderizador> realocado;
    Renderizador* desenho = &render;
    if (modelo.folhaEtiquetas) {
        AvisoEtiquetas aviso = etiquetasCortadas(render, modelo, pagina);
        // A sheet whose paper the printer has not would go out on another: its stickers are not where the labels
        // would fall, whatever the edges.
        if (!pagina.papelDoModelo && !FilasImpressora::arquivoPdf(printer)) {
            const QString papel =
                QStringLiteral("A impressora \"%1\" não tem o papel %2 desta folha de etiquetas: "
                               "ela sairia no papel %3, e as etiquetas podem não cair nos seus "
                               "adesivos.")
                    .arg(printer.printerName(),
                         QPageSize(modelo.paisagem ? modelo.tamanhoPagina.transposed() : modelo.tamanhoPagina,
                                   QPageSize::Millimeter)
                             .name(),
                         printer.pageLayout().pageSize().name());
            aviso.texto = papel + (aviso.texto.isEmpty() ? QStringLiteral("\n\nImprimir assim mesmo?")
                                                         : QStringLiteral("\n") + aviso.texto);
        }
        if (!aviso.texto.isEmpty() && !Mensagem::pergunta(aviso.texto)) {
            devolve();
            printer.setPrintRange(QPrinter::AllPages);
            return true;
        }
        if (aviso.deixaEmBranco) {
            soAlcancados = modelo;
            soAlcancados->alcance = pagina.transformacao.inverted()
                                        .mapRect(pagina.imprimivel)
                                        .adjusted(-ToleranciaCorte, -ToleranciaCorte, ToleranciaCorte, ToleranciaCorte);
            if (de > 1 || ate < total) {
                const auto [primeiro, ultimo] = render.registrosDasPaginas(de, ate);
                escolhidos = render.dados().soLinhas(qMax(0, primeiro), ultimo);
            }
            realocado = render.comModelo(*soAlcancados, escolhidos ? &*escolhidos : nullptr);
            desenho = realocado.get();
            de = 1;
            ate = desenho->paginas();
        }
    }
    // The job named in the print system's queue for what it is: a label sheet among the store's lists.
    const QString titulo = modelo.folhaEtiquetas ? QStringLiteral("Etiquetas ") + nome : nome;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = SaidaImpressao::imprimePaginas(printer, titulo, [&](QPainter& p, QPrinter& dispositivo) {
        p.setWorldTransform(pagina.naResolucao(dispositivo));
        desenho->desenha(p, &dispositivo, de, ate);
        return true;
    });
    QApplication::restoreOverrideCursor();
    devolve();
    return ok;
}

std::optional<Destino> PerguntaVisualizar(bool comCancela)
{
    const QString texto = QStringLiteral("Deseja visualizar a impressão?");
    // Não sends the pages straight to the printer: Esc, the clerk's way back out, prints nothing.
    switch (comCancela ? Mensagem::perguntaComCancela(texto) : Mensagem::perguntaSemPerda(texto)) {
    case Mensagem::Resposta::Sim:
        return Destino::Visualizar;
    case Mensagem::Resposta::Nao:
        return Destino::Impressora;
    default:
        return std::nullopt;
    }
}

} // namespace tavra
