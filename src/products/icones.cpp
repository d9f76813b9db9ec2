/*
 * Maps each Icone value to one of the standard icons of the running application style, so the
 * pictures follow whatever style the application uses.
 */
#include "products/icones.h"

#include <QApplication>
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
    // Reached only for a value outside the enumeration, such as one cast from an integer; it gives
    // an empty icon.
    return QIcon();
}

} // namespace tavra::produtos
