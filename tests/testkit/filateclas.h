#pragma once

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace tavra::teste {

// Keys as a barcode scanner sends them, faster than the program takes them: enfileira() queues every key of
// the text before any is handled, and each goes, when its turn in the event queue comes, where the window
// system delivers a typed key at that moment: to the list dropped down while one is, else to the modal window
// on top while one is up (a message box takes the keys meant for the field behind it), else to the widget
// that has the focus. '\n' is Enter, '\t' Tab. Header only, so that the benchmarks type the same way as the tests.
// Each key carries a timestamp as the window system stamps it (milliseconds on its own clock): a scanner's keys
// 1 ms apart, with no pause between codes; keys typed by hand (digitaAMao) a person's interval apart. The first
// key of each call comes a pause after the last key queued: each call is a gesture of its own.
class FilaTeclas : public QObject
{
public:
    static constexpr int IntervaloLeitor = 1;
    static constexpr int IntervaloMao = 100;
    static constexpr int PausaEntreGestos = 500;

    static void enfileira(const QString& texto) { poe(texto, IntervaloLeitor); }

    // A scanner's keys that go on from the last key queued, 1 ms after it, as when the program gets the keys of
    // one scan in two parts, the second after it had waited for more.
    static void enfileiraEmSeguida(const QString& texto) { poe(texto, IntervaloLeitor, IntervaloLeitor); }

    // A scanner's keys whose first comes `atrasoMs` after the last key queued: a key of one scan held back
    // by a busy machine or the scanner's radio.
    static void enfileiraAtrasado(const QString& texto, int atrasoMs) { poe(texto, IntervaloLeitor, atrasoMs); }

    // Keys typed by a person, `intervaloMs` apart by their timestamps.
    static void digitaAMao(const QString& texto, int intervaloMs = IntervaloMao) { poe(texto, intervaloMs); }

    // Keys queued and not delivered yet.
    static int pendentes() { return pendentesRef(); }

    // Called once the last queued key was delivered (a test closes there a box the keys left open, as the
    // clerk would in the end).
    static void defineAoEsvaziar(std::function<void()> f) { aoEsvaziarRef() = std::move(f); }

    bool event(QEvent* e) override
    {
        if (e->type() != Tecla::tipo())
            return QObject::event(e);
        --pendentesRef();
        const QChar c = static_cast<Tecla*>(e)->caractere;
        const ulong instante = static_cast<Tecla*>(e)->instante;
        const bool enter = c == QLatin1Char('\n');
        const bool tab = c == QLatin1Char('\t');
        const int tecla = enter ? int(Qt::Key_Return)
                          : tab ? int(Qt::Key_Tab)
                                : (c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.toUpper().unicode()));
        const QString texto = enter ? QStringLiteral("\r") : QString(c);
        QPointer<QWidget> alvo = destino();
        if (alvo) {
            const bool repete = static_cast<Tecla*>(e)->repete;
            QKeyEvent press(QEvent::KeyPress, tecla, Qt::NoModifier, texto, repete);
            press.setTimestamp(instante);
            QCoreApplication::sendEvent(alvo, &press);
            QKeyEvent release(QEvent::KeyRelease, tecla, Qt::NoModifier, texto, repete);
            release.setTimestamp(instante);
            if (alvo)
                QCoreApplication::sendEvent(alvo, &release);
        }
        if (pendentesRef() == 0 && aoEsvaziarRef())
            aoEsvaziarRef()();
        return true;
    }

private:
    // A list dropped down, else the modal window on top, takes the keyboard (its focus widget, or the window
    // itself); offscreen the application's focus widget may stay behind it, in the window the modal one blocks.
    static QWidget* destino()
    {
        if (QWidget* lista = QApplication::activePopupWidget())
            return lista->focusWidget() ? lista->focusWidget() : lista;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal->focusWidget() ? modal->focusWidget() : modal;
        return QApplication::focusWidget();
    }

    static void poe(const QString& texto, int intervalo, int pausa = PausaEntreGestos)
    {
        bool primeira = true;
        QChar anterior;
        for (const QChar c : texto) {
            relogio() += primeira ? pausa : intervalo;
            // The same character again at a scanner's pace is reported by X as a key held down (auto-repeat)
            // when its press falls in the millisecond of the release before it.
            const bool repete = !primeira && c == anterior && c.isLetterOrNumber() && intervalo <= IntervaloLeitor;
            primeira = false;
            anterior = c;
            ++pendentesRef();
            QCoreApplication::postEvent(fila(), new Tecla(c, relogio(), repete));
        }
    }

    // The window system's clock as the queued keys read it; never 0, which no typed key carries.
    static ulong& relogio()
    {
        static ulong t = 1000;
        return t;
    }

    static FilaTeclas* fila()
    {
        static FilaTeclas* f = new FilaTeclas;
        return f;
    }
    static int& pendentesRef()
    {
        static int n = 0;
        return n;
    }
    static std::function<void()>& aoEsvaziarRef()
    {
        static std::function<void()> f;
        return f;
    }

    class Tecla : public QEvent
    {
    public:
        static QEvent::Type tipo()
        {
            static const int t = QEvent::registerEventType();
            return QEvent::Type(t);
        }
        Tecla(QChar c, ulong t, bool r) : QEvent(tipo()), caractere(c), instante(t), repete(r) {}
        QChar caractere;
        ulong instante;
        bool repete;
    };
};

} // namespace tavra::teste
