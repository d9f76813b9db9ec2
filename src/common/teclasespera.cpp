#include "teclasespera.h"

#include "banco.h"
#include "leitorcodigos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>

#include <xcb/xcb.h>

namespace tavra {

namespace {

// The longest a round trip to the window system may take before the program goes on without it.
constexpr int LimiteSincroniaMs = 2000;
// How long an answered box waits for its window to have the keyboard back.
constexpr int LimiteFocoMs = 1000;
// Before a box: a burst going on is let through until no key came for SilencioMs (a scanner's keys come within
// some tens of ms of each other, late ones included), LimiteRajadaMs at most.
constexpr int SilencioMs = 60;
constexpr int LimiteRajadaMs = 1500;
bool ehX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool ehJanelaComum(const QWidget* w)
{
    if (!w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

bool ehTecla(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

// The widget a window's key event is for.
QWidget* widgetDaJanela(QObject* objeto)
{
    if (objeto->isWidgetType())
        return static_cast<QWidget*>(objeto);
    if (objeto->isWindowType())
        return QWidget::find(static_cast<QWindow*>(objeto)->winId());
    return nullptr;
}

} // namespace

TeclasEspera* TeclasEspera::unica()
{
    static TeclasEspera* t = nullptr;
    if (!t && qApp) {
        t = new TeclasEspera;
        t->setParent(qApp);
        if (ehX())
            qApp->installNativeEventFilter(t);
    }
    return t;
}

void TeclasEspera::instala()
{
    TeclasEspera* t = unica();
    if (!t)
        return;
    // Ahead of every code reader's filter: a key for a window just closed is sent on before a reader sees it.
    qApp->removeEventFilter(t);
    qApp->installEventFilter(t);
}

void TeclasEspera::esperaComecou()
{
    TeclasEspera* t = unica();
    if (!t)
        return;
    t->m_esperou = true;
    t->marcaDepoisDaEspera();
}

void TeclasEspera::marcaDepoisDaEspera()
{
    // Should no box follow the wait, the keys typed meanwhile are seen to as soon as the program is back at its
    // events, before Qt hands any of them over; never in the middle of a write (work that keeps its window
    // painted while it writes).
    if (m_marcada)
        return;
    m_marcada = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_marcada = false;
            if (!m_esperou)
                return;
            if (Banco::seguraEscrita()) {
                QTimer::singleShot(10, this, [this] { marcaDepoisDaEspera(); });
                return;
            }
            m_semCaixaAFrente = true;
            const QString texto = depoisDaEspera();
            m_semCaixaAFrente = false;
            if (!texto.isEmpty())
                mostraNaJanela(texto);
        },
        Qt::QueuedConnection);
}

void TeclasEspera::esperaRecusada()
{
    if (TeclasEspera* t = unica()) {
        t->m_esperou = true;
        t->m_recusada = true;
    }
}

QString TeclasEspera::depoisDaEspera()
{
    if (Banco::seguraEscrita())
        return {};
    const bool recusada = m_esperou && m_recusada;
    m_esperou = false;
    m_recusada = false;
    if (!ehX())
        return {};
    // Codes read are held while the keys are seen to, unless nothing holds them back: a code charged only once the
    // typing behind it has acted would come after it.
    const bool retem = recusada || !m_semCaixaAFrente;
    if (retem)
        LeitorCodigos::retem(true);
    QString texto;
    if (recusada) {
        sincroniza(true);
        texto = separa();
    } else {
        // A dead key and its letter typed behind a key that moves the keyboard (an Enter to the next field) are
        // read from the window system before that key acts, while the control left behind still has the
        // keyboard; one that takes no text would have Qt drop the accent. Every control takes the letter
        // meanwhile: it is held and handed over in its turn, to the control that has the keyboard then.
        compoeParaTodos(true);
        sincroniza(false);
        compoeParaTodos(false);
    }
    if (retem)
        LeitorCodigos::retem(false);
    return texto;
}

QString TeclasEspera::antesDeCaixa()
{
    TeclasEspera* t = unica();
    if (!t)
        return {};
    const QString texto = t->depoisDaEspera();
    if (!ehX() || Banco::seguraEscrita())
        return texto;
    // A burst the clerk's key set off right behind it (the Enter that opens the box, then a scan) is let through
    // whole before the box opens: until no key has come for a moment. Keys that reach the window once the box is
    // up but before the window system gave it the keyboard would be dropped by Qt.
    LeitorCodigos::retem(true);
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultima = 0;
    while (relogio.elapsed() < LimiteRajadaMs) {
        const int antes = t->m_teclas;
        QThread::usleep(2000);
        t->sincroniza(false);
        if (t->m_teclas != antes)
            ultima = relogio.elapsed();
        else if (relogio.elapsed() - ultima >= SilencioMs)
            break;
    }
    LeitorCodigos::retem(false);
    return texto;
}

void TeclasEspera::depoisDeCaixa(QWidget* janela)
{
    TeclasEspera* t = unica();
    if (!t || !ehX())
        return;
    // The codes scanned meanwhile wait for the work the answer goes on to, as codes behind a box do.
    LeitorCodigos::retem(true);
    QWidget* topo = janela ? janela->window() : nullptr;
    QElapsedTimer relogio;
    relogio.start();
    // Keys wait in the window system's queue meanwhile; what is drawn and who has the keyboard is done now.
    while (topo && topo->isVisible() && relogio.elapsed() < LimiteFocoMs &&
           QGuiApplication::focusWindow() != topo->windowHandle()) {
        if (relogio.elapsed() > 100 && !QApplication::activeModalWidget())
            topo->activateWindow();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(500);
    }
    // Keys the clerk typed as the box was leaving, still addressed to it, go to the window now (kept by the
    // reader when they are a code) while the box can still be named as where they were sent.
    t->sincroniza(false);
    LeitorCodigos::retem(false);
}

void TeclasEspera::compoeParaTodos(bool sim)
{
    if (m_compoeParaTodos == sim)
        return;
    m_compoeParaTodos = sim;
    // Qt asks the control with the keyboard again whether it takes composed text.
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TeclasEspera::sincroniza(bool recolhendo)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    if (!m_marco) {
        m_marco = new QWindow;
        m_marco->create();
        const QByteArray nome("_TAVRA_SINCRONIA");
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(nome.size()), nome.constData()), nullptr);
        m_atomo = r ? r->atom : 0;
        free(r);
    }
    if (!m_atomo)
        return;
    // A mark sent to ourselves through the server comes back behind every key typed before it.
    xcb_client_message_event_t marca{};
    marca.response_type = XCB_CLIENT_MESSAGE;
    marca.format = 32;
    marca.window = xcb_window_t(m_marco->winId());
    marca.type = m_atomo;
    marca.data.data32[0] = ++m_enviada;
    xcb_send_event(c, 0, marca.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marca));
    xcb_flush(c);
    if (recolhendo) {
        instala();
        m_recolhendo = true;
        // Letters held for their place among keys that are now taken too: taken with them.
        for (Retida& r : m_retidas)
            if (const auto* im = static_cast<const QInputMethodEvent*>(r.evento.get()))
                m_recolhidas.append({qobject_cast<QWidget*>(QGuiApplication::focusObject()),
                                     0,
                                     {},
                                     im->commitString(),
                                     r.instante,
                                     true});
        m_retidas.clear();
    }
    const bool sincronizando = std::exchange(m_sincronizando, true);
    QElapsedTimer relogio;
    relogio.start();
    while (m_vista != m_enviada && relogio.elapsed() < LimiteSincroniaMs) {
        QCoreApplication::processEvents();
        if (m_vista != m_enviada)
            QThread::usleep(200);
    }
    // Qt hands over what came before the mark in the same pass that met it; once more for what it queued.
    QCoreApplication::processEvents();
    m_recolhendo = false;
    m_sincronizando = sincronizando;
    // Every key typed before the mark has been handed over: a letter still held comes after all of them.
    if (!m_sincronizando)
        soltaRetidas(0, true);
}

