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
// What it promises:
// - It watches the keys typed into the window: its own controls, the lists its drop-downs open, the boxes
//   and modal windows it opens, and the plain windows opened from it (the customer register beside the
//   sale's customer); a window that has a reader of its own is left to that reader. A code scanned in a
//   plain window opened from the window brings the window forward and goes to it.
// - A scan is judged whole at its Enter: a run of at least TamanhoMinimo printable keys followed by Enter,
//   most of its gaps (the Enter's included) at a scanner's pace (at most IntervaloMaximoMs by the key events'
//   own timestamps: the window system's clock; only differences between timestamps count) and none longer than
//   a late key may come, wherever the late keys fall: at the start, in the middle or at the end. A USB scanner
//   sends a key every 1 to 8 ms, a wireless one every 10 to 20 ms; a busy machine or a scanner's radio holds a
//   key back by some tens of ms; a person types one key every 50 ms at the very fastest, and rather 80 to 150.
// - A late key may come up to AtrasoMaximoMs after the one before it; once the run has shown a scanner's pace
//   (two keys within IntervaloMaximoMs), up to AtrasoNaLeituraMs. A key typed by hand just before a scan (a
//   person cannot follow a key within AtrasoMaximoMs) stays typed.
// - A printable key (no Ctrl, Alt or Meta) that may begin a scan is held back, and goes on to the control it
//   was typed in as soon as it is clear that it was typing: the next key comes later than IntervaloMaximoMs
//   by its timestamp, an Enter ends a run that is no scan, the mouse is pressed, or EsperaMs have passed since
//   the key was typed (by its own timestamp, not by when it reached the program) with no key after it. A key
//   typed by hand thus shows in its field within EsperaMs of being typed, even on a busy machine.
// - Keys let through that then turn out to be part of a scan (the keys of one scan reached the program in
//   two parts, or its first keys came late) are taken back when the scan ends, and read with the rest of the
//   code: what each key changed is undone where it went (a field's text and cursor as the clerk left them, the
//   line of a list, the current cell of a grid and the editor a key opened there), and only when the key
//   really changed it and nothing changed it since.
// - A scan's keys and its Enter reach no control: a scan never types into a field, chooses from a list,
//   presses a button, nor answers or opens a box. A list of the window left dropped down is closed, and the
//   code goes to `aoLer`.
// - A code scanned while a box or modal window of the window is up is kept, and handed over (in the order
//   scanned) once that box has closed and the work that opened it has returned. `aoLer` never runs inside
//   itself: a code read meanwhile waits for it to return.
// - Keys typed while a save refused past its wait for the store are taken before any control sees them
//   (TeclasEspera) and judged here as any keys: a code among them is read, and kept until the work that refused
//   returned; what was typing goes to no control, and is told to the clerk as not used.
// - After the codes held behind a box are handed over, the focus is where the last code left it (the code
//   field), whatever the work that opened the box queued for the focus when it returned.
// - Key events without a timestamp (0: made by the program itself, never typed) pass untouched.
class LeitorCodigos : public QObject
{
public:
    using AoLer = std::function<void(const QString& codigo)>;

    // Above a wireless scanner's pace, and half of the fastest person's.
    static constexpr int IntervaloMaximoMs = 25;
    // A busy machine or a scanner's radio holds a key back by some tens of ms; a person's fastest key comes
    // 50 ms after the one before.
    static constexpr int AtrasoMaximoMs = 45;
    // Keys 60 to 90 ms late in the middle of a scan were seen on a loaded machine; a person's keys never come
    // at a scanner's pace, so a run that already showed it is a scanner's.
    static constexpr int AtrasoNaLeituraMs = 100;
    static constexpr int EsperaMs = 20;
    static constexpr int TamanhoMinimo = 4;

    // Watches `janela` (and is deleted with it); every code read goes to aoLer.
    LeitorCodigos(QWidget* janela, AoLer aoLer);
    ~LeitorCodigos() override;

    // True while any reader holds back keys not yet known to be typing, or codes behind a box.
    static bool algumRetendo();

    // The reader watching the window `w` belongs to (null when none does).
    static LeitorCodigos* de(QWidget* w);

    // Keys typed during a refused wait, taken before any control saw them, judged as typed in `alvo`: a scan
    // is read (and kept while retem holds), and what would have gone to a control as typing is added, in
    // order, to `naoUsadas`. fimDaSeparacao ends the run: keys still held go to naoUsadas.
    void separa(QWidget* alvo, QKeyEvent* k, QList<TeclasEspera::Digitada>& naoUsadas);
    void fimDaSeparacao(QList<TeclasEspera::Digitada>& naoUsadas);

    // While held (nested), codes read are kept, not handed over: the keys behind them are being let through
    // before a box opens or after one closed, and the work around it has not returned. Let go, they are handed
    // over once the program is back at its events and no box is up.
    static void retem(bool segura);
    // The codes read and not yet handed over, of every reader.
    static int lidosRetidos();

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
    };

    // What a key let through as typing may change where it goes.
    struct Estado
    {
        QPointer<QLineEdit> campo;
        QString texto;
        QString mostrado;
        int cursor = -1;
        int inicioSelecao = -1;
        int tamanhoSelecao = 0;
        QPointer<QComboBox> lista;
        int indice = -1;
        QPointer<QAbstractItemView> grade;
        QPersistentModelIndex atual;
        QPointer<QWidget> editor;
        QString textoEditor;
    };

    struct Solta
    {
        QPointer<QWidget> alvo;
        QString texto;
        Estado antes;
        Estado depois;
    };

    static Estado estadoDe(QWidget* alvo);
    static bool mesmoEstado(const Estado& a, const Estado& b);
    // Undoes what one key let through changed, when it is still as the key left it.
    static void desfaz(const Solta& solta);
    // The reader of the window w is (or was opened from).
    static LeitorCodigos* dono(const QWidget* janela);

    bool antesDaTecla(QKeyEvent* k);
    void anotaAberta(QWidget* janela);
    void soltaPorTempo();
    // The keys let through as typing taken back from where they went; their text.
    QString retomaSoltas();
    // The keys let through are typing for good: nothing will take them back.
    void esqueceSoltas();
    bool tecla(QWidget* alvo, QKeyEvent* k);
    // Whether an Enter at that instant ends the run held back as a scan.
    bool fechaLeitura(quint32 instante) const;
    // Whether a printable key at that instant goes on with the run (at a scanner's pace or a little late).
    bool continuaSequencia(quint32 instante) const;
    // Starts the wait of the keys held back, counted from when the last of them was typed.
    void esperaDesde(quint32 instante);
    void devolveFoco();
    void soltaRetidas();
    void entrega();
    void entregaDepois();

    QPointer<QWidget> m_janela;
    AoLer m_aoLer;
    QList<Retida> m_retidas;
    QList<Solta> m_soltas; // let through as typing, the run still open by the timestamps
    quint32 m_ultimo = 0;
    QList<quint32> m_instantes; // when each printable key of the run was typed
    qint64 m_desvio = 0;        // the program's clock less the window system's, at the least seen
    bool m_temDesvio = false;
    QPointer<QWidget> m_focoLido;       // where the last code handed over left the focus
    QList<QPointer<QWidget>> m_abertas; // plain windows opened from the window
    QTimer m_espera;
    QStringList m_lidos;
    bool m_entregando = false;
    bool m_entregaMarcada = false;
    bool m_engoleSoltaEnter = false;
    QList<TeclasEspera::Digitada>* m_naoUsadas = nullptr; // while separating: where typing goes instead
};

} // namespace tavra
