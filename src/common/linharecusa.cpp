#include "common/linharecusa.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

namespace tavra {

namespace {

// Whether the text shows whole in the line, wrapped at its blanks.
bool cabe(const QLabel* linha, const QString& texto)
{
    const QRect area = linha->contentsRect();
    return area.contains(
        QFontMetrics(linha->font()).boundingRect(area, int(linha->alignment()) | Qt::TextWordWrap, texto));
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
    // A refusal longer than the line goes on below, never cut off at the line's end.
    linha->setWordWrap(true);
    linha->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void recusaNaLinha(QLabel* linha, const QString& texto)
{
    // Newest first; the codes refused just before it (a run of scanned codes) stay named behind it, until
    // the clerk's next own step clears the line.
    const QString separador = QStringLiteral(" | ");
    QStringList textos = linha->text().isEmpty() ? QStringList() : linha->text().split(separador);
    textos.removeAll(texto);
    textos.prepend(texto);
    // Only whole refusals: the older ones give way to the newest as far as the line needs.
    while (textos.size() > 4 || (textos.size() > 1 && !cabe(linha, textos.join(separador))))
        textos.removeLast();
    linha->setText(textos.join(separador));
    linha->setToolTip(linha->text());
    QApplication::beep();
}

void retiraDaLinha(QLabel* linha, const QString& texto)
{
    const QString separador = QStringLiteral(" | ");
    QStringList textos = linha->text().split(separador, Qt::SkipEmptyParts);
    if (textos.removeAll(texto) == 0)
        return;
    linha->setText(textos.join(separador));
    linha->setToolTip(linha->text());
}

void limpaLinhaRecusa(QLabel* linha)
{
    linha->clear();
    linha->setToolTip(QString());
}

} // namespace tavra
