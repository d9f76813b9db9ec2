#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>

class QInputEvent;
class QWindow;

namespace tavra {

// Keys typed while a box of a window that takes codes was opening: the window system goes on handing them to
// the window under the box until the box has the keyboard, and Qt drops keys for a window a modal box blocks
// before any filter of the program sees them (the clerk's Enter on a refused amount, the scanner's burst right
// behind it). Each key is noted as it comes from the window system; a key Qt never delivered, once a later
// key or click was, is handed to the reader of the window it was typed in.
class TeclasSobCaixa : public QObject, public QAbstractNativeEventFilter
{
public:
    // Watches the keys of the X window system (elsewhere nothing is dropped this way); once per program.
    static void instala();

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Nativa
    {
        quint32 instante = 0;
        quint8 codigo = 0;
        quint16 estado = 0;
        QPointer<QWindow> janela;
        bool sobCaixa = false; // a box was up, or came up afterwards, before Qt took the key
        int caixas = 0;
    };

    TeclasSobCaixa() = default;
    // The keys noted before the input event Qt delivers now were delivered or dropped: the dropped ones of a
    // window a box blocked go to its reader.
    void antesDe(const QInputEvent* evento);
    void entrega(const Nativa& n);

    QList<Nativa> m_notadas;
    int m_caixas = 0; // boxes shown so far
};

} // namespace tavra