bool TeclasEspera::retem(QEvent* evento)
{
    if (m_soltando || (!evento->spontaneous() && evento->type() != QEvent::InputMethod))
        return false;
    if (evento->type() == QEvent::InputMethod) {
        const auto* im = static_cast<const QInputMethodEvent*>(evento);
        // Only after a wait or while the keys are being let through: on an idle machine each key is handed over
        // as it comes, the letter among them.
        if (im->commitString().isEmpty() || (!m_esperou && !m_sincronizando && m_retidas.empty()))
            return false;
        m_retidas.push_back({std::unique_ptr<QEvent>(im->clone()), m_instanteNativo});
        if (!m_esperou && !m_sincronizando)
            QTimer::singleShot(0, this, [this] { soltaRetidas(0, true); });
        return true;
    }
    // A key typed after the letter: the letter goes first.
    if (!m_retidas.empty())
        soltaRetidas(quint32(static_cast<const QKeyEvent*>(evento)->timestamp()), false);
    return false;
}

void TeclasEspera::soltaRetidas(quint32 ate, bool todas)
{
    while (!m_retidas.empty()) {
        Retida& r = m_retidas.front();
        if (!todas && qint32(ate - r.instante) < 0)
            return;
        std::unique_ptr<QEvent> evento = std::move(r.evento);
        m_retidas.erase(m_retidas.begin());
        QObject* alvo = QGuiApplication::focusObject();
        if (!alvo)
            continue;
        const bool soltando = std::exchange(m_soltando, true);
        QCoreApplication::sendEvent(alvo, evento.get());
        m_soltando = soltando;
    }
}

