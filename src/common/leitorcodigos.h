#pragma once

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "teclasespera.h"

class QAbstractItemView;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tavra {

// Tells a barcode scanner from a person at the keyboard of one window that takes product codes, and hands
// each scanned code to the window, whatever control has the focus, instead of letting its keys type, choose
// or press there.
//
// The rule, written from what a scanner and a pair of hands can do. A scanner sends a whole label, a key every
// 1 or 2 ms, and its Enter; the window system may hold any of its keys back by up to some 100 ms (a busy machine,
// a scanner's radio). A person's keys come tens of ms apart, but for keys pressed together: two fingers rolled
// over two keys, a hand on up to TeclasNaMao keys at once, which the window system stamps a few ms apart; and a
// key held down repeats that one key at the keyboard's pace, each repeat reported as such. So, by the key events'
// own timestamps (the window system's clock; only differences count):
// - a run is the printable keys (no Ctrl, Alt or Meta) that follow each other within AtrasoMaximoMs; any
//   other key (a modifier pressed alone, as the Shift of a capital letter, is none), a click, or a longer gap
//   ends it;
// - a run in which one key repeats itself twice in a row, each reported as a repeat and more than
//   RitmoProprioMs after the key before, is a key held down: typing (a scanner's same digit twice is reported
//   as a repeat only within the millisecond of the release before it);
// - a run of at least TamanhoMinimo keys ended by an Enter within AtrasoMaximoMs, at least TeclasNoRitmo of whose
//   gaps are of RitmoLeitorMs or less, is a code when more keys than a hand presses at once (the Enter included)
//   come each within RitmoLeitorMs of the one before, or when its Enter does (a person presses Enter once the
//   number is typed, a movement of its own): no hand makes that, whatever the text. Otherwise hands may have
//   pressed its fast keys together (rolled pairs, a chord), the timing cannot tell, and the meaning does: it is
//   a code when its text is a code of the store (CodigoProduto::daLoja), typing otherwise. With fewer such
//   gaps it is a code when every gap is of IntervaloMaximoMs or less (a wireless scanner; in a run of six keys
//   or more, a whole label, every gap but one, a key held back on its way) and it is not one key repeated;
// - a label's six digits ended by an Enter within RitmoLeitorMs of the last of them are a code whatever the gaps
//   before (a person presses Enter once the number is typed, a movement of its own);
// - anything else is typing: a person's keys reach their fields whole and in order, their Enter does what
//   Enter does. A key typed by hand more than AtrasoMaximoMs before a scan stays typed.
// - but for meaning, which no timing overrules: an Enter or Tab in a field of a count, a price or an amount
//   that the clerk typed a code of the store into (CodigoProduto::daLoja) hands that code to the window, once,
//   however its keys came (a scan whose gaps came late, the clerk typing it by hand): the field is again as it
//   was before the keys that put the code there. A timing rule always has a shape it misreads; a product's label
//   is never a quantity.
// leitura() is the rule; the reader applies it to the keys as they come.
//
// What it promises:
// - It watches the keys typed into the window: its own controls, the lists its drop-downs open, the boxes
//   and modal windows it opens, and the plain windows opened from it (the customer register beside the
//   sale's customer); a window that has a reader of its own is left to that reader. A code scanned in a
//   plain window opened from the window brings the window forward and goes to it.
// - A printable key is held back until it is clear it was typing, or for EsperaMs (by the timestamps of the
//   keys after it, else by the clock) when it went to a field whose every change can be taken back exactly:
//   a line edit (masked or not), a drop-down that takes typing, a number box, a multi-line text, a grid. A
//   drop-down's key shows in its text only: what it completes and chooses (which the window hears at once)
//   waits for the run to be judged typing (or a Tab), and is then completed from the text as the clerk typed it:
//   no letter typed is taken out and typed again. Keys let through that then
//   turn out to be part of a scan are taken back when its Enter comes: each field they reached is again
//   exactly as before the run (text, cursor and selection, modified flag, current cell, no editor left open),
//   unless something else changed it since. Any other control (a fixed list, which tells the window what a
//   key chose as soon as it does) gets its keys only once the run is judged typing: the end of the run by the
//   timestamps or the clock, an Enter that ends no scan, any other key (a shortcut of the window included:
//   F-keys, Alt with a letter, Esc, which act only after the keys before them reached their controls), a
//   click. While codes read before wait
//   to be handed over, or the keys of a refused wait are judged, nothing could take a key back from where it
//   would go: the run's keys are held until judged, by their timestamps alone, never by the clock (a pause
//   in their delivery while the program is busy never splits a scan).
// - A scan's keys and its Enter reach no control: a scan never types into a field, chooses from a list,
//   presses a button, nor answers or opens a box. A list of the window left dropped down is closed, and the
//   code goes to `aoLer`.
// - Text of several lines, or holding a tab (or any control character), pasted or dropped into a field of the
//   window that takes one value (a line edit, a number box, an editable drop-down) is never joined into one: the
//   code field (ColagemCodigos) reads each line or cell as a code; any other field refuses it in sight, naming
//   it, and keeps what it held.
// - A code scanned while a box or modal window of the window is up is kept, and handed over (in the order
//   scanned) once that box has closed and the work that opened it has returned. `aoLer` never runs inside
//   itself: a code read meanwhile waits for it to return.
// - Keys typed while a save refused past its wait for the store are taken before any control sees them
//   (TeclasEspera) and judged here as any keys: a code among them is read, and kept until the work that refused
//   returned; what was typing goes to no control, and is told to the clerk as not used.
// - After the codes held behind a box are handed over, the focus is where the last code left it (the code
//   field), whatever the work that opened the box queued for the focus when it returned.
// - Keys typed after a code that is kept (the program busy, a box of the window not yet open) wait behind it
//   and reach the window after it, in the order typed, where the code left the focus: a quantity typed after
//   a scan is the scanned code's. Keys typed into a box of the window go to the box.
// - Key events without a timestamp (0: made by the program itself, never typed) pass untouched.
class LeitorCodigos : public QObject
{
public:
    using AoLer = std::function<void(const QString& codigo)>;

