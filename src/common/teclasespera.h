#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QWidget;
class QWindow;

namespace tavra {

// The keys typed behind a save that waited (for the store or a printer), or behind any key, click or menu command whose
// work put a box in front of the clerk (a question, a refusal, the word that it was done): from the moment the wait
// began or the box was about to open, every key the window system hands over is taken here, before any control, menu
// bar, button or box sees it, until the outcome is on screen (the box has the keyboard, or the program is back waiting
// for the clerk). A box answered (Sim, Não, Esc; an input box, the printer dialog or any dialog, OK or Cancel) is not
// the outcome: the keys typed behind the answer are taken again until the work it let go on shows its own. A box is
// every window that opens over work: a key pressed less than the time to read it after it was mapped never acts on
// it, and an input box takes the typing that began before that whole or not at all. Then they are judged once, in the
// order typed: the codes among them go to the window's code reader, and are handed over once the work returned;
// everything else is named as not used, in the box or on the window (a password field's keys by their count, never
// their text). Work that neither waits nor shows a box leaves the keys to act as typed. Keys are Qt's, composed as Qt
// composes every key; this class only collects and sorts them. When a key was pressed and when a box was mapped are
// told on one clock: the X server's, through round trips to it; with no X server (a Wayland desktop), the one Qt
// stamps every key and click with, the box's mapping put on it by the lag of the keys seen so far. It also sees to
// three moments in which the window system and the program disagree on who has the keyboard:
// - a key typed while a box is opening, before the window system gave it the keyboard, would be dropped by Qt
//   (its window is blocked by the box): the window is left unblocked (taking no click) until the box has the
//   keyboard, and its keys are taken (or, when no save is being judged, sent on to the box);
// - a key the window system still addressed to a window the program has just closed (or left for one it has
//   just opened) goes to the window that has the keyboard now; never to a window beneath a box that is up;
// - a box answered: the window system is told at once that the keyboard is the window's beneath, before the box
//   goes, or a key typed right then would reach nobody.
class TeclasEspera : public QObject, public QAbstractNativeEventFilter
{
public:
    // From the start of the program, whether or not any window reads codes. Called again by every code reader:
    // the keys are seen here before any reader sees them.
    static void instala();
    // On a platform with no keyboard of its own (offscreen), the keys the program is handed are judged by their
    // own clock, as on a Wayland desktop.
    static void julgaPeloRelogio();

    // The store (or a printer) kept a save waiting: from now on the keys are taken until its outcome is on
    // screen. esperaRecusada: the wait ended with no store, nothing was saved.
    static void esperaComecou();
    static void esperaRecusada();

    // Before a box opens: the keys are taken until it has the keyboard, and then named in its text. Returns what
    // the box adds to its text now (when the box is answered by the tests' answerer, the keys taken up to now).
    static QString antesDeCaixa(bool semCaixaNaTela = false);
    // After a box was answered, while it is still alive (hidden): gone from the screen, its window the one
    // with the keyboard.
    static void depoisDeCaixa(QWidget* janela);
    // The window a box opening now is asked over: the one the clerk works in (a window asking whether it may close
    // among them, though the window beneath already has the keyboard).
    static QWidget* janelaDoTrabalho();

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
    // How the moment a key was pressed is told against the moment a box was mapped: the X server's clock and
    // round trips to it; the clock the keys are stamped with (a Wayland desktop); or not at all (no keyboard).
    enum class Modo {
        Nenhum,
        Servidor,
        Relogio,
    };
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
    // Whether keys are judged now (never while this copy holds the store's write lock).
    bool julga() const;
    // The keys' clock, learnt from a key stamped `instante` as it reaches the program; and now, on it.
    void aprendeRelogio(quint64 instante);
    quint32 agora() const;
    // From now until the outcome is on screen, the keys are taken.
    // nivel: the event loop the work runs in (-1: the one running now).
    void comeca(int nivel = -1);
    // `caixa` answered: the keyboard back where the clerk was, the keys typed behind the answer taken.
    void respondeu(QWidget* caixa);
    // Back at the program's events with no box to come: the outcome is what the window shows.
    void fimSemCaixa();
    // The outcome is on screen (`caixa`, or the window): the keys typed up to now are taken and judged.
    // jaRecebidas: called for a key typed after them, so all of them are here already: no round trip.
    QString termina(QWidget* caixa, bool jaRecebidas = false);
    // The last key taken is a printable one typed a moment before `instante` (the last round trip, or a key
    // typed since): a run still coming.
    bool corridaAberta(quint32 instante) const;
    // The keys taken for an input box still coming as typed at `instante`, before any pause to read it.
    bool digitacaoSegue(const QWidget* caixa, quint32 instante) const;
    // A key pressed at `instante` may answer `caixa`: pressed once the clerk could see it (any key, for a window
    // that is no box).
    bool lida(const QWidget* caixa, quint32 instante) const;
    // The box was mapped: the mark that stamps when, sent.
    void marcaCaixa(QWidget* caixa);
    // The box has been up long enough to be read: the keys typed before are named in it.
    void caixaLida();
    void nomeiaNaCaixa(QWidget* caixa, const QString& texto);
    // Sends a mark through the server (0: none could be sent); sincroniza waits for it.
    quint32 enviaMarca();
    // The control of the window beneath a box a key addressed to the box was typed for.
    QWidget* campoSobACaixa(const QWidget* caixa) const;
    // A round trip to the window system: every key typed up to now is handed over by Qt (taken, while
    // collecting).
    void sincroniza();
    // The keys taken: codes to the readers, the rest told. Returns the text to show.
    QString separa(const QWidget* caixa);
    QWidget* janelaDoTeclado(const QWidget* fora) const;
    // The field a key was typed for: a menu bar or a clicked button holds the keyboard only for the save it
    // started, the clerk's keys are the field's the clerk was in (a password's among them, never shown).
    QWidget* campoDoTeclado(QWidget* alvo) const;
    // A box shown, mapped, or sent a key: from when it may be answered, and by which key.
    void vigiaCaixa(QObject* objeto, QEvent* evento);
    // A request to close a box (Alt+F4, the title bar's button) made before the clerk could read it: taken with the
    // keys before it and named, the box left up. Made later, it answers as Esc does.
    bool fechoCedo(QObject* objeto, QEvent* evento);
    // When the close of `janela` arriving now was asked for, on the keys' clock (no value: the window manager did not
    // say).
    std::optional<quint32> instanteDoFecho(const QWidget* janela);
    bool letraDaCaixa(QObject* objeto, QEvent* evento);
    // The program's windows shown, activated, closing and gone.
    void vigiaJanela(QObject* objeto, QEvent* evento);
    bool encaminha(QObject* objeto, QEvent* evento);
    bool recolhe(QObject* objeto, QEvent* evento);
    void anota(QWidget* janela);
    // A window closed by the program while it had the keyboard: the window beneath gets it at once, and the
    // keys still addressed to the closed one reach it before that one is gone.
    void fechando(QWidget* janela);
    void fechada(QWidget* janela);
    void mostraNaJanela(const QString& texto);
    // The keyboard back from a button clicked to the field it was in before the click.
    void tiraDoBotao();
    // A modal box being shown over the window that has the keyboard: until the window system gives the box the
    // keyboard, the keys it still sends to that window are the box's (Qt would drop them, the window being
    // blocked by the box); the window takes no click meanwhile.
    void abrindo(QWidget* caixa);
    void bloqueada();
    void fimDaAbertura();
    bool duranteAbertura(QObject* objeto, QEvent* evento);
    bool fimDoClique(const QEvent* evento); // the release of the click that started the work, let through

