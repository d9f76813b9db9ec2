#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QKeyEvent;
class QWidget;

namespace tavra {

// Tells a barcode scanner from a person at the keyboard of one window that takes product codes, and hands
// each scanned code to the window, whatever control has the focus, instead of letting its keys type, choose
// or press there.
//
// What it promises:
// - It watches the keys typed into the window: its own controls, the lists its drop-downs open, and the boxes
//   and modal windows it opens (one that has a reader of its own is left to that reader).
// - A scan is a run of at least TamanhoMinimo printable keys followed by Enter, each key at most
//   IntervaloMaximoMs after the one before it by the key events' own timestamps (the window system's clock;
//   only differences between timestamps count). A scanner sends a key every few ms, a person one every 80 ms
//   or slower.
// - A printable key (no Ctrl, Alt or Meta) that may begin a scan is held back, and goes on to the control it
//   was typed in as soon as it is clear that it was typing: the next key comes later than IntervaloMaximoMs
//   by its timestamp, an Enter ends a run too short for a code, the mouse is pressed, or EsperaMs of real time
//   pass with no key. A key typed by hand thus shows in its field within EsperaMs (under 30 ms).
// - A scan's keys and its Enter reach no control: a scan never types into a field, chooses from a list,
//   presses a button, nor answers or opens a box. A list of the window left dropped down is closed, and the
//   code goes to `aoLer`.
// - A code scanned while a box or modal window of the window is up is kept, and handed over (in the order
//   scanned) once that box has closed and the work that opened it has returned. `aoLer` never runs inside
//   itself: a code read meanwhile waits for it to return.
// - Key events without a timestamp (0: made by the program itself, never typed) pass untouched.
class LeitorCodigos : public QObject
{
public:
    using AoLer = std::function<void(const QString& codigo)>;

    static constexpr int IntervaloMaximoMs = 25;
    static constexpr int EsperaMs = 20;
    static constexpr int TamanhoMinimo = 4;

    // Watches `janela` (and is deleted with it); every code read goes to aoLer.
    LeitorCodigos(QWidget* janela, AoLer aoLer);
    ~LeitorCodigos() override;

    // The control the last code's first key was typed into (gone, or null before any code).
    QWidget* alvoDaUltimaLeitura() const { return m_alvoUltima; }

    // Codes read and not handed over yet (a box is up).
    int codigosGuardados() const { return int(m_lidos.size()); }

    // True while any reader holds back keys not yet known to be typing, or codes behind a box.
    static bool algumRetendo();

    // The reader watching the window `w` belongs to (null when none does).
    static LeitorCodigos* de(QWidget* w);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Retida
    {
        QPointer<QWidget> alvo;
        int tecla = 0;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        quint32 instante = 0;
    };

    bool antesDaTecla(QKeyEvent* k);
    bool tecla(QWidget* alvo, QKeyEvent* k);
    // Whether an Enter at that instant ends the run held back as a scan.
    bool fechaLeitura(quint32 instante) const;
    void soltaRetidas();
    void entrega();
    void entregaDepois();

    QPointer<QWidget> m_janela;
    AoLer m_aoLer;
    QList<Retida> m_retidas;
    quint32 m_ultimo = 0;
    QTimer m_espera;
    QStringList m_lidos;
    QPointer<QWidget> m_alvoUltima;
    bool m_entregando = false;
    bool m_entregaMarcada = false;
    bool m_engoleSoltaEnter = false;
};

} // namespace tavra
