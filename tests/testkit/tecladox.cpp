/*
 * Drives the X display through XTest for keyboard tests and records which key presses arrive.
 * TecladoX opens its own display connection and saves the auto-repeat rate. It then confirms
 * delivery by sending Shift until a native event filter sees the press. Its typing calls turn text
 * into X key names and key codes, and queue presses whose delays the server applies. CarimbosX
 * records each key press's code and server time while it lives. It later finds a typed label among
 * those presses and judges each code's gaps with LeitorCodigos::leitura.
 */
#include "tecladox.h"

#include "common/leitorcodigos.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <xcb/xcb.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tavra::teste {

QString leituras(const QString& codigo, int vezes)
{
    // Each read is the code followed by a carriage return, so leituras("12", 2) gives "12\r12\r".
    return (codigo + QLatin1Char('\r')).repeated(vezes);
}

QString sessentaLeituras(const QString& primeiro, const QString& segundo, const QString& terceiro)
{
    return leituras(primeiro, 25) + leituras(segundo, 10) + leituras(terceiro, 25);
}

TecladoX::TecladoX() : m_display(XOpenDisplay(nullptr))
{
    // Saved so that repeticaoOriginal can restore the rate; with no display both stay 0 and
    // restoring does nothing.
    if (m_display)
        XkbGetAutoRepeatRate(static_cast<Display*>(m_display), XkbUseCoreKbd, &m_atrasoOriginal, &m_intervaloOriginal);
    confirmaEntrega();
}

TecladoX::~TecladoX()
{
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
}

QStringList TecladoX::nomes(const QString& texto)
{
    QStringList nomes;
    // Any other character is passed as its own text, so codigo resolves it only where X has a
    // keysym of that name.
    for (const QChar c : texto) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            nomes << QStringLiteral("Return");
        else if (c == QLatin1Char('\t'))
            nomes << QStringLiteral("Tab");
        else if (c == QLatin1Char('\b'))
            nomes << QStringLiteral("BackSpace");
        else if (c == QChar(0x1b))
            nomes << QStringLiteral("Escape");
        else if (c == QLatin1Char(' '))
            nomes << QStringLiteral("space");
        else
            nomes << QString(c);
    }
    return nomes;
}

void TecladoX::digita(const QString& texto, int intervaloMs, int pausaMs)
{
    teclas(nomes(texto), intervaloMs, pausaMs);
}

unsigned TecladoX::codigo(const QString& nome) const
{
    auto* d = static_cast<Display*>(m_display);
    const KeySym simbolo = XStringToKeysym(nome.toLatin1().constData());
    // An unknown name or no display gives 0, and the callers skip that key.
    return d && simbolo != NoSymbol ? XKeysymToKeycode(d, simbolo) : 0;
}

void TecladoX::confirmaEntrega()
{
    auto* d = static_cast<Display*>(m_display);
    // With no window of the program holding the keyboard there is no one to see it arrive.
    if (!d || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) || !QGuiApplication::focusWindow())
        return;
    struct Vista : QAbstractNativeEventFilter
    {
        unsigned codigo = 0;
        bool vista = false;
        bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override
        {
            const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
            // The top bit of response_type marks an event sent by SendEvent, so masking it with
            // 0x7f matches a key press either way.
            if (tipo == "xcb_generic_event_t" && (evento->response_type & 0x7f) == XCB_KEY_PRESS &&
                reinterpret_cast<const xcb_key_press_event_t*>(evento)->detail == codigo)
                vista = true;
            return false;
        }
    } shift;
    shift.codigo = XKeysymToKeycode(d, XK_Shift_L);
    QCoreApplication::instance()->installNativeEventFilter(&shift);
    // Shift alone types nothing, in a field, a box or a code reader.
    for (int i = 0; i < 5 && !shift.vista; ++i) {
        XTestFakeKeyEvent(d, shift.codigo, True, 0);
        XTestFakeKeyEvent(d, shift.codigo, False, 0);
        XFlush(d);
        // There are up to five tries, each waiting up to 200 ms for the press to be seen; if none
        // is seen, the constructor still returns.
        if (QTest::qWaitFor([&shift] { return shift.vista; }, 200))
            break;
    }
    QCoreApplication::instance()->removeNativeEventFilter(&shift);
}

void TecladoX::teclas(const QStringList& nomes, int intervaloMs, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    if (!d)
        return;
    const KeyCode shift = XKeysymToKeycode(d, XK_Shift_L);
    bool primeira = true;
    for (const QString& nome : nomes) {
        const KeySym simbolo = XStringToKeysym(nome.toLatin1().constData());
        const auto codigo = static_cast<KeyCode>(this->codigo(nome));
        if (!codigo)
            continue;
        // A capital letter is the key of the small one with Shift held.
        const bool maiuscula =
            XkbKeycodeToKeysym(d, codigo, 0, 0) != simbolo && XkbKeycodeToKeysym(d, codigo, 0, 1) == simbolo;
        // Only the first key of a call waits pausaMs: with pausaMs 5 and intervaloMs 1, "ab"
        // presses a 5 ms after the last queued key and b 1 ms later.
        const auto atraso = static_cast<unsigned long>(primeira ? pausaMs : intervaloMs);
        primeira = false;
        // The server waits the delay before each press: the delays add up, as a scanner's keys do.
        if (maiuscula)
            XTestFakeKeyEvent(d, shift, True, atraso);
        XTestFakeKeyEvent(d, codigo, True, maiuscula ? 0 : atraso);
        XTestFakeKeyEvent(d, codigo, False, 0);
        if (maiuscula)
            XTestFakeKeyEvent(d, shift, False, 0);
    }
    XFlush(d);
}

