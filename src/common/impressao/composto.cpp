// Documents composed line by line on the printer (coupons, tickets, receipts), without a template.
#include "impressao.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace tavra {

namespace {

void compoe(QPainter& p, QPagedPaintDevice* dispositivo, const QList<LinhaComposta>& linhas, int tamanhoFonte)
{
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPointSize(tamanhoFonte > 0 ? tamanhoFonte : 8);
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
    for (const LinhaComposta& linha : linhas) {
        double x = 0;
        for (const auto& [col, texto] : linha.itens) {
            if (col > 0) {
                const double alvo = (col - 1) * coluna;
                if (x > alvo + 0.5)
                    proximaLinha();
                x = alvo;
            }
            p.drawText(QPointF(x, y + fm.ascent()), texto);
            x += fm.horizontalAdvance(texto);
        }
        proximaLinha();
    }
}

} // namespace

bool ImprimeComposto(const QList<LinhaComposta>& linhas, int tamanhoFonte)
{
    return Impressao::imprimePaginas(Impressao::impressora(TipoImpressora::Pagina), QStringLiteral("Tavra"),
                                     [&](QPainter& p, QPrinter& printer) {
                                         compoe(p, &printer, linhas, tamanhoFonte);
                                         return true;
                                     });
}

} // namespace tavra