    // A scanner's pace: a person's keys come this close only when pressed together.
    static constexpr int RitmoLeitorMs = 5;
    static constexpr int TeclasNoRitmo = 3;
    // The most keys one hand presses at once (a chord; the Enter is a key).
    static constexpr int TeclasNaMao = 4;
    // A scanner's own gap: its same digit twice comes within it.
    static constexpr int RitmoProprioMs = 2;
    // A wireless scanner's pace (10 to 20 ms a key), every gap of a run within it (but one, in a whole label).
    static constexpr int IntervaloMaximoMs = 25;
    // The longest a key of one scan comes after the one before it: held back by a busy machine or a
    // scanner's radio (keys 60 to 100 ms late were seen).
    static constexpr int AtrasoMaximoMs = 120;
    // How long a key waits before it goes to a field that can take it back.
    static constexpr int EsperaMs = 20;
    static constexpr int TamanhoMinimo = 4;

    // The rule above: whether a run of printable keys (`teclas`, their text) ended by Enter is a code, given
    // its gaps in ms (one a key: from each key to the next, and from the last to the Enter) and which of its keys
    // the window system reported as repeats of a key held down.
    static bool leitura(const QString& teclas, const QList<quint32>& intervalos, const QList<bool>& repetidas = {});

    // Watches `janela` (and is deleted with it); every code read goes to aoLer.
    LeitorCodigos(QWidget* janela, AoLer aoLer);
    ~LeitorCodigos() override;

    // True while any reader holds back keys not yet known to be typing (or their choice), or codes behind a box.
    static bool algumRetendo();

    // The reader watching the window `w` belongs to (null when none does).
    static LeitorCodigos* de(QWidget* w);

    // Keys typed during a refused wait, taken before any control saw them, judged as typed in `alvo`: a scan
    // is read (and kept while retem holds), and what would have gone to a control as typing is added, in
    // order, to `naoUsadas`. fimDaSeparacao ends the run: keys still held go to naoUsadas.
    void separa(QWidget* alvo, QKeyEvent* k, QList<TeclasEspera::Digitada>& naoUsadas);
    void fimDaSeparacao(QList<TeclasEspera::Digitada>& naoUsadas);
    // A save refused: the keys of every reader still waiting behind codes (typed after a code, before or
    // during the wait) were meant for after it; they go to no control and are added, in order, to `naoUsadas`.
    static void atrasNaoUsadas(QList<TeclasEspera::Digitada>& naoUsadas);

    // While held (nested), codes read are kept, not handed over: the keys behind them are being let through
    // before a box opens or after one closed, and the work around it has not returned. Let go, they are handed
    // over once the program is back at its events and no box is up.
    static void retem(bool segura);
    // The codes read and not yet handed over, of every reader.
    static int lidosRetidos();

    // Codes pasted into the window's code field, one a line: handed to `aoLer` in their turn, as codes
    // scanned one after the other (behind a box, once it closed).
    void recebeColados(const QStringList& codigos);

    // A command is about to start in the window of `controle` (a key of the window, a menu entry, a button): the
    // keys held back reach their controls, and what the keys shown in a drop-down's text spell is completed and
    // chosen there, as the end of the run would, however soon after the last key the command came.
    static void antesDoComando(QWidget* controle);

    // True while a scanned code is being handed to its window: the focus moves by the code, not by the clerk,
    // and a field left then with an amount it refuses keeps it without a box that would take the scanner's
    // keys.
    static bool entregando();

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
        bool repetida = false;
    };

    // A printable key of the run: held back or let through.
    struct Tecla
    {
        QString texto;
        quint32 instante = 0;
        bool repetida = false;
    };