void TecladoX::comAlt(const QString& nome, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    const auto codigo = static_cast<KeyCode>(this->codigo(nome));
    if (!d || !codigo)
        return;
    const KeyCode alt = XKeysymToKeycode(d, XK_Alt_L);
    // The delay is on the Alt press; the key and both releases follow with none.
    XTestFakeKeyEvent(d, alt, True, static_cast<unsigned long>(pausaMs));
    XTestFakeKeyEvent(d, codigo, True, 0);
    XTestFakeKeyEvent(d, codigo, False, 0);
    XTestFakeKeyEvent(d, alt, False, 0);
    XFlush(d);
}

void TecladoX::clica(const QWidget* controle, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    if (!d || !controle)
        return;
    const QPoint meio = controle->mapToGlobal(controle->rect().center());
    // Screen -1 means the current screen; the point is the control's centre in global coordinates.
    XTestFakeMotionEvent(d, -1, meio.x(), meio.y(), static_cast<unsigned long>(pausaMs));
    XTestFakeButtonEvent(d, Button1, True, 0);
    XTestFakeButtonEvent(d, Button1, False, 0);
    XFlush(d);
}

void TecladoX::segura(const QString& nome, int ms, int pausaMs)
{
    auto* d = static_cast<Display*>(m_display);
    const auto codigo = static_cast<KeyCode>(this->codigo(nome));
    if (!d || !codigo)
        return;
    XTestFakeKeyEvent(d, codigo, True, static_cast<unsigned long>(pausaMs));
    // The release's delay is the hold time, during which the server's auto-repeat sends more
    // presses.
    XTestFakeKeyEvent(d, codigo, False, static_cast<unsigned long>(ms));
    XFlush(d);
}

void TecladoX::repeticao(int atrasoMs, int intervaloMs)
{
    auto* d = static_cast<Display*>(m_display);
    if (!d)
        return;
    XkbSetAutoRepeatRate(d, XkbUseCoreKbd, unsigned(atrasoMs), unsigned(intervaloMs));
    // XSync waits until the server has taken the new rate before the test goes on.
    XSync(d, False);
}

void TecladoX::repeticaoOriginal()
{
    // Zero means the rate was never read, as happens when no display opened.
    if (m_atrasoOriginal > 0)
        repeticao(int(m_atrasoOriginal), int(m_intervaloOriginal));
}

CarimbosX::CarimbosX()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

CarimbosX::~CarimbosX()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool CarimbosX::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (tipo != "xcb_generic_event_t")
        return false;
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    if ((evento->response_type & 0x7f) == XCB_KEY_PRESS) {
        const auto* tecla = reinterpret_cast<const xcb_key_press_event_t*>(evento);
        // Only presses are kept, in the order they arrive; releases and all other events are
        // ignored.
        m_teclas.append({tecla->detail, tecla->time});
    }
    return false;
}

QString CarimbosX::leituraForaDoRitmo(const TecladoX& teclado, const QString& lido) const
{
    QList<unsigned> codigos;
    for (const QString& nome : TecladoX::nomes(lido))
        codigos << teclado.codigo(nome);
    // The label's keys come one after the other: the keys before them (the command) and after them (a box
    // answered) come from the same connection, so never among them.
    qsizetype inicio = -1;
    // Finds the first place where the label's key codes appear in a row; when they do not appear,
    // the result is empty.
    for (qsizetype i = 0; i + codigos.size() <= m_teclas.size() && inicio < 0; ++i) {
        bool iguais = true;
        for (qsizetype k = 0; k < codigos.size() && iguais; ++k)
            iguais = m_teclas.at(i + k).first == codigos.at(k);
        if (iguais)
            inicio = i;
    }
    if (inicio < 0)
        return {};
    qsizetype de = 0;
    // Each Enter closes one label, whose gaps run from its first key to its Enter: "12\r" gives
    // two gaps.
    for (qsizetype k = 0; k < lido.size(); ++k) {
        if (lido.at(k) != QLatin1Char('\r') && lido.at(k) != QLatin1Char('\n'))
            continue;
        QList<quint32> intervalos;
        for (qsizetype j = de + 1; j <= k; ++j)
            intervalos << m_teclas.at(inicio + j).second - m_teclas.at(inicio + j - 1).second;
        const QString codigo = lido.mid(de, k - de);
        // The first label that the reader does not take as a scan ends the search, with its code
        // and its gaps in ms.
        if (!LeitorCodigos::leitura(codigo, intervalos)) {
            QStringList ms;
            for (const quint32 i : intervalos)
                ms << QString::number(i);
            return QStringLiteral("the X server spaced the keys of %1 out to %2 ms: no scanner's pace, rightly typing")
                .arg(codigo, ms.join(QLatin1Char(' ')));
        }
        de = k + 1;
    }
    return {};
}

} // namespace tavra::teste
