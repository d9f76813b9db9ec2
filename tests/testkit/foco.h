#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace tavra::teste {

// Where the clerk's next key goes, as the clerk sees it.

// The controls of the window that the clerk can reach with Tab, in no particular order.
QList<QWidget*> focaveis(QWidget* janela);
// A control by its name and class, for what a test says about it.
QString descreve(const QWidget* w);
// Whether a key typed into the control can change what it holds.
bool recebeTexto(QWidget* w);
// What a control holds that a key could change: its text, or for a grid whether a cell is being edited and what
// the current cell holds.
QString conteudoDe(QWidget* w);
// Whether the control's focus frame can be seen in its window as the window is drawn: most of the ring along the
// control's edge has the frame's colour. A control drawn under another one, cut off by its container or with no
// size at all shows no frame, whatever it paints itself.
bool molduraAVista(QWidget* controle);

} // namespace tavra::teste
