#pragma once

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
class QWindow;

namespace tavra {

// The keys typed while the program could not take them (a save waiting for another terminal, a box opening or
// closing, a window closing on its key) wait in the window system's queue and Qt hands them over, composed as
// Qt composes every key (dead keys, input methods). This class says when they are let through and where they
// belong; it never makes a key of its own:
// - before a box opens, the keys typed up to then reach the window first (a round trip to the window system,
//   then Qt's delivery), and a burst going on is let through whole; a code read meanwhile waits behind the box,
//   as any code read while a box is up;
// - after a save refused past its wait, the keys typed during the wait reach no control: the codes among them
//   go to the window's code reader, and the rest is shown to the clerk as not used;
// - a letter an input method composes from a dead key is handed over by Qt as soon as the key that ends it is
//   read, ahead of plain keys typed before it that still wait to be handed over: after a wait it is held and
//   handed over in its place, to the control that has the keyboard by then;
// - a key typed while a box is opening, before the window system gave it the keyboard, reaches the box: Qt
//   would drop it, as any key for a window a modal box blocks, so the window is left unblocked (taking no
//   click) until the box has the keyboard, and its keys are sent on to the box;
// - a box answered is gone from the screen and its window has the keyboard back before the work goes on;
// - a key the window system still addressed to a window the program has just closed (or left for one it has
//   just opened) goes to the window that has the keyboard now.
class TeclasEspera : public QObject, public QAbstractNativeEventFilter
{
public:
    // From the start of the program, whether or not any window reads codes. Called again by every code reader:
    // the keys are seen here before any reader sees them.
    static void instala();

    // The store kept a save waiting / the wait ended with no store: nothing was saved.
    static void esperaComecou();
    static void esperaRecusada();

    // Before a box opens. Returns what the box adds to its text (the typing a refused save did not use).
    static QString antesDeCaixa();
    // After a box was answered, while it is still alive (hidden): gone from the screen, its window the one
    // with the keyboard.
    static void depoisDeCaixa(QWidget* janela);

    // What was typed, as the clerk would read it: BackSpace takes back the letter before, Tab and Enter end a
    // piece, each piece in quotes.
    struct Digitada
    {
        int tecla = 0;
        QString texto;
    };
    static QString legivel(const QList<Digitada>& teclas);

    bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr* resultado) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Recolhida
    {
        QPointer<QWidget> alvo;
        int tecla = 0;
        Qt::KeyboardModifiers modificadores;
        QString texto;
        quint32 instante = 0;
        bool metodoEntrada = false; // a letter an input method composed (a dead key and its letter)
    };

    TeclasEspera() = default;
    static TeclasEspera* unica();
    // Every key typed up to now handed over by Qt (or, recolhendo, taken here before any control).
    void sincroniza(bool recolhendo);
    // The keys taken after a refused wait: codes to the readers, the rest told. Returns the text to show.
    QString separa();
    QWidget* janelaDoTeclado(const QWidget* fora) const;
    bool encaminha(QObject* objeto, QEvent* evento);
    void anota(QWidget* janela);
    QString depoisDaEspera();
    void marcaDepoisDaEspera();
    // A window closed by the program while it had the keyboard: the window beneath gets it at once, and the
    // keys still addressed to the closed one reach it before that one is gone.
    void fechando(QWidget* janela);
    void fechada(QWidget* janela);
    void mostraNaJanela(const QString& texto);
    // A letter an input method composed while plain keys typed before it were still on their way: held, and
    // handed over in its place among them, to the control that has the keyboard then.
    bool retem(QEvent* evento);
    // A modal box being shown over the window that has the keyboard: until the window system gives the box the
    // keyboard, the keys it still sends to that window are the box's (Qt would drop them, the window being
    // blocked by the box); the window takes no click meanwhile.
    void abrindo(QWidget* caixa);
    void bloqueada();
    void fimDaAbertura();
    bool duranteAbertura(QObject* objeto, QEvent* evento);
    void soltaRetidas(quint32 ate, bool todas);
    // While the keys of a wait that ended in a save are handed over, every control is taken to accept
    // composed text, so that Qt composes a dead key and its letter whichever control has the keyboard as it
    // reads them.
    void compoeParaTodos(bool sim);

    bool m_esperou = false;
    bool m_recusada = false;
    bool m_marcada = false;
    bool m_recolhendo = false;
    bool m_sincronizando = false;
    bool m_soltando = false;
    // The keys of a wait that ended in a save are seen to with no box to follow (the program back at its
    // events): a code read among them acts at once, before the keys typed behind it, as on an idle machine.
    bool m_semCaixaAFrente = false;
    bool m_compoeParaTodos = false;
    struct Retida
    {
        std::unique_ptr<QEvent> evento;
        quint32 instante = 0;
    };
    std::vector<Retida> m_retidas;
    int m_teclas = 0; // keys Qt took from the window system so far
    QList<Recolhida> m_recolhidas;
    QList<QPointer<QWidget>> m_janelas; // plain windows, the one shown or activated last at the end
    QWindow* m_marco = nullptr;         // receives the round trip's mark
    quint32 m_atomo = 0;
    quint32 m_enviada = 0;
    quint32 m_vista = 0;
    quint32 m_instanteNativo = 0;      // the key the window system handed over last, as Qt handles it
    QPointer<QWidget> m_fechando;      // a window closing (its Close event seen, its Hide to come)
    QPointer<QWidget> m_caixaAbrindo;  // a modal box shown, not yet given the keyboard
    QPointer<QWidget> m_sobCaixa;      // the window that had the keyboard when it was shown
    bool m_caixaSendoMostrada = false; // between the box's Show and Qt's blocking of the other windows
};

} // namespace tavra
