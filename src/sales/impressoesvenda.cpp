#include "sales/impressoesvenda.h"

#include "common/impressao/impressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/relogio.h"
#include "sales/vendaimpre.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace tavra {

namespace {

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
void compoe(QPainter& p, QPagedPaintDevice* dispositivo, const QList<LinhaCupom>& linhas, int tamanhoFonte)
{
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
}

bool imprimeComposto(const QList<LinhaCupom>& linhas, int tamanhoFonte)
{
    return Impressao::imprimePaginas(Impressao::impressora(TipoImpressora::Pagina), QStringLiteral("cupom"),
                                     [&](QPainter& p, QPrinter& printer) {
                                         compoe(p, &printer, linhas, tamanhoFonte);
                                         return true;
                                     });
}

bool falhou()
{
    Mensagem::aviso(Textos::VerifiqueImpressora);
    return false;
}

} // namespace

bool imprimeCupom(QWidget* pai, const DadosVendaImpressa& venda, ImpressaoVenda::Cupom modelo)
{
    using C = ImpressaoVenda::Cupom;
    if (modelo != C::C &&
        !Mensagem::pergunta(modelo == C::A ? ImpressaoVenda::ConfirmaCupomA : ImpressaoVenda::ConfirmaCupomB))
        return false;
    // Coupon C has the dialog too: printing at once, it would go wherever the last print went.
    const TipoImpressora tipo = modelo == C::B ? TipoImpressora::Porta : TipoImpressora::Pagina;
    if (!Impressao::dialogo(Impressao::impressora(tipo), 0, pai))
        return false;
    const bool ok = modelo == C::B ? ImprimePorta(ImpressaoVenda::cupomB(venda, Relogio::agora()))
                                   : imprimeComposto(ImpressaoVenda::cupom(venda, modelo, Relogio::agora()),
                                                     ImpressaoVenda::tamanhoFonte(modelo));
    return ok || falhou();
}

bool imprimeCarne(QWidget* pai, const DadosVendaImpressa& venda)
{
    if (venda.parcelas.isEmpty()) {
        Mensagem::aviso(ImpressaoVenda::SemParcelas);
        return false;
    }
    if (!Impressao::dialogo(Impressao::impressora(TipoImpressora::Pagina), 0, pai))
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
