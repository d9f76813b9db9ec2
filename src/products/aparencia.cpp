#include "products/aparencia.h"

#include <QApplication>
#include <QPushButton>
#include <QStyle>

namespace tavra::produtos {

QIcon icone(Icone qual)
{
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

} // namespace tavra::produtos
