#include "sales/impressoesvenda.h"

#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "sales/vendaimpre.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

namespace tavra {

namespace {

std::function<bool()>& escolhaDeTeste()
{
    static std::function<bool()> escolha;
    return escolha;
}

// A rule of dashes or equals signs spans as many columns as it has characters, as it does on the
// dot-matrix printer, although those characters are narrower than the average one.
PecaCupom regraCheia(const PecaCupom& peca, const QFontMetricsF& fm, double coluna)
{
    const QString& t = peca.texto;
    if (t.size() < 10 || (t.front() != QLatin1Char('-') && t.front() != QLatin1Char('=')) ||
        t.count(t.front()) != t.size())
        return peca;
    PecaCupom r = peca;
    while (fm.horizontalAdvance(r.texto + t.front()) <= t.size() * coluna)
        r.texto += t.front();
    return r;
}

// Draws the coupon's lines in Arial (or its metric twin) bold. A column is the font's average character
// width from the left edge of the printable area; a right-aligned piece ends at its column, so amounts line
// up by their last digit whatever the widths of their digits and separators.
bool compoe(QPagedPaintDevice* dispositivo, const QList<LinhaCupom>& linhas, int tamanhoFonte)
{
    QPainter p;
    if (!p.begin(dispositivo))
        return false;
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(tamanhoFonte);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::black);
    const QFontMetricsF fm(fonte, p.device());
    const double coluna = fm.averageCharWidth();
    const double passo = fm.lineSpacing();
    const double alturaPagina = p.device()->height();
    double y = 0;
    auto proximaLinha = [&] {
        y += passo;
        if (y + passo > alturaPagina) {
            dispositivo->newPage();
            y = 0;
        }
    };
    for (const LinhaCupom& linha : linhas) {
        double x = 0;
        for (const PecaCupom& original : linha) {
            const PecaCupom peca = regraCheia(original, fm, coluna);
            const double largura = fm.horizontalAdvance(peca.texto);
            const double inicio = qMax(0.0, peca.direita ? peca.coluna * coluna - largura : (peca.coluna - 1) * coluna);
            if (x > inicio + 0.5)
                proximaLinha();
            p.drawText(QPointF(inicio, y + fm.ascent()), peca.texto);
            x = inicio + largura;
        }
        proximaLinha();
    }
    return p.end();
}

bool imprimeComposto(const QList<LinhaCupom>& linhas, int tamanhoFonte)
{
    if (Impressao::desviada()) {
        const QString arquivo = Impressao::arquivoDesviado(QStringLiteral("cupom"), QStringLiteral("pdf"));
        QPdfWriter pdf(arquivo);
        pdf.setCreator(QStringLiteral("Tavra"));
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                                      QPageLayout::Millimeter));
        if (!compoe(&pdf, linhas, tamanhoFonte))
            return false;
        Impressao::registraSaida(arquivo);
        return true;
    }
    QPrinter printer(QPrinter::HighResolution);
    Impressao::preparaImpressora(printer);
    printer.setDocName(QStringLiteral("Tavra"));
    return compoe(&printer, linhas, tamanhoFonte);
}

bool falhou()
{
    Mensagem::aviso(Textos::VerifiqueImpressora);
    return false;
}

} // namespace

bool escolheImpressora(QWidget* pai)
{
    if (escolhaDeTeste())
        return escolhaDeTeste()();
    if (Impressao::desviada())
        return true;
    QPrinter printer(QPrinter::HighResolution);
    Impressao::preparaImpressora(printer);
    QPrintDialog dialogo(&printer, pai ? pai : QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    Impressao::defineImpressora(printer.printerName());
    return true;
}

void defineEscolhaImpressora(std::function<bool()> escolha)
{
    escolhaDeTeste() = std::move(escolha);
}

bool imprimeCupom(QWidget* pai, const DadosVendaImpressa& venda, ImpressaoVenda::Cupom modelo)
{
    using C = ImpressaoVenda::Cupom;
    if (modelo != C::C) {
        if (!Mensagem::pergunta(modelo == C::A ? ImpressaoVenda::ConfirmaCupomA : ImpressaoVenda::ConfirmaCupomB))
            return false;
        if (!escolheImpressora(pai))
            return false;
    }
    const QList<LinhaCupom> linhas = ImpressaoVenda::cupom(venda, modelo, Relogio::agora());
    const bool ok = modelo == C::B ? ImprimePorta(ImpressaoVenda::texto(linhas))
                                   : imprimeComposto(linhas, ImpressaoVenda::tamanhoFonte(modelo));
    return ok || falhou();
}

bool imprimeCarne(QWidget* pai, const DadosVendaImpressa& venda)
{
    if (venda.parcelas.isEmpty()) {
        Mensagem::aviso(ImpressaoVenda::SemParcelas);
        return false;
    }
    if (!escolheImpressora(pai))
        return false;
    if (!ImpressaoVenda::preparaCarne(venda)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloCarne);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaCarne);
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

bool imprimeResumo(QWidget*, const QList<VendaPesquisada>& vendas, const QString& vendedor, const QDate& de,
                   const QDate& ate)
{
    if (!ImpressaoVenda::preparaResumo(vendas, vendedor, Relogio::hoje())) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloResumo);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaResumo);
    // The heading stands on its own, not on the rows: a period without sales still says what it is.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    r.parametros = {
        {QStringLiteral("titulo"), ImpressaoVenda::tituloResumo(vendedor)},
        {QStringLiteral("periodo"), QStringLiteral("%1 a %2").arg(de.toString(formato), ate.toString(formato))}};
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

bool imprimeFolhaA4(QWidget*, const DadosVendaImpressa& venda)
{
    if (!ImpressaoVenda::preparaFolha(venda)) {
        Mensagem::aviso(Textos::OperacaoNaoRealizada);
        return false;
    }
    Relatorio r;
    r.modelo = QString::fromLatin1(ImpressaoVenda::ModeloFolha);
    r.tabela = QString::fromLatin1(ImpressaoVenda::TabelaFolha);
    return ImprimeRelatorio(r, Destino::Visualizar) || falhou();
}

void abreImpressaoVenda(const DadosVendaImpressa& venda)
{
    auto* janela = Janelas::instancia<vendaimpre>(QStringLiteral("vendaimpre"));
    if (!janela)
        return;
    janela->defineVenda(venda);
    Janelas::abreModal(QStringLiteral("vendaimpre"));
}

} // namespace tavra