void TeclasEspera::fechando(QWidget* janela)
{
    m_fechando = janela;
    // A modal window closing (a window opened over another, as the order window over the stock window closed
    // by F6) is itself the active modal one: only another box over it stops the hand-over here. Not so a box
    // answered (Mensagem gives the keyboard back itself), nor a window the program closes after a save that
    // waited: the keys typed meanwhile are seen to once it is gone (fechada), in the window beneath.
    QWidget* modal = QApplication::activeModalWidget();
    const bool soEla = modal == janela && !m_esperou && !janela->inherits("QMessageBox");
    if (!ehX() || m_recolhendo || !janela->windowHandle() || QGuiApplication::focusWindow() != janela->windowHandle() ||
        (modal && !soEla))
        return;
    QWidget* destino = janelaDoTeclado(janela);
    if (!destino)
        return;
    // The window beneath has the keyboard before this one leaves the screen: a window system whose focus falls
    // to nothing in between drops the keys typed then. Keys typed meanwhile wait, still addressed to this one.
    destino->activateWindow();
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < LimiteFocoMs / 2 && destino->isVisible() &&
           QGuiApplication::focusWindow() != destino->windowHandle()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(500);
    }
    // Should the window refuse to close (a question answered No), it gets the keyboard back.
    QTimer::singleShot(0, janela, [janela] {
        if (janela->isVisible())
            janela->activateWindow();
    });
}

void TeclasEspera::fechada(QWidget* janela)
{
    if (!ehX() || m_recolhendo || !janela->windowHandle())
        return;
    QWidget* destino = janelaDoTeclado(janela);
    if (!destino || QApplication::activeModalWidget())
        return;
    // Keys typed right behind the key that closed the window: until the window beneath has the keyboard the
    // window system still sends them to the closed one, which must be there to be named as where they went.
    LeitorCodigos::retem(true);
    destino->activateWindow();
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < LimiteFocoMs && destino->isVisible() &&
           QGuiApplication::focusWindow() != destino->windowHandle()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(500);
    }
    sincroniza(false);
    LeitorCodigos::retem(false);
}

bool TeclasEspera::nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*)
{
    if (tipo != "xcb_generic_event_t")
        return false;
    const auto* evento = static_cast<const xcb_generic_event_t*>(mensagem);
    // Only when each key was typed: an input method composes a letter (a dead key and its letter) as Qt takes
    // the key from the window system, ahead of the plain keys Qt hands over afterwards; the letter is put back
    // in its place by the time of the key that made it.
    if ((evento->response_type & 0x7f) == XCB_KEY_PRESS)
        m_instanteNativo = reinterpret_cast<const xcb_key_press_event_t*>(evento)->time;
    if ((evento->response_type & 0x7f) != XCB_CLIENT_MESSAGE || !m_atomo)
        return false;
    const auto* msg = reinterpret_cast<const xcb_client_message_event_t*>(evento);
    if (msg->type != m_atomo)
        return false;
    m_vista = msg->data.data32[0];
    return true;
}

void TeclasEspera::anota(QWidget* janela)
{
    m_janelas.removeAll(nullptr);
    m_janelas.removeAll(janela);
    m_janelas.append(janela);
}

QWidget* TeclasEspera::janelaDoTeclado(const QWidget* fora) const
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != fora)
        return modal;
    for (auto it = m_janelas.crbegin(); it != m_janelas.crend(); ++it) {
        QWidget* w = *it;
        if (w && w != fora && w->isVisible() && w->windowHandle())
            return w;
    }
    return nullptr;
}

