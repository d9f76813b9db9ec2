#include "common/linharecusa.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

namespace tavra {

namespace {

const char* const Recusas = "recusasDaLinha";
const char* const FonteBase = "fonteDaLinha";
const QString Separador = QStringLiteral(" | ");
// The smallest type a refusal is set in to show whole: still read at a glance.
constexpr qreal MenorFonte = 6;

// Whether the text shows whole in the line, wrapped at its blanks, in that type.
bool cabe(const QLabel* linha, const QFont& fonte, const QString& texto)
{
    const QRect area = linha->contentsRect();
    return area.contains(QFontMetrics(fonte).boundingRect(area, int(linha->alignment()) | Qt::TextWordWrap, texto));
}

// The first `quantas` refusals, newest first, and how many more there are.
QString texto(const QStringList& recusas, qsizetype quantas)
{
    QString t = recusas.mid(0, quantas).join(Separador);
    if (quantas < recusas.size())
        t += Separador + QStringLiteral("+%1").arg(recusas.size() - quantas);
    return t;
}

// The most refusals, newest first and each whole, that show in the line in that type (the others counted
// after them); 0 when not even the newest does.
qsizetype quantasCabem(const QLabel* linha, const QFont& fonte, const QStringList& recusas)
{
    qsizetype quantas = 0;
    while (quantas < recusas.size() && cabe(linha, fonte, texto(recusas, quantas + 1)))
        ++quantas;
    return quantas;
}

QFont fonteBase(const QLabel* linha)
{
    const QVariant f = linha->property(FonteBase);
    return f.isValid() ? f.value<QFont>() : linha->font();
}

// Draws the refusals: as many as show whole in the line's own type, the older ones counted ("+3") and all of
// them in the tip; a refusal too long for the line is set in smaller type rather than cut.
void mostra(QLabel* linha, const QStringList& recusas)
{
    linha->setProperty(Recusas, recusas);
    QFont fonte = fonteBase(linha);
    qsizetype quantas = quantasCabem(linha, fonte, recusas);
    while (quantas == 0 && !recusas.isEmpty() && fonte.pointSizeF() - 0.5 >= MenorFonte) {
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
        quantas = quantasCabem(linha, fonte, recusas);
    }
    linha->setFont(fonte);
    linha->setText(texto(recusas, qMax<qsizetype>(quantas, 1)));
    linha->setToolTip(recusas.join(QLatin1Char('\n')));
}

} // namespace

void preparaLinhaRecusa(QLabel* linha)
{
    QPalette p = linha->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    linha->setPalette(p);
    QFont f = linha->font();
    f.setBold(true);
    linha->setFont(f);
    linha->setProperty(FonteBase, f);
    // A refusal longer than the line goes on below, never cut off at the line's end.
    linha->setWordWrap(true);
    linha->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void recusaNaLinha(QLabel* linha, const QString& texto)
{
    // Newest first; the codes refused just before it (a run of scanned codes) stay named behind it, until
    // the clerk's next own step clears the line: those the line has no room for are counted, never dropped.
    QStringList recusas = recusasDaLinha(linha);
    recusas.removeAll(texto);
    recusas.prepend(texto);
    mostra(linha, recusas);
    QApplication::beep();
}

void retiraDaLinha(QLabel* linha, const QString& texto)
{
    QStringList recusas = recusasDaLinha(linha);
    if (recusas.removeAll(texto) == 0)
        return;
    if (recusas.isEmpty())
        limpaLinhaRecusa(linha);
    else
        mostra(linha, recusas);
}

void limpaLinhaRecusa(QLabel* linha)
{
    linha->setProperty(Recusas, QVariant());
    linha->setFont(fonteBase(linha));
    linha->clear();
    linha->setToolTip(QString());
}

QStringList recusasDaLinha(const QLabel* linha)
{
    return linha->property(Recusas).toStringList();
}

} // namespace tavra
