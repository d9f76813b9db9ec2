/*
 * Maps Icone values onto the current style's standard icons and gives register windows their
 * shared name, title and grey background. The caption helpers strip a trailing dot leader, measure
 * the remaining words in the label's font against the label's content width, and switch labels
 * that overflow to a narrow family. ajustaLegendas measures the labels' current widths, so its
 * result depends on the sizes they have when it runs.
 */
#include "products/aparencia.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace tavra::produtos {

QIcon icone(Icone qual)
{
    // The style is read at each call, so icons follow whichever style is active then. A value
    // outside the cases gives an empty icon.
    QStyle* s = QApplication::style();
    switch (qual) {
    case Icone::Grava:
        return s->standardIcon(QStyle::SP_DialogSaveButton);
    case Icone::Novo:
        return s->standardIcon(QStyle::SP_FileIcon);
    case Icone::Exclui:
        return s->standardIcon(QStyle::SP_TrashIcon);
    case Icone::Relatorios:
        return s->standardIcon(QStyle::SP_FileDialogDetailedView);
    case Icone::Volta:
        return s->standardIcon(QStyle::SP_DialogCloseButton);
    case Icone::Primeiro:
        return s->standardIcon(QStyle::SP_MediaSkipBackward);
    case Icone::Anterior:
        return s->standardIcon(QStyle::SP_MediaSeekBackward);
    case Icone::Proximo:
        return s->standardIcon(QStyle::SP_MediaSeekForward);
    case Icone::Ultimo:
        return s->standardIcon(QStyle::SP_MediaSkipForward);
    case Icone::Lista:
        return s->standardIcon(QStyle::SP_FileDialogListView);
    case Icone::Busca:
        return s->standardIcon(QStyle::SP_FileDialogContentsView);
    case Icone::Foto:
        return s->standardIcon(QStyle::SP_DirOpenIcon);
    }
    return QIcon();
}

void botaoFigura(QPushButton* botao, Icone qual)
{
    botao->setIcon(icone(qual));
    botao->setIconSize(QSize(32, 32));
    botao->setStyleSheet(QStringLiteral("QPushButton { background-color: white; }"));
}

void preparaJanela(QWidget* janela, const QString& nome, const QString& titulo)
{
    janela->setObjectName(nome);
    janela->setWindowTitle(titulo);
    QPalette p = janela->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    janela->setPalette(p);
}

// For example, "Nome...." gives "Nome", while "Obs." keeps its single stop. Blanks before a leader
// are removed by the final trim.
QString palavrasDaLegenda(const QString& legenda)
{
    QString t = legenda;
    qsizetype fim = t.size();
    while (fim > 0 && t.at(fim - 1) == QLatin1Char('.'))
        --fim;
    // One full stop ends a sentence; two or more are the leader.
    if (t.size() - fim >= 2)
        t.truncate(fim);
    return t.trimmed();
}

bool legendaCabe(const QLabel* rotulo)
{
    const QString palavras = palavrasDaLegenda(rotulo->text());
    // contentsRect excludes the label's margins, so the words must fit the inner width.
    return QFontMetrics(rotulo->font()).horizontalAdvance(palavras) <= rotulo->contentsRect().width();
}

void legendaEstreita(QLabel* rotulo)
{
    // Only the family changes; size and weight come from the label's current font.
    QFont f = rotulo->font();
    f.setFamily(QStringLiteral("Liberation Sans Narrow"));
    rotulo->setFont(f);
}

void ajustaLegendas(QWidget* janela)
{
    // findChildren searches recursively, so labels inside nested widgets are checked too. Empty
    // captions are skipped.
    for (QLabel* rotulo : janela->findChildren<QLabel*>()) {
        if (!rotulo->text().isEmpty() && !legendaCabe(rotulo))
            legendaEstreita(rotulo);
    }
}

} // namespace tavra::produtos
