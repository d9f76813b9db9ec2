#include "teclassobcaixa.h"

#include "leitorcodigos.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

// Xlib's names that are Qt's too.
namespace {
constexpr int TeclaX = KeyPress;
}
#undef KeyPress
#undef KeyRelease
#undef FocusIn
#undef FocusOut
#undef None
#undef Bool
#undef Status
#undef Unsorted

namespace tavra {

namespace {

TeclasSobCaixa*& unica()
{
    static TeclasSobCaixa* t = nullptr;
    return t;
}

// Keys noted and not yet seen delivered are kept this long at most (a key Qt handles is seen within ms).
constexpr int MaximoNotadas = 256;

Qt::KeyboardModifiers modificadores(quint16 estado)
{
    Qt::KeyboardModifiers m;
    if (estado & XCB_MOD_MASK_SHIFT)
        m |= Qt::ShiftModifier;
    if (estado & XCB_MOD_MASK_CONTROL)
        m |= Qt::ControlModifier;
    if (estado & XCB_MOD_MASK_1)
        m |= Qt::AltModifier;
    if (estado & XCB_MOD_MASK_4)
        m |= Qt::MetaModifier;
    return m;
}

} // namespace

void TeclasSobCaixa::instala()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (!unica()) {
        unica() = new TeclasSobCaixa;
        unica()->setParent(qApp);
        qApp->installNativeEventFilter(unica());
    }
    // Ahead of every reader's own filter: the keys Qt dropped reach a reader before the key delivered after them.
    qApp->installEventFilter(unica());
}

bool TeclasSobCaixa::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (tipo != "xcb_generic_event_t")
        return false;
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    if ((evento->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* tecla = reinterpret_cast<const xcb_key_press_event_t*>(evento);
    if (m_notadas.size() >= MaximoNotadas)
        m_notadas.removeFirst();
    m_notadas.append({tecla->time, tecla->detail, tecla->state, QGuiApplication::focusWindow(),
                      QGuiApplication::modalWindow() != nullptr, m_caixas});
    return false;
}

bool TeclasSobCaixa::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Show:
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isModal())
            ++m_caixas;
        return false;
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        if (evento->spontaneous() && !m_notadas.isEmpty())
            antesDe(static_cast<QInputEvent*>(evento));
        return false;
    default:
        return false;
    }
}

void TeclasSobCaixa::antesDe(const QInputEvent* evento)
{
    const auto instante = quint32(evento->timestamp());
    const bool tecla = evento->type() == QEvent::ShortcutOverride || evento->type() == QEvent::KeyPress;
    const quint32 codigo = tecla ? static_cast<const QKeyEvent*>(evento)->nativeScanCode() : 0;
    // Qt takes the window system's keys in the order they came: those noted before the one delivered now were
    // delivered before it, or dropped.
    qsizetype ate = -1;
    if (tecla)
        for (qsizetype i = 0; i < m_notadas.size() && ate < 0; ++i)
            if (m_notadas.at(i).instante == instante && m_notadas.at(i).codigo == codigo)
                ate = i;
    if (ate < 0) {
        ate = 0;
        while (ate < m_notadas.size() && qint32(instante - m_notadas.at(ate).instante) > 0)
            ++ate;
    } else {
        ++ate; // the key delivered now is done with as well
    }
    const QList<Nativa> passadas = m_notadas.mid(0, ate);
    m_notadas.remove(0, ate);
    const qsizetype entregue =
        tecla && ate > 0 && passadas.last().instante == instante && passadas.last().codigo == codigo
            ? passadas.size() - 1
            : passadas.size();
    for (qsizetype i = 0; i < entregue; ++i)
        entrega(passadas.at(i));
}

void TeclasSobCaixa::entrega(const Nativa& n)
{
    // Only a key dropped because a box blocked its window; any other key Qt did not deliver as a key (an input
    // method took it) is left alone.
    QWindow* modal = QGuiApplication::modalWindow();
    if (!n.janela || (!n.sobCaixa && n.caixas == m_caixas) || n.janela == modal)
        return;
    QWidget* janela = QWidget::find(n.janela->winId());
    if (!janela)
        return;
    QPointer<QWidget> alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    LeitorCodigos* leitor = LeitorCodigos::de(alvo);
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return;
    XKeyEvent xk{};
    xk.type = TeclaX;
    xk.display = x11->display();
    xk.keycode = n.codigo;
    xk.state = n.estado;
    char texto[8] = {};
    KeySym simbolo = 0;
    const int tamanho = XLookupString(&xk, texto, sizeof texto - 1, &simbolo, nullptr);
    int chave = Qt::Key_unknown;
    QString t = QString::fromLatin1(texto, qMax(0, tamanho));
    if (simbolo == XK_Return) {
        chave = Qt::Key_Return;
        t = QStringLiteral("\r");
    } else if (simbolo == XK_KP_Enter) {
        chave = Qt::Key_Enter;
        t = QStringLiteral("\r");
    } else if (t.size() == 1 && t.at(0).isPrint()) {
        chave = t.at(0).isDigit() ? Qt::Key_0 + t.at(0).digitValue() : int(t.at(0).toUpper().unicode());
    } else {
        return; // nothing a reader reads: dropped, as Qt dropped it
    }
    QKeyEvent press(QEvent::KeyPress, chave, modificadores(n.estado), n.codigo, quint32(simbolo), n.estado, t);
    press.setTimestamp(n.instante);
    if (leitor) {
        leitor->teclaBloqueada(alvo, &press);
        return;
    }
    // A window that takes no codes gets what was typed in its field (the cash book's history typed while its
    // save waited); Enter and every other key that would act there stay dropped, as Qt dropped them.
    if (chave == Qt::Key_Return || chave == Qt::Key_Enter ||
        (press.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    QCoreApplication::sendEvent(alvo, &press);
    QKeyEvent solta(QEvent::KeyRelease, chave, press.modifiers(), n.codigo, quint32(simbolo), n.estado, t);
    solta.setTimestamp(n.instante);
    if (alvo)
        QCoreApplication::sendEvent(alvo, &solta);
}

} // namespace tavra
