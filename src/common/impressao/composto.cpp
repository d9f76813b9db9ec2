// Documents composed line by line on the printer (coupons, tickets, receipts), without a template.
#include "composto.h"
#include "filasimpressora.h"
#include "impressao.h"
#include "mundoimpressao.h"
#include "saidaimpressao.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace tavra {

namespace {

// Returns the piece unchanged unless its text is at least ten characters, all dashes or all equals
// signs; the size test comes first, so front() is never reached on an empty text.
PecaComposta regraCheia(const PecaComposta& peca, const QFontMetricsF& fm, double coluna)
{
    const QString& t = peca.texto;
    if (t.size() < 10 || (t.front() != QLatin1Char('-') && t.front() != QLatin1Char('=')) ||
        t.count(t.front()) != t.size())
        return peca;
    PecaComposta r = peca;
    // Adds one more rule character while the result still fits in as many average-width columns as
    // the original had. For example, with 12 dashes and a column of 5.0, it keeps adding while the
    // width stays at or under 60.
    while (fm.horizontalAdvance(r.texto + t.front()) <= t.size() * coluna)
        r.texto += t.front();
    return r;
}

void compoe(QPainter& p, QPagedPaintDevice* dispositivo, const QList<LinhaPecas>& linhas, const OpcoesComposto& opcoes)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    // A size of zero or less falls back to 8 points.
    fonte.setPointSize(opcoes.tamanhoFonte > 0 ? opcoes.tamanhoFonte : 8);
    fonte.setBold(true);
    p.setFont(fonte);
    p.setPen(Qt::black);
    // The metrics come from the paint device, so widths and spacing are in the same units that
    // drawText uses.
    const QFontMetricsF fm(fonte, p.device());
    const double coluna = fm.averageCharWidth();
    const double passo = fm.lineSpacing();
    const double alturaPagina = p.device()->height();
    double y = 0;
    // Moves down one line and starts a new page when the next line would not fit. With passo 10
    // and a height of 100, y becomes 90 and stays; the next step gives y 100, and 100+10 > 100
    // starts a new page.
    auto proximaLinha = [&] {
        y += passo;
        if (y + passo > alturaPagina) {
            dispositivo->newPage();
            y = 0;
        }
    };
    for (const LinhaPecas& linha : linhas) {
        double x = 0;
        for (const PecaComposta& original : linha) {
            const PecaComposta peca = opcoes.regrasCheias ? regraCheia(original, fm, coluna) : original;
            const double largura = fm.horizontalAdvance(peca.texto);
            double inicio = x;
            if (peca.coluna > 0) {
                // A right-aligned piece ends at coluna×width, a left one starts at
                // (coluna−1)×width; both are clamped at 0.
                inicio = qMax(0.0, peca.direita ? peca.coluna * coluna - largura : (peca.coluna - 1) * coluna);
                // The half-unit tolerance absorbs rounding when a piece starts exactly where the
                // previous one ended.
                if (x > inicio + 0.5)
                    proximaLinha();
            }
            p.drawText(QPointF(inicio, y + fm.ascent()), peca.texto);
            x = inicio + largura;
        }
        // Each line advances y, so an empty line still leaves a blank line.
        proximaLinha();
    }
}

} // namespace

bool ImprimeComposto(const QList<LinhaPecas>& linhas, const OpcoesComposto& opcoes)
{
    // The print system answers first: the page printer is made, and its queue looked up, on the window's thread.
    if (!MundoImpressao::servidorResponde(FilasImpressora::filaPagina()))
        return false;
    return SaidaImpressao::imprimePaginas(FilasImpressora::impressora(TipoImpressora::Pagina), opcoes.documento,
                                          [&](QPainter& p, QPrinter& printer) {
                                              compoe(p, &printer, linhas, opcoes);
                                              return true;
                                          });
}

bool ImprimeComposto(const QList<LinhaComposta>& linhas, int tamanhoFonte)
{
    QList<LinhaPecas> pecas;
    pecas.reserve(linhas.size());
    for (const LinhaComposta& linha : linhas) {
        LinhaPecas& l = pecas.emplace_back();
        for (const auto& [coluna, texto] : linha.itens)
            l.append({texto, coluna});
    }
    return ImprimeComposto(pecas, OpcoesComposto{tamanhoFonte});
}

} // namespace tavra
