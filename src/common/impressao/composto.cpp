// Documents composed line by line on the printer (coupons, tickets, receipts), without a template.
#include "impressao.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace tavra {

namespace {

bool compoe(QPagedPaintDevice* dispositivo, const QList<LinhaComposta>& linhas, int tamanhoFonte)
{
    QPainter p;
    if (!p.begin(dispositivo))
        return false;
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
    return p.end();
}

} // namespace

bool ImprimeComposto(const QList<LinhaComposta>& linhas, int tamanhoFonte)
{
    if (Impressao::desviada()) {
        const QString arquivo = Impressao::arquivoDesviado(QStringLiteral("composto"), QStringLiteral("pdf"));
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
    if (!compoe(&printer, linhas, tamanhoFonte)) {
        qWarning().noquote() << "impressão: a impressora não aceitou o documento";
        return false;
    }
    return true;
}

} // namespace tavra
