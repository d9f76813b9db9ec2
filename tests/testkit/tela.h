#pragma once

#include <QString>
#include <qnamespace.h>

class QAbstractItemView;
class QWidget;

// What the clerk does and sees on a window that the tests of several windows share.
namespace tavra::teste {

// A key pressed on the keyboard: it goes to whatever has the focus now. repetida: a repeat of a key held down
// (press and release both marked as repeats, as the keyboard sends them).
void tecla(Qt::Key k, bool repetida = false);
// The text of a cell of a grid (of the window's grid of that name, Grid1 when unnamed), empty when the cell is not
// there or holds nothing.
QString celula(const QAbstractItemView* grade, int linha, int coluna);
QString celula(const QWidget* janela, const QString& grade, int linha, int coluna);
QString celula(const QWidget* janela, int linha, int coluna);
// Letters typed one by one to whatever has the focus, their events stamped as a clerk types (the first a second
// after the clock, then 105, 130, 155... ms apart); `relogio`, the stamps' clock, is left at the last letter.
void digitaCarimbado(const QString& letras, quint32& relogio);
// The window's field of that name with its page in front, the focus in it, its text cleared and typed over.
void digitaEm(QWidget* janela, const QString& nome, const QString& texto);
// Text typed over the edit of the window's drop-down of that name.
void editavel(QWidget* janela, const QString& nome, const QString& texto);
// The text of a field typed over (a date's mask keeps its slashes: what is typed replaces the whole text, selected
// on entry) and the field left with Tab.
void preenche(QWidget* janela, const QString& nome, const QString& valor);
// On the sale window: a product code read into GR, and the sale closed for MARIA on two instalments (CAIXA,
// DINHEIRO), by the given salesperson (none when empty); the instalment grid on screen, nothing recorded yet.
void fechaEmDuasParcelas(QWidget* venda, const QString& codigo, const QString& vendedor = QString());
// A double click on a cell of a grid, as the clerk picks a row: brought into view, clicked, double-clicked.
void duploClique(QAbstractItemView* grade, int linha, int coluna = 0);

} // namespace tavra::teste