bool TeclasEspera::encaminha(QObject* objeto, QEvent* evento)
{
    // Only what Qt took from the window system: keys the program sends itself go where they were sent.
    if (!evento->spontaneous() && evento->type() != QEvent::InputMethod)
        return false;
    QWidget* w = widgetDaJanela(objeto);
    if (!w)
        return false;
    QWidget* janela = w->window();
    QWidget* destino = janelaDoTeclado(janela);
    if (!destino || destino == janela)
        return false;
    // The window the key was addressed to is gone (closed on the key before it), or the program has since shown
    // another that has not had the keyboard yet: the key is that window's, as it would be once the window
    // system caught up. A window left in the background keeps its keys.
    const bool fechada = !janela->isVisible();
    const bool aberta = !m_janelas.isEmpty() && m_janelas.constLast() == destino && !destino->isActiveWindow() &&
                        janela->isActiveWindow();
    if (!fechada && !aberta)
        return false;
    if (evento->type() == QEvent::ShortcutOverride) {
        // Nothing of the closed window acts on it.
        evento->accept();
        return true;
    }
    QWidget* alvo = destino->focusWidget() ? destino->focusWidget() : destino;
    QCoreApplication::sendEvent(alvo, evento);
    return true;
}

namespace {

// Qt computes again whether a window is blocked by a modal one when its transient parent is set: the same one.
void reveBloqueio(QWindow* w)
{
    w->setTransientParent(w->transientParent());
}

} // namespace

void TeclasEspera::abrindo(QWidget* caixa)
{
    if (!ehX() || m_caixaAbrindo || !caixa->windowHandle())
        return;
    QWindow* foco = QGuiApplication::focusWindow();
    QWidget* janela = foco ? QWidget::find(foco->winId()) : nullptr;
    if (!janela || janela == caixa || !janela->isVisible() || !ehJanelaComum(janela))
        return;
    m_caixaAbrindo = caixa;
    m_sobCaixa = janela;
    m_caixaSendoMostrada = true;
    QTimer::singleShot(LimiteFocoMs, caixa, [this, caixa] {
        if (m_caixaAbrindo == caixa)
            fimDaAbertura();
    });
}

void TeclasEspera::bloqueada()
{
    // Qt has just marked the window with the keyboard blocked by the box it is showing: from now on it would
    // drop the keys the window system still sends that window until it gives the box the keyboard. The mark is
    // computed again as if the box blocked no window (modal to a window of its own, with none), then the box
    // gets its own back: every other window is blocked as Qt would, the one with the keyboard once the box has it.
    m_caixaSendoMostrada = false;
    QWindow* w = m_caixaAbrindo ? m_caixaAbrindo->windowHandle() : nullptr;
    QWindow* sob = m_sobCaixa ? m_sobCaixa->windowHandle() : nullptr;
    if (!w || !sob)
        return;
    QWindow* transiente = w->transientParent();
    const Qt::WindowModality modalidade = w->modality();
    w->setModality(Qt::WindowModal);
    w->setTransientParent(nullptr);
    reveBloqueio(sob);
    w->setModality(modalidade);
    w->setTransientParent(transiente);
}

void TeclasEspera::fimDaAbertura()
{
    QWidget* janela = m_sobCaixa;
    m_caixaAbrindo = nullptr;
    m_sobCaixa = nullptr;
    m_caixaSendoMostrada = false;
    if (janela && janela->windowHandle())
        reveBloqueio(janela->windowHandle());
}

bool TeclasEspera::duranteAbertura(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::WindowBlocked && m_caixaSendoMostrada && m_sobCaixa && objeto == m_sobCaixa->windowHandle()) {
        bloqueada();
        return false;
    }
    if (objeto == m_caixaAbrindo && (tipo == QEvent::WindowActivate || tipo == QEvent::Hide)) {
        // The box has the keyboard: every key the window system sent the window before has been handed over.
        fimDaAbertura();
        return false;
    }
    if (!m_sobCaixa || !objeto->isWindowType() || objeto != m_sobCaixa->windowHandle() || !evento->spontaneous())
        return false;
    switch (tipo) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true; // the box is modal: nothing of the window beneath acts
    default:
        return false;
    }
}