    Modo m_modo = Modo::Nenhum;
    QElapsedTimer m_relogio; // the program's own clock
    quint32 m_desvio = 0;    // the keys' clock less the program's
    bool m_desvioConhecido = false;
    bool m_recolhendo = false;
    bool m_recusada = false;
    bool m_esperou = false;            // the keys being taken were typed behind a save that waited
    bool m_depoisDaResposta = false;   // the keys being taken were typed behind a box's answer
    bool m_devolvendo = false;         // the window being given the keyboard back after a box, the work still going on
    Qt::MouseButtons m_botoesDoClique; // held as the work began: the click that started it
    bool m_sincronizando = false;
    bool m_filtrando = false;     // inside eventFilter
    int m_nivel = 0;              // the event loop the work that is being waited on runs in
    QElapsedTimer m_ultimaEspera; // since the store's wait last told itself
    QList<Recolhida> m_recolhidas;
    QList<QPointer<QWidget>> m_janelas; // plain windows, the one shown or activated last at the end
    QWindow* m_marco = nullptr;         // receives the round trip's mark
    quint32 m_atomo = 0;
    quint32 m_enviada = 0;
    quint32 m_vista = 0;
    quint32 m_instanteMarca = 0;            // the server's clock as the last round trip's mark came back
    quint32 m_instanteNativo = 0;           // the key the window system handed over last, as Qt handles it
    QPointer<QWidget> m_fechando;           // a window closing (its Close event seen, its Hide to come)
    QPointer<QWidget> m_campoAntesDoClique; // what had the keyboard as the clerk's last click came
    QPointer<QWidget> m_botaoClicado;       // the button that click pressed
    QPointer<QWidget> m_campoAntesDaBarra;  // what had the keyboard as the menu bar took it
    QPointer<QWidget> m_respondida;         // the window a question answered Sim went back to
    QPointer<QWidget> m_caixaAbrindo;       // a modal box shown, not yet given the keyboard
    QPointer<QWidget> m_sobCaixa;           // the window that had the keyboard when it was shown
    bool m_caixaSendoMostrada = false;      // between the box's Show and Qt's blocking of the other windows
    QPointer<QWidget> m_caixaVista;         // the box last mapped: its clock decides which key answers it
    quint32 m_marcaDaCaixa = 0;             // the mark stamping its mapping, not yet back (m_vistaEm unknown)
    quint32 m_vistaEm = 0;                  // the server's time from which a key may answer it
    quint32 m_atomoProtocolos = 0;          // WM_PROTOCOLS and WM_DELETE_WINDOW: the window manager's close request
    quint32 m_atomoFecha = 0;
    quint32 m_janelaFechada = 0; // the window of the last close request and when it was made
    quint32 m_instanteFecho = 0;
};

} // namespace tavra
