#pragma once

#include <QAbstractNativeEventFilter>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <utility>

namespace tavra::teste {

// A label scanned `vezes` times: its code and the Enter the scanner sends after it, as digita types them.
QString leituras(const QString& codigo, int vezes = 1);
// 60 labels scanned in a row, as a clerk empties a box of goods: 25 of the first code, 10 of the second, 25 of
// the third.
QString sessentaLeituras(const QString& primeiro, const QString& segundo, const QString& terceiro);

// Keys typed on the real X display the tests run on (DISPLAY), as a scanner or a person types them: sent by
// XTest from one connection of the test's own, each key held back by the X server itself the given time after
// the one before, so that a whole burst reaches the program with the window system's own delivery and
// timestamps, whatever the program is doing meanwhile. '\n' and '\r' are Enter, '\t' Tab, '\b' BackSpace, '\x1b'
// Escape. A connection opened while a window of the program has the keyboard is ready once the program is seen
// receiving its keys: on a loaded machine the server, right after a window took the keyboard, now and then never
// delivered the very first key a new connection sent (the save's Enter of a row), and the keys behind it then
// acted as the clerk's typing.
class TecladoX
{
public:
    TecladoX();
    ~TecladoX();
    TecladoX(const TecladoX&) = delete;
    TecladoX& operator=(const TecladoX&) = delete;

    bool aberto() const { return m_display != nullptr; }

    // Queues the keys at the server: the first `pausaMs` after the last key queued, the others `intervaloMs`
    // apart. Returns at once; the server types them meanwhile.
    void digita(const QString& teclas, int intervaloMs = 1, int pausaMs = 1);
    // Keys named as X names them ("F6", "dead_acute", "e"), queued as digita queues them.
    void teclas(const QStringList& nomes, int intervaloMs = 1, int pausaMs = 1);

    // The key named as teclas names it pressed with Alt held (Alt+G: "g"), `pausaMs` after the last key queued.
    void comAlt(const QString& nome, int pausaMs = 1);
    // A click of the left button in the middle of `controle`, `pausaMs` after the last key queued.
    void clica(const QWidget* controle, int pausaMs = 1);
    // Holds the key named as teclas names it down for `ms`, pressed `pausaMs` after the last key queued: the server
    // repeats it meanwhile as a keyboard does (repeticao).
    void segura(const QString& nome, int ms, int pausaMs = 1);
    // How the server repeats a key held down, as `xset r rate` sets it: the first repeat `atrasoMs` after the
    // press, then one every `intervaloMs`.
    void repeticao(int atrasoMs, int intervaloMs);
    // The repeat the server had when this connection opened, put back.
    void repeticaoOriginal();

    // The key code the server gives a key named as digita and teclas name them (0 when it has none).
    unsigned codigo(const QString& nome) const;
    // The X names of the keys of a text, as digita types them.
    static QStringList nomes(const QString& texto);

private:
    // Before the first key of this connection: a Shift, pressed and released, until the program has received one.
    void confirmaEntrega();

    void* m_display = nullptr;
    unsigned m_atrasoOriginal = 0;
    unsigned m_intervaloOriginal = 0;
};

// The key presses this program takes from the X server while it lives, with the times the server stamped on
// them: the timestamps the code reader judges a scan by. A loaded machine may have the server space a scan's
// keys out past any scanner's pace, and the reader then rightly takes them for typing; a test can tell that
// what reached the program was no longer the scan it sent.
class CarimbosX : public QAbstractNativeEventFilter
{
public:
    CarimbosX();
    ~CarimbosX() override;
    CarimbosX(const CarimbosX&) = delete;
    CarimbosX& operator=(const CarimbosX&) = delete;

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

    // For the labels scanned in `lido` (each a code and its Enter, typed by `teclado` one after the other):
    // the first whose keys, as the server stamped them, the reader's rule takes for no scan, with its gaps;
    // empty when every label reached the program as a scan, or when its keys were not all taken (what the test
    // itself then checks).
    QString leituraForaDoRitmo(const TecladoX& teclado, const QString& lido) const;

private:
    QList<std::pair<unsigned, quint32>> m_teclas; // key code, the server's time
};

// The window a dialog was opened from (a search, the cash book): two fields, "um" above "dois", shown and active
// with the focus in "um"; whatever reaches them was typed for the dialog and got lost.
struct JanelaDeBaixo
{
    QWidget w;
    QLineEdit* um = new QLineEdit(&w);
    QLineEdit* dois = new QLineEdit(&w);

    JanelaDeBaixo()
    {
        um->setObjectName(QStringLiteral("um"));
        dois->setObjectName(QStringLiteral("dois"));
        dois->move(0, 30);
        w.resize(400, 200);
        w.show();
        w.activateWindow();
        um->setFocus();
    }
};

} // namespace tavra::teste