bool TeclasEspera::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::InputMethodQuery && m_compoeParaTodos) {
        auto* pergunta = static_cast<QInputMethodQueryEvent*>(evento);
        if (pergunta->queries() & Qt::ImEnabled) {
            objeto->event(evento); // the control's own answers, then composed text taken
            pergunta->setValue(Qt::ImEnabled, true);
            pergunta->accept();
            return true;
        }
    }
    if ((m_caixaAbrindo || m_sobCaixa) && duranteAbertura(objeto, evento))
        return true;
    if (tipo == QEvent::Show && objeto->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objeto);
        if (w->isWindow() && (w->isModal() || w->testAttribute(Qt::WA_ShowModal)) && ehJanelaComum(w))
            abrindo(w);
    }
    if (tipo == QEvent::Show || tipo == QEvent::WindowActivate) {
        if (objeto->isWidgetType() && ehJanelaComum(static_cast<QWidget*>(objeto)))
            anota(static_cast<QWidget*>(objeto));
        return false;
    }
    if (tipo == QEvent::Close) {
        if (objeto->isWidgetType() && ehJanelaComum(static_cast<QWidget*>(objeto)))
            fechando(static_cast<QWidget*>(objeto));
        return false;
    }
    if (tipo == QEvent::Hide) {
        if (objeto->isWidgetType() && static_cast<QWidget*>(objeto)->isWindow()) {
            auto* janela = static_cast<QWidget*>(objeto);
            m_janelas.removeAll(janela);
            if (m_fechando == janela && !evento->spontaneous())
                fechada(janela);
            m_fechando = nullptr;
        }
        return false;
    }
    if (!ehTecla(tipo) && tipo != QEvent::InputMethod)
        return false;
    if (tipo == QEvent::KeyPress && evento->spontaneous() && objeto->isWindowType())
        ++m_teclas;
    if (m_recolhendo) {
        // Keys typed during a refused wait: taken here, before Qt hands them to any control or shortcut. Each
        // key reaches the window first, then its control: it is taken once, at the window.
        if (tipo == QEvent::InputMethod) {
            const auto* im = static_cast<QInputMethodEvent*>(evento);
            if (!im->commitString().isEmpty())
                m_recolhidas.append({widgetDaJanela(objeto), 0, {}, im->commitString(), m_instanteNativo, true});
            return true;
        }
        if (!evento->spontaneous())
            return false;
        evento->accept();
        if (tipo == QEvent::KeyPress && objeto->isWindowType()) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            QWidget* janela = widgetDaJanela(objeto);
            QWidget* alvo = janela && janela->focusWidget() ? janela->focusWidget() : janela;
            m_recolhidas.append({alvo, k->key(), k->modifiers(), k->text(), quint32(k->timestamp()), false});
        }
        return true;
    }
    if ((tipo == QEvent::InputMethod || (objeto->isWindowType() && tipo != QEvent::ShortcutOverride)) && retem(evento))
        return true;
    if (tipo == QEvent::InputMethod || objeto->isWindowType() || tipo == QEvent::ShortcutOverride)
        return encaminha(objeto, evento);
    return false;
}

QString TeclasEspera::separa()
{
    QList<Recolhida> recolhidas = std::exchange(m_recolhidas, {});
    // In the order typed (the window system's clock wraps around: differences, not values).
    if (!recolhidas.isEmpty()) {
        const quint32 base = recolhidas.constFirst().instante;
        std::stable_sort(recolhidas.begin(), recolhidas.end(), [base](const Recolhida& a, const Recolhida& b) {
            return qint32(a.instante - base) < qint32(b.instante - base);
        });
    }
    QList<Digitada> naoUsadas;
    // Typed before these, behind a code read as the wait began: as much for after the save.
    LeitorCodigos::atrasNaoUsadas(naoUsadas);
    QList<LeitorCodigos*> leitores;
    const int antes = LeitorCodigos::lidosRetidos();
    for (const Recolhida& r : recolhidas) {
        LeitorCodigos* leitor = r.alvo ? LeitorCodigos::de(r.alvo) : nullptr;
        if (r.metodoEntrada) {
            // A letter composed from a dead key is typing, never part of a code.
            for (LeitorCodigos* l : std::as_const(leitores))
                l->fimDaSeparacao(naoUsadas);
            naoUsadas.append({0, r.texto});
            continue;
        }
        if (!leitor) {
            naoUsadas.append({r.tecla, r.texto});
            continue;
        }
        if (!leitores.contains(leitor))
            leitores.append(leitor);
        QKeyEvent k(QEvent::KeyPress, r.tecla, r.modificadores, r.texto);
        k.setTimestamp(r.instante);
        leitor->separa(r.alvo, &k, naoUsadas);
    }
    for (LeitorCodigos* l : std::as_const(leitores))
        l->fimDaSeparacao(naoUsadas);
    const int codigos = LeitorCodigos::lidosRetidos() - antes;
    QStringList partes;
    if (codigos > 0)
        partes << (codigos == 1
                       ? QStringLiteral("O código lido durante a espera é tomado em seguida.")
                       : QStringLiteral("Os %1 códigos lidos durante a espera são tomados em seguida.").arg(codigos));
    const QString digitado = legivel(naoUsadas);
    if (!digitado.isEmpty())
        partes << QStringLiteral("O que foi digitado durante a espera não foi usado: %1.").arg(digitado);
    return partes.join(QLatin1Char('\n'));
}

