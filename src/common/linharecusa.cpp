#include "common/linharecusa.h"

#include <QApplication>
#include <QLabel>

namespace tavra {

void preparaLinhaRecusa(QLabel* linha)
{
    QPalette p = linha->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    linha->setPalette(p);
    QFont f = linha->font();
    f.setBold(true);
    linha->setFont(f);
    linha->setWordWrap(false);
}

void recusaNaLinha(QLabel* linha, const QString& texto)
{
    // Newest first; the codes refused just before it (a run of scanned codes) stay named behind it, until
    // the clerk's next own step clears the line.
    const QString separador = QStringLiteral(" | ");
    QStringList textos = linha->text().isEmpty() ? QStringList() : linha->text().split(separador);
    textos.removeAll(texto);
    textos.prepend(texto);
    while (textos.size() > 4)
        textos.removeLast();
    linha->setText(textos.join(separador));
    linha->setToolTip(linha->text());
    QApplication::beep();
}

void limpaLinhaRecusa(QLabel* linha)
{
    linha->clear();
    linha->setToolTip(QString());
}

} // namespace tavra
