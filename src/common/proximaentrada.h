#pragma once

class QWidget;

namespace tavra {

// Where the clerk goes on typing after a save. Each window that saves names once where its next entry starts (the
// code or number of a new record, the first field of a form left blank; nothing for a window that stays on the
// record it saved, where the clerk goes on from the field the save was started from). Whatever started the save
// (its key, the menu bar by keyboard, a click on a picture button), once its outcome is on screen and answered:
// - a save that succeeded leaves the keyboard where the next entry starts;
// - a save refused (the store held by another terminal past the wait, a disk that failed) leaves it in the field
//   the save was started from, its whole text selected, so that what the clerk types next replaces it.
// The field a save was started from is the one the clerk was last in: a menu bar or a button never is one.
class ProximaEntrada
{
public:
    // From now on the field the clerk is in is followed in every window (called as windows are made).
    static void acompanha();

    // The field a new entry of the window starts in.
    static void define(QWidget* janela, QWidget* campo);

    // The window's save is stored: the keyboard goes where the next entry starts. Most windows call it once the
    // word of the save has been answered; a window that calls it before the word (the stock entry, ready for its
    // next line while the box is up) gets the keyboard back there once the word is answered.
    static void gravou(QWidget* janela);
    // A save of the window was refused and the box that said so has been answered: back to the field the save was
    // started from, its text selected. That is coming back to the field, not coming into it afresh: whatever the
    // window does for a clerk who comes into it (a password typed anew, a figure proposed) is not done, so the
    // screen keeps what the refusal says was kept.
    static void recusada(QWidget* janela);
};

} // namespace tavra