QString TeclasEspera::legivel(const QList<Digitada>& teclas)
{
    // A dead key reached a control that composes nothing (a button pressed to save): as a keyboard composes
    // it, the accent goes onto the letter typed next ("~" then "a" is "ã").
    const auto marca = [](int tecla) -> QChar {
        switch (tecla) {
        case Qt::Key_Dead_Grave:
            return QChar(0x0300);
        case Qt::Key_Dead_Acute:
            return QChar(0x0301);
        case Qt::Key_Dead_Circumflex:
            return QChar(0x0302);
        case Qt::Key_Dead_Tilde:
            return QChar(0x0303);
        case Qt::Key_Dead_Diaeresis:
            return QChar(0x0308);
        case Qt::Key_Dead_Cedilla:
            return QChar(0x0327);
        default:
            return QChar();
        }
    };
    QChar acento;
    QStringList pecas{QString()};
    for (const Digitada& d : teclas) {
        if (const QChar m = marca(d.tecla); !m.isNull()) {
            acento = m;
            continue;
        }
        if (!acento.isNull() && !d.texto.isEmpty() && d.texto.at(0).isLetter()) {
            const QString composta = (d.texto.left(1) + acento).normalized(QString::NormalizationForm_C);
            acento = QChar();
            if (composta.size() == 1) {
                pecas.last() += composta + d.texto.mid(1);
                continue;
            }
        }
        acento = QChar();
        if (d.tecla == Qt::Key_Backspace) {
            if (!pecas.last().isEmpty())
                pecas.last().chop(1);
        } else if (d.tecla == Qt::Key_Tab || d.tecla == Qt::Key_Backtab || d.tecla == Qt::Key_Return ||
                   d.tecla == Qt::Key_Enter) {
            if (!pecas.last().isEmpty())
                pecas.append(QString());
        } else {
            for (const QChar c : d.texto)
                if (c.isPrint())
                    pecas.last() += c;
        }
    }
    QStringList ditas;
    for (const QString& p : std::as_const(pecas))
        if (!p.trimmed().isEmpty())
            ditas << QLatin1Char('"') + p + QLatin1Char('"');
    return ditas.join(QStringLiteral(", "));
}

void TeclasEspera::mostraNaJanela(const QString& texto)
{
    // No box told the refusal: the clerk reads on the window what was typed and not used, until the next key
    // or click.
    QWidget* janela = janelaDoTeclado(nullptr);
    if (!janela)
        return;
    auto* aviso = new QLabel(texto, janela);
    aviso->setObjectName(QStringLiteral("naoUsado"));
    aviso->setWordWrap(true);
    aviso->setAutoFillBackground(true);
    aviso->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,192); color: black; "
                                        "border: 2px solid rgb(192,0,0); padding: 6px; }"));
    aviso->setFixedWidth(qMax(200, qMin(janela->width() - 20, 460)));
    aviso->adjustSize();
    aviso->move((janela->width() - aviso->width()) / 2, 4);
    aviso->show();
    aviso->raise();
    struct Fecha : QObject
    {
        QPointer<QLabel> aviso;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if ((e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonPress) && aviso)
                aviso->deleteLater();
            return false;
        }
    };
    auto* fecha = new Fecha;
    fecha->aviso = aviso;
    fecha->setParent(aviso);
    qApp->installEventFilter(fecha);
}

} // namespace tavra