    // Everything a key let through may change in the control it went to.
    struct Estado
    {
        enum class Tipo { Nenhum, Linha, TextoLongo, Lista, Grade };
        Tipo tipo = Tipo::Nenhum;
        QPointer<QWidget> controle;
        QString texto;
        QString mostrado;
        int cursor = -1;
        int ancora = -1;
        int inicioSelecao = -1;
        int tamanhoSelecao = 0;
        bool modificado = false;
        QPersistentModelIndex atual;
        QPointer<QWidget> editor;
        QString textoEditor;
        int indice = -1; // a drop-down's line

        bool operator==(const Estado& outro) const;
    };

    // A control keys of the run were let through to: as before the first of them, as after the last.
    struct Solta
    {
        QPointer<QWidget> alvo;
        Estado antes;
        Estado depois;
        // Keys shown in a drop-down's text that chose nothing yet.
        QList<Retida> semEscolha;
    };

    // A control whose every change by a printable key can be taken back exactly.
    static bool desfazivel(const QWidget* alvo);
    static Estado estadoDe(QWidget* alvo);
    // Puts a control back as it was before the run, when it is still as the run's keys left it.
    static void desfaz(const Solta& solta);
    // The reader of the window w is (or was opened from).
    static LeitorCodigos* dono(const QWidget* janela);

    bool antesDaTecla(QWidget* alvo, QKeyEvent* k);
    // A paste: the keys held back go to their fields first.
    bool colagem(QEvent* evento);
    void anotaAberta(QWidget* janela);
    bool tecla(QWidget* alvo, QKeyEvent* k);
    // A key that is no part of a run, at that instant: what was held back goes to its control.
    void outraTecla(quint32 instante, bool enter, bool tab = false);
    // Whether an Enter at that instant ends the run as a code.
    bool fechaLeitura(quint32 instante) const;
    // Whether an Enter or Tab at that instant ends a run typed into a field of a count or an amount whose text
    // is a code of the store.
    bool codigoNumValor(quint32 instante, int tecla) const;
    // Whether an Enter or Tab in `alvo` leaves a field of a count or an amount that the clerk typed a code of the
    // store into.
    bool codigoNoCampo(QWidget* alvo, const QKeyEvent* k) const;
    // A key that goes to `alvo`: the field of a count or an amount it edits, as it was before the clerk's
    // first key into it, is noted (a key to any other control forgets it).
    void anotaValor(QWidget* alvo);
    // Whether a printable key at that instant goes on with the run.
    bool continuaSequencia(quint32 instante) const;
    // What the wait would have let through by that instant of the window system's clock (read from a key's
    // timestamp, or guessed from the program's clock).
    void soltaAte(quint32 instante, bool peloRelogio);
    // The window system's clock now, as well as the program can tell.
    quint32 relogioDasTeclas() const;
    void notaDesvio(quint32 instante);
    void agenda();
    void soltaPorTempo();
    // Lets the key held back first through to its control.
    void soltaPrimeira();
    void soltaRetidas();
    // The keys let through as typing taken back from where they went.
    void retomaSoltas();
    // The keys of a scan let through behind codes waiting, or among the keys not used, taken back from there.
    void retomaAtrasadas();
    // The run is over: what was let through is typing for good.
    void esqueceSoltas();
    // The keys of the run shown in drop-downs' text are typing: what they spell there is completed and chosen.
    void completaListas();
    void devolveFoco();
    void entrega();
    void entregaDepois();
    // Codes read are waiting to be handed over, and a key typed after them would reach a control of this
    // window before they do.
    bool teclaAtrasDeCodigos() const;
    // A key held back, once let through, waits behind codes still to be handed over.
    bool retidaAtrasDeCodigos(const Retida& r) const;
    // The keys typed behind codes that waited, once the codes were handed over: where the codes left the focus.
    void soltaAtras();

    QPointer<QWidget> m_janela;
    AoLer m_aoLer;
    QList<Retida> m_retidas;
    QList<Tecla> m_corrida; // the printable keys of the run, in order
    QList<Solta> m_soltas;  // the controls the run's keys were let through to
    qint64 m_desvio = 0;    // the program's clock less the window system's, at the least seen
    bool m_temDesvio = false;
    QPointer<QWidget> m_focoLido;       // where the last code handed over left the focus
    QList<QPointer<QWidget>> m_abertas; // plain windows opened from the window
    QTimer m_espera;
    QStringList m_lidos;
    QList<Retida> m_atras; // keys typed behind codes waiting to be handed over, kept in their order
    // The last keys let through to their controls, each with its instant.
    struct Passou
    {
        const QEvent* evento = nullptr;
        quint32 instante = 0;
        bool operator==(const Passou&) const = default;
    };
    QList<Passou> m_passaram;
    // The field of a count or an amount the clerk is typing into, as it was before the first key.
    struct Valor
    {
        QPointer<QWidget> campo;
        Estado antes;
    };
    Valor m_valor;
    bool m_entregando = false;
    bool m_entregaMarcada = false;
    bool m_engoleSoltaEnter = false;
    QList<TeclasEspera::Digitada>* m_naoUsadas = nullptr; // while separating: where typing goes instead
};

} // namespace tavra
