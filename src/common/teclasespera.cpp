#include "teclasespera.h"

#include "banco.h"
#include "colagemcodigos.h"
#include "janelas.h"
#include "leitorcodigos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QInputDialog>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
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
// The store's wait tells itself every few ms (10 at most): none for this long, and it is over.
constexpr int EsperaRecenteMs = 100;
// No one reads a box and answers it faster: a key pressed sooner after the box was mapped was typed before the
// clerk could see it.
constexpr int LeituraMs = 200;
// A pause this long in what a person types, and twice as long as any gap of the word so far, is no pace of typing,
// however slow (a key every 400 ms is): the clerk stopped, and has had the box before his eyes.
constexpr qint32 PausaDeLeituraMs = 500;
// The event loop a box was shown from: where the work that opened it goes on once it is answered.
constexpr const char* NivelDaCaixa = "tavraNivelDaCaixa";
// Off by more than this, the keys' clock is another one.
constexpr qint32 RelogioMudouMs = 10000;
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

// A window that opens over the clerk's work and waits for an answer: a question, a refusal, the word that something
// was done, an input box, the printer dialog, a file dialog, a preview, any dialog the program runs modal. The clerk
// must see it before a key may act on it. A form opened modal from a menu (over the window it belongs to) is no box:
// the clerk opened it to type in it.
bool ehCaixa(const QObject* w)
{
    if (qobject_cast<const QMessageBox*>(w))
        return true;
    const auto* dialogo = qobject_cast<const QDialog*>(w);
    return dialogo && dialogo->isWindow() && dialogo->testAttribute(Qt::WA_ShowModal) &&
           Janelas::existente(dialogo->objectName()) != dialogo;
}

// A box the clerk types a value into (an input box, a file dialog's name, any box that opens on a field): what was
// typed into it is its value, so it takes the keys typed after the key that opened it whole or not at all.
bool ehEntrada(const QObject* w)
{
    const auto* caixa = qobject_cast<const QWidget*>(w);
    return caixa && (qobject_cast<const QInputDialog*>(w) || campoDeUmValor(caixa->focusWidget()));
}

bool ehTeclaEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

bool soMudaATecla(int tecla)
{
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_AltGr ||
           tecla == Qt::Key_Meta || tecla == Qt::Key_CapsLock || tecla == Qt::Key_NumLock;
}

// Until the window system has given `janela` the keyboard, or `limiteMs` passed: what is drawn and who has the
// keyboard is done meanwhile; the keys wait in the window system's queue.
void esperaTeclado(const QWidget* janela, int limiteMs)
{
    QElapsedTimer relogio;
    relogio.start();
    while (janela && janela->isVisible() && relogio.elapsed() < limiteMs &&
           QGuiApplication::focusWindow() != janela->windowHandle()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::usleep(500);
    }
}

// The X server's number for a name.
quint32 atomoX(xcb_connection_t* c, const QByteArray& nome)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, quint16(nome.size()), nome.constData()), nullptr);
    const quint32 atomo = r ? r->atom : 0;
    free(r);
    return atomo;
}

xcb_connection_t* conexaoX()
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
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

// What was typed and not used, told on `janela`.
QLabel* aviso(const QString& texto, QWidget* janela)
{
    auto* aviso = new QLabel(texto, janela);
    aviso->setObjectName(QStringLiteral("naoUsado"));
    aviso->setWordWrap(true);
    aviso->setAutoFillBackground(true);
    aviso->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,192); color: black; "
                                        "border: 2px solid rgb(192,0,0); padding: 6px; }"));
    return aviso;
}

} // namespace

TeclasEspera* TeclasEspera::unica()
{
    static TeclasEspera* t = nullptr;
    if (!t && qApp) {
        t = new TeclasEspera;
        t->setParent(qApp);
        // On X the server's own clock and round trips; elsewhere (a Wayland desktop) the clock of the keys Qt
        // hands over. A platform with no keyboard of its own (offscreen, minimal) has no clerk typing on it.
        const QString plataforma = QGuiApplication::platformName();
        if (ehX())
            t->m_modo = Modo::Servidor;
        else if (plataforma != QLatin1String("offscreen") && plataforma != QLatin1String("minimal"))
            t->m_modo = Modo::Relogio;
        t->m_relogio.start();
        if (xcb_connection_t* c = ehX() ? conexaoX() : nullptr) {
            qApp->installNativeEventFilter(t);
            t->m_atomoProtocolos = atomoX(c, "WM_PROTOCOLS");
            t->m_atomoFecha = atomoX(c, "WM_DELETE_WINDOW");
        }
    }
    return t;
}

void TeclasEspera::julgaPeloRelogio()
{
    if (TeclasEspera* t = unica(); t && !ehX())
        t->m_modo = Modo::Relogio;
}

bool TeclasEspera::julga() const
{
    return m_modo != Modo::Nenhum && !Banco::seguraEscrita();
}

void TeclasEspera::aprendeRelogio(quint64 instante)
{
    // A key is stamped as it is pressed and reaches the program a little later: the smallest lag seen is the
    // closest to the truth. A clock that went back by far (a desktop session started again) is learnt anew.
    const quint32 amostra = quint32(instante) - quint32(m_relogio.elapsed());
    if (!m_desvioConhecido || qint32(amostra - m_desvio) > 0 || qint32(m_desvio - amostra) > RelogioMudouMs)
        m_desvio = amostra;
    m_desvioConhecido = true;
}

quint32 TeclasEspera::agora() const
{
    return quint32(m_relogio.elapsed()) + m_desvio;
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
    if (TeclasEspera* t = unica()) {
        t->comeca();
        t->m_esperou = true;
        t->m_ultimaEspera.start();
    }
}

void TeclasEspera::esperaRecusada()
{
    esperaComecou();
    if (TeclasEspera* t = unica())
        t->m_recusada = true;
}

void TeclasEspera::comeca(int nivel)
{
    if (m_modo == Modo::Nenhum || m_recolhendo)
        return;
    // Ahead of every code reader (not from within its own filter, which is where it is already).
    if (!m_filtrando)
        instala();
    m_recolhendo = true;
    m_recusada = false;
    m_esperou = false;
    m_depoisDaResposta = false;
    m_botoesDoClique = QGuiApplication::mouseButtons();
    m_nivel = nivel >= 0 ? nivel : QThread::currentThread()->loopLevel();
    // Should no box follow, the outcome is on screen once the program is back at its events.
    QTimer::singleShot(0, this, [this] { fimSemCaixa(); });
}

void TeclasEspera::fimSemCaixa()
{
    if (!m_recolhendo)
        return;
    // Still inside the work: a wait for the store going on (the notice painted meanwhile may run the program's
    // events), a write, a box up (it ends the taking itself once it has the keyboard), a printer being waited for,
    // or a round trip of this class.
    const bool esperando = m_ultimaEspera.isValid() && m_ultimaEspera.elapsed() < EsperaRecenteMs;
    if (esperando || m_devolvendo || Banco::seguraEscrita() || m_sincronizando ||
        QThread::currentThread()->loopLevel() > m_nivel) {
        QTimer::singleShot(10, this, [this] { fimSemCaixa(); });
        return;
    }
    const QString texto = termina(nullptr);
    tiraDoBotao();
    if (!texto.isEmpty())
        mostraNaJanela(texto);
}

QString TeclasEspera::termina(QWidget* caixa, bool jaRecebidas)
{
    if (!m_recolhendo)
        return {};
    // Codes read among the keys are kept until the work around them returned (and a box is answered).
    LeitorCodigos::retem(true);
    // A scan going on as the outcome comes on screen is taken whole: while its keys keep coming within a
    // scanner's longest delay of each other (by the server's clock), up to its Enter.
    if (!jaRecebidas) {
        sincroniza();
        for (int i = 0; i < 50 && corridaAberta(m_instanteMarca); ++i) {
            QThread::msleep(10);
            sincroniza();
        }
    }
    m_recolhendo = false;
    m_respondida = nullptr;
    QString texto = separa(caixa);
    m_recusada = false;
    m_esperou = false;
    m_depoisDaResposta = false;
    LeitorCodigos::retem(false);
    if (!texto.isEmpty() && caixa)
        nomeiaNaCaixa(caixa, texto);
    return texto;
}

void TeclasEspera::nomeiaNaCaixa(QWidget* caixa, const QString& texto)
{
    if (auto* mensagem = qobject_cast<QMessageBox*>(caixa))
        mensagem->setText(mensagem->text() + QLatin1Char('\n') + texto);
    else if (auto* entrada = qobject_cast<QInputDialog*>(caixa))
        entrada->setLabelText(entrada->labelText() + QLatin1Char('\n') + texto);
    else if (!qobject_cast<QGridLayout*>(caixa->layout()) && !qobject_cast<QBoxLayout*>(caixa->layout()))
        mostraNaJanela(texto);
    else {
        // Any other box tells it below its own controls, covering none, until it is answered: the clerk typing
        // the word again is still told what became of the first.
        QLabel* dito = aviso(texto, caixa);
        if (auto* grade = qobject_cast<QGridLayout*>(caixa->layout()))
            grade->addWidget(dito, grade->rowCount(), 0, 1, -1);
        else
            static_cast<QBoxLayout*>(caixa->layout())->addWidget(dito);
        dito->show();
    }
}

bool TeclasEspera::corridaAberta(quint32 instante) const
{
    // One letter is typing: only a run as long as the shortest label, coming at a scanner's pace (the reader's own
    // bound: several keys within a scanner's rhythm, or every key within a wireless scanner's), the last key within
    // a scanner's longest delay, is a scan that may still be coming; or the start of one, shorter, with a gap of a
    // wireless scanner's pace in it and none longer than a scanner's longest delay (a label's key held back on its
    // way right behind an answer). A person typing fast (a key every 50 ms) is no scan still coming: the Enter typed
    // after a box's mark answers it.
    const qsizetype n = qMin<qsizetype>(m_recolhidas.size(), LeitorCodigos::TamanhoMinimo);
    if (n < 2)
        return false;
    quint32 depois = instante;
    int noRitmo = 0;
    bool semFio = true;
    bool semFioUma = false;
    for (qsizetype i = m_recolhidas.size() - 1; i >= m_recolhidas.size() - n; --i) {
        const Recolhida& r = m_recolhidas.at(i);
        const bool imprimivel = !r.metodoEntrada && !r.texto.isEmpty() && r.texto.at(0).isPrint();
        const auto intervalo = qint32(depois - r.instante);
        if (!imprimivel || intervalo > LeitorCodigos::AtrasoMaximoMs)
            return false;
        // The gap to the moment asked about is no gap of the run: the run may end there (a key may have been
        // stamped at that very moment).
        if (i != m_recolhidas.size() - 1) {
            noRitmo += intervalo <= LeitorCodigos::RitmoLeitorMs ? 1 : 0;
            semFio = semFio && intervalo <= LeitorCodigos::IntervaloMaximoMs;
            semFioUma = semFioUma || intervalo <= LeitorCodigos::IntervaloMaximoMs;
        }
        depois = r.instante;
    }
    if (n < LeitorCodigos::TamanhoMinimo)
        return semFioUma;
    return semFio || noRitmo + 1 >= LeitorCodigos::TeclasNoRitmo;
}

bool TeclasEspera::digitacaoSegue(const QWidget* caixa, quint32 instante) const
{
    // A box the clerk types a value into whose first keys were typed before he could see it: the word they began is
    // taken whole, at whatever pace it is typed, up to the key that ends it (Enter, Tab, Esc, taken with it) or a
    // pause of someone who stopped to read. Left there, the rest of the word would be stored without its first
    // letters. A Shift or Ctrl alone begins no word.
    if (!ehEntrada(caixa))
        return false;
    const Recolhida* ultima = nullptr;
    qint32 maiorIntervalo = 0;
    for (const Recolhida& r : m_recolhidas) {
        if (!r.metodoEntrada && soMudaATecla(r.tecla))
            continue;
        if (ultima)
            maiorIntervalo = qMax(maiorIntervalo, qint32(r.instante - ultima->instante));
        ultima = &r;
    }
    if (!ultima || ehTeclaEnter(ultima->tecla) || ultima->tecla == Qt::Key_Tab || ultima->tecla == Qt::Key_Backtab ||
        ultima->tecla == Qt::Key_Escape)
        return false;
    return qint32(instante - ultima->instante) < qMax(PausaDeLeituraMs, 2 * maiorIntervalo);
}

bool TeclasEspera::lida(const QWidget* caixa, quint32 instante) const
{
    if (!ehCaixa(caixa))
        return true;
    return caixa == m_caixaVista && !m_marcaDaCaixa && qint32(instante - m_vistaEm) >= 0;
}

void TeclasEspera::marcaCaixa(QWidget* caixa)
{
    // The box is mapped: a mark through the server, right behind the map, stamps the moment the clerk could first
    // see it with the clock the keys are stamped with.
    m_caixaVista = caixa;
    m_marcaDaCaixa = enviaMarca();
    if (m_marcaDaCaixa)
        return;
    // No server to stamp it: the moment it was shown, on the keys' clock.
    m_vistaEm = (m_modo == Modo::Servidor ? m_instanteNativo : agora()) + LeituraMs;
    QTimer::singleShot(LeituraMs, this, [this] { caixaLida(); });
}

void TeclasEspera::caixaLida()
{
    // Time enough since the box was mapped for the clerk to have read it, and no key has answered it yet: the
    // keys typed before are judged and named in it, once it has the keyboard (until then the keys the window system
    // still sends the window beneath are taken).
    QWidget* caixa = m_caixaVista;
    if (!m_recolhendo || !caixa || !caixa->isVisible() || caixa != QApplication::activeModalWidget())
        return;
    if (caixa->isActiveWindow() && !m_sincronizando) {
        sincroniza();
        if (!m_recolhendo || !caixa)
            return;
        if (qint32(m_instanteMarca - m_vistaEm) >= 0 && !digitacaoSegue(caixa, m_instanteMarca)) {
            termina(caixa);
            return;
        }
    }
    QTimer::singleShot(10, this, [this] { caixaLida(); });
}

QString TeclasEspera::antesDeCaixa(bool semCaixaNaTela)
{
    TeclasEspera* t = unica();
    if (!t || !t->julga())
        return {};
    t->comeca();
    // A box answered without coming on screen (the tests' answerer): what was typed up to now is its.
    return semCaixaNaTela ? t->termina(nullptr) : QString();
}

void TeclasEspera::respondeu(QWidget* caixa)
{
    // The keyboard goes back to the window the box was asked over, where the clerk was, whatever was raised or
    // activated while it was up (the menu beneath a window whose closing it asks about).
    QWidget* sobre = caixa && caixa->parentWidget() ? caixa->parentWidget()->window() : nullptr;
    QWidget* volta = sobre && sobre->isVisible() ? sobre : janelaDoTeclado(caixa);
    // The work goes on in the loop that showed the box, and the keys typed behind the answer, which Qt still hands
    // to the box as it closes, are that work's until its outcome shows, whatever the answer: Não and Esc may let work
    // go on as Sim does (a settlement without the cash entry).
    // A notice (OK alone) asks nothing: the clerk's keys behind it act where the keyboard goes back (the field a
    // refused save returns to).
    const auto* aviso = qobject_cast<const QMessageBox*>(caixa);
    if (!aviso || aviso->buttons().size() > 1) {
        const QVariant nivel = caixa ? caixa->property(NivelDaCaixa) : QVariant();
        comeca(nivel.isValid() ? nivel.toInt() : qMax(0, QThread::currentThread()->loopLevel() - 1));
        m_depoisDaResposta = true;
    }
    // The window the question was asked over gets the keyboard back: not the outcome, even when it is modal.
    m_respondida = volta;
    // The box is about to go: the window system is told at once that the keyboard is the window's beneath, by this
    // request, ahead of the box's own going. Left to the window manager, the keyboard is nobody's for a moment once
    // the box is gone, and a key typed right then (a scanner's, a few milliseconds behind the answer) is lost before
    // it ever reaches the program.
    if (xcb_connection_t* c = conexaoX(); c && volta && volta != caixa && ehX()) {
        if (QWindow* janela = volta->windowHandle(); janela && janela->isVisible()) {
            xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, xcb_window_t(janela->winId()), XCB_CURRENT_TIME);
            xcb_flush(c);
        }
    }
}

void TeclasEspera::depoisDeCaixa(QWidget* janela)
{
    TeclasEspera* t = unica();
    if (!t || !ehX())
        return;
    QWidget* topo = janela ? janela->window() : nullptr;
    // The work that opened the box goes on once the window is back: not its end yet.
    const QScopedValueRollback<bool> devolvendo(t->m_devolvendo, true);
    // The window system was given the keyboard to the window as the box was answered (respondeu); Qt knows it
    // once the window system says so. The keys typed meanwhile reach the window when the work that opened the box
    // has returned, or are taken should it wait or open another box.
    esperaTeclado(topo, LimiteFocoMs);
    t->tiraDoBotao();
}

void TeclasEspera::tiraDoBotao()
{
    // Work started by a click on a button leaves the keyboard in the field the clerk was in (where a refused save
    // is typed again, and the entry goes on), never on the button, where a blank typed next would press it again.
    QWidget* foco = QApplication::focusWidget();
    QWidget* campo = m_campoAntesDoClique;
    if (!foco || foco != m_botaoClicado || !campo || campo == foco || campo->window() != foco->window() ||
        !campo->isVisible() || !campo->isEnabled())
        return;
    m_botaoClicado = nullptr;
    campo->setFocus(Qt::OtherFocusReason);
}

quint32 TeclasEspera::enviaMarca()
{
    xcb_connection_t* c = conexaoX();
    if (!c)
        return 0;
    if (!m_marco) {
        m_marco = new QWindow;
        m_marco->create();
        m_atomo = atomoX(c, "_TAVRA_SINCRONIA");
    }
    if (!m_atomo)
        return 0;
    // A mark through the server: a property of a window of our own changed, whose notice comes back behind every
    // key typed before it, stamped with the server's clock. The notices come back in the order the marks went.
    const quint32 valor = ++m_enviada;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(m_marco->winId()), m_atomo, XCB_ATOM_CARDINAL, 32, 1,
                        &valor);
    xcb_flush(c);
    return valor;
}

void TeclasEspera::sincroniza()
{
    if (!enviaMarca()) {
        // No round trip to be had: what the window system has handed over by now, up to this moment.
        if (m_modo == Modo::Relogio) {
            const QScopedValueRollback<bool> sincronizando(m_sincronizando, true);
            QCoreApplication::processEvents();
            m_instanteMarca = agora();
        }
        return;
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
    m_sincronizando = sincronizando;
}

QWidget* TeclasEspera::janelaDoTrabalho()
{
    // A window asking whether it may close (its Close seen, the window beneath already given the keyboard): the
    // question is about its work, asked over it, and answered back to it.
    if (TeclasEspera* t = unica(); t && t->m_fechando && t->m_fechando->isVisible())
        return t->m_fechando;
    return QApplication::activeWindow();
}

void TeclasEspera::fechando(QWidget* janela)
{
    m_fechando = janela;
    // A modal window closing (a window opened over another, as the order window over the stock window closed
    // by F6) is itself the active modal one: only another box over it stops the hand-over here. Not so a box
    // answered (Mensagem gives the keyboard back itself), nor a window the program closes after a save that
    // waited: the keys typed meanwhile are seen to once it is gone (fechada), in the window beneath.
    QWidget* modal = QApplication::activeModalWidget();
    const bool soEla = modal == janela && !janela->inherits("QMessageBox");
    if (!ehX() || m_recolhendo || !janela->windowHandle() || QGuiApplication::focusWindow() != janela->windowHandle() ||
        (modal && !soEla))
        return;
    QWidget* destino = janelaDoTeclado(janela);
    if (!destino)
        return;
    // The window beneath has the keyboard before this one leaves the screen: a window system whose focus falls
    // to nothing in between drops the keys typed then. Keys typed meanwhile wait, still addressed to this one.
    destino->activateWindow();
    esperaTeclado(destino, LimiteFocoMs / 2);
    // Should the window refuse to close (a question answered so), it gets the keyboard back; a box still up over it
    // gives it back itself as it is answered.
    QTimer::singleShot(0, janela, [janela] {
        if (janela->isVisible() && !QApplication::activeModalWidget())
            janela->activateWindow();
    });
}

void TeclasEspera::fechada(QWidget* janela)
{
    if (!ehX() || !janela->windowHandle())
        return;
    if (m_recolhendo) {
        // Keys typed behind the work that closed the window, still addressed to it: taken while it is there to
        // take them.
        sincroniza();
        return;
    }
    QWidget* destino = janelaDoTeclado(janela);
    if (!destino || QApplication::activeModalWidget())
        return;
    // Keys typed right behind the key that closed the window: until the window beneath has the keyboard the
    // window system still sends them to the closed one, which must be there to be named as where they went.
    LeitorCodigos::retem(true);
    destino->activateWindow();
    esperaTeclado(destino, LimiteFocoMs);
    sincroniza();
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
    // The window manager asks a window to close (Alt+F4, its title bar's button) stamped with the time of the
    // clerk's gesture; Qt turns it into a close of the window a moment later.
    if ((evento->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(evento);
        if (m->format == 32 && m_atomoFecha && m->type == m_atomoProtocolos && m->data.data32[0] == m_atomoFecha) {
            m_janelaFechada = m->window;
            m_instanteFecho = m->data.data32[1];
            // Asked of a window beneath a box, which acts on nothing: the clerk had not seen the box yet, and it is
            // named with the keys typed before it could be read.
            const QWidget* modal = QApplication::activeModalWidget();
            if (m_recolhendo && modal &&
                (!modal->windowHandle() || quint32(modal->windowHandle()->winId()) != m->window))
                m_recolhidas.append(
                    {nullptr, Qt::Key_Close, {}, {}, m_instanteFecho ? m_instanteFecho : m_instanteMarca, false});
        }
        return false;
    }
    if ((evento->response_type & 0x7f) != XCB_PROPERTY_NOTIFY || !m_marco)
        return false;
    const auto* notifica = reinterpret_cast<const xcb_property_notify_event_t*>(evento);
    if (notifica->window != xcb_window_t(m_marco->winId()) || !m_atomo || notifica->atom != m_atomo)
        return false;
    ++m_vista;
    m_instanteMarca = notifica->time;
    if (m_marcaDaCaixa && m_vista == m_marcaDaCaixa) {
        // The mark sent as the box was mapped: the clerk could see it from then on.
        m_marcaDaCaixa = 0;
        m_vistaEm = notifica->time + LeituraMs;
        QTimer::singleShot(LeituraMs, this, [this] { caixaLida(); });
    }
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
    // A box up keeps its keys: no window beneath it takes one, whichever was activated last.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && destino != modal)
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
    case QEvent::MouseButtonRelease:
        if (objeto->isWindowType() && fimDoClique(evento))
            return false;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Close:
        return true; // the box is modal: nothing of the window beneath acts
    default:
        return false;
    }
}

bool TeclasEspera::fimDoClique(const QEvent* evento)
{
    // The release of the click whose press started the work (a field left for a button saves as it is left)
    // ends that click: the button acts once the field is saved, as the clerk asked. Not after a refusal.
    const Qt::MouseButton botao = static_cast<const QMouseEvent*>(evento)->button();
    if (!(m_botoesDoClique & botao))
        return false;
    m_botoesDoClique &= ~botao;
    return !m_recusada;
}

bool TeclasEspera::eventFilter(QObject* objeto, QEvent* evento)
{
    const QScopedValueRollback<bool> filtrando(m_filtrando, true);
    const QEvent::Type tipo = evento->type();
    // Keys and clicks alike are stamped on the window system's clock: a box opened by a click is timed as well.
    if (m_modo == Modo::Relogio && evento->spontaneous() && objeto->isWindowType() &&
        (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease || tipo == QEvent::MouseButtonPress ||
         tipo == QEvent::MouseButtonRelease))
        aprendeRelogio(static_cast<QInputEvent*>(evento)->timestamp());
    if ((m_caixaAbrindo || m_sobCaixa) && duranteAbertura(objeto, evento))
        return true;
    if (fechoCedo(objeto, evento))
        return true;
    vigiaCaixa(objeto, evento);
    if (letraDaCaixa(objeto, evento))
        return true;
    if (tipo == QEvent::Show || tipo == QEvent::WindowActivate || tipo == QEvent::Close || tipo == QEvent::Hide) {
        vigiaJanela(objeto, evento);
        return false;
    }
    if (tipo == QEvent::FocusOut && objeto->isWidgetType() &&
        static_cast<QFocusEvent*>(evento)->reason() == Qt::MenuBarFocusReason)
        m_campoAntesDaBarra = static_cast<QWidget*>(objeto);
    if (m_recolhendo && recolhe(objeto, evento))
        return true;
    if (tipo == QEvent::MouseButtonPress && evento->spontaneous()) {
        // The press reaches the window before the control under it takes the keyboard.
        if (objeto->isWindowType()) {
            m_campoAntesDoClique = QApplication::focusWidget();
            m_botaoClicado = nullptr;
        } else if (qobject_cast<QPushButton*>(objeto)) {
            m_botaoClicado = static_cast<QWidget*>(objeto);
        }
        return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride &&
        tipo != QEvent::InputMethod)
        return false;
    if (tipo == QEvent::InputMethod || objeto->isWindowType() || tipo == QEvent::ShortcutOverride)
        return encaminha(objeto, evento);
    return false;
}

void TeclasEspera::vigiaCaixa(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::Show && objeto->isWidgetType()) {
        auto* w = static_cast<QWidget*>(objeto);
        if (w->isWindow() && (w->isModal() || w->testAttribute(Qt::WA_ShowModal)) && ehJanelaComum(w)) {
            abrindo(w);
            // A box the program opens by itself (the printer dialog, a file dialog): what is typed from now on is
            // judged by its clock as a message box's is.
            // A message box is answered as its button is pressed, before it closes: Qt hands the keys typed next
            // (a scan a few ms behind the answer) to the box's loop as it ends, and the window system's keyboard must
            // be the window's beneath by then. Any other box, as it goes (vigiaJanela).
            if (auto* m = qobject_cast<QMessageBox*>(w); m && !m->property(NivelDaCaixa).isValid())
                connect(m, &QMessageBox::buttonClicked, this, [this, m] {
                    if (julga())
                        respondeu(m);
                });
            w->setProperty(NivelDaCaixa, QThread::currentThread()->loopLevel());
            if (ehCaixa(w) && julga())
                comeca();
        }
    }
    if ((tipo == QEvent::Expose || tipo == QEvent::WindowActivate) && m_modo != Modo::Nenhum) {
        // A box mapped: from when the clerk could see it.
        QWidget* caixa = widgetDaJanela(objeto);
        if (caixa && ehCaixa(caixa) && caixa->isVisible() && caixa != m_caixaVista)
            marcaCaixa(caixa);
    }
    if (tipo == QEvent::WindowActivate && m_recolhendo && objeto->isWidgetType() &&
        static_cast<QWidget*>(objeto) == QApplication::activeModalWidget() && !ehCaixa(objeto) && !m_sincronizando &&
        objeto != m_respondida) {
        // A window the work opened has the keyboard: the outcome is on screen, and the keys typed up to now are
        // judged at once (a box judges them by its own clock: caixaLida, or a key typed once it could be read).
        QPointer<QWidget> janela = static_cast<QWidget*>(objeto);
        QMetaObject::invokeMethod(
            this,
            [this, janela] {
                if (janela && janela->isVisible())
                    termina(janela);
            },
            Qt::QueuedConnection);
    }
    // A key the window system addressed to the box, pressed once the clerk could see it, answers it, unless it goes
    // on with a scan that was coming as the box opened, or with the typing an input box had before it could be read.
    // Every key typed before it has been received (the window system hands keys over in the order of its clock): they
    // are judged now, with no round trip (which would let the keys typed behind this one act before it). A key pressed
    // sooner is taken with those before it. The taking ends only here or in caixaLida, both after the box's clock: no
    // key pressed before it could be read is left to reach it.
    if (tipo == QEvent::KeyPress && m_recolhendo && m_caixaVista && objeto->isWindowType() &&
        widgetDaJanela(objeto) == m_caixaVista && m_caixaVista == QApplication::activeModalWidget()) {
        const auto instante = quint32(static_cast<QKeyEvent*>(evento)->timestamp());
        if (lida(m_caixaVista, instante) && !corridaAberta(instante) && !digitacaoSegue(m_caixaVista, instante))
            termina(m_caixaVista, true);
    }
}

std::optional<quint32> TeclasEspera::instanteDoFecho(const QWidget* janela)
{
    const quint32 carimbo = std::exchange(m_instanteFecho, 0);
    const quint32 pedida = std::exchange(m_janelaFechada, 0);
    if (m_modo == Modo::Relogio)
        return agora();
    if (carimbo && janela && janela->windowHandle() && pedida == quint32(janela->windowHandle()->winId()))
        return carimbo;
    return std::nullopt;
}

bool TeclasEspera::fechoCedo(QObject* objeto, QEvent* evento)
{
    // Only the window system's request (the program's own closing of a box is its answer).
    if (evento->type() != QEvent::Close || !evento->spontaneous() || !objeto->isWidgetType() || !ehCaixa(objeto) ||
        !julga())
        return false;
    auto* caixa = static_cast<QWidget*>(objeto);
    // Not stamped by the window manager: read once its keys are no longer taken.
    const std::optional<quint32> instante = instanteDoFecho(caixa);
    if (instante ? lida(caixa, *instante) : !m_recolhendo) {
        // Read: the close answers as Esc does (Cancelar where the box has it, else the side that spends and loses
        // nothing); what was typed before it is judged first.
        if (m_recolhendo)
            termina(caixa, true);
        return false;
    }
    if (m_recolhendo)
        m_recolhidas.append({nullptr, Qt::Key_Close, {}, {}, instante.value_or(m_instanteMarca), false});
    evento->ignore();
    return true;
}

bool TeclasEspera::letraDaCaixa(QObject* objeto, QEvent* evento)
{
    // A button's letter (&Sim, &Não) pressed once the box could be read answers at once, as Enter does: left to
    // Qt, the button would be clicked a tenth of a second later, and a key typed meanwhile behind the answer would
    // reach the box, still up, and be lost.
    const QEvent::Type tipo = evento->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) || m_recolhendo || !evento->spontaneous())
        return false;
    QWidget* w = widgetDaJanela(objeto);
    auto* caixa = qobject_cast<QMessageBox*>(w ? w->window() : nullptr);
    const auto* k = static_cast<QKeyEvent*>(evento);
    if (!caixa || !caixa->isVisible() || (k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    for (QAbstractButton* botao : caixa->buttons()) {
        const QKeySequence letra = QKeySequence::mnemonic(botao->text());
        if (letra.isEmpty() || letra[0].key() != k->key() || !botao->isVisible() || !botao->isEnabled())
            continue;
        evento->accept();
        if (tipo == QEvent::KeyPress && objeto->isWindowType())
            botao->click();
        return true;
    }
    return false;
}

void TeclasEspera::vigiaJanela(QObject* objeto, QEvent* evento)
{
    if (!objeto->isWidgetType())
        return;
    auto* janela = static_cast<QWidget*>(objeto);
    switch (evento->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (ehJanelaComum(janela))
            anota(janela);
        break;
    case QEvent::Close:
        if (ehJanelaComum(janela)) {
            fechando(janela);
            // Once the window has had its say: one that refused to close (a question answered so) is not closing.
            QTimer::singleShot(0, janela, [this, janela] {
                if (m_fechando == janela && janela->isVisible())
                    m_fechando = nullptr;
            });
        }
        break;
    case QEvent::Hide:
        // A box answered, going: the keyboard back where the clerk was, the keys behind the answer seen to.
        if (ehCaixa(janela) && !evento->spontaneous() && julga())
            respondeu(janela);
        if (janela->isWindow()) {
            m_janelas.removeAll(janela);
            if (m_fechando == janela && !evento->spontaneous())
                fechada(janela);
            m_fechando = nullptr;
        }
        break;
    default:
        break;
    }
}

bool TeclasEspera::recolhe(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    // Keys typed behind the work being waited on: taken here, before Qt hands them to any control or shortcut.
    // Each key reaches the window first, then its control: it is taken once, at the window.
    if (tipo == QEvent::InputMethod) {
        const auto* im = static_cast<QInputMethodEvent*>(evento);
        if (!im->commitString().isEmpty())
            m_recolhidas.append({campoDoTeclado(widgetDaJanela(objeto)),
                                 0,
                                 {},
                                 im->commitString(),
                                 m_modo == Modo::Servidor ? m_instanteNativo : agora(),
                                 true});
        return true;
    }
    if (!evento->spontaneous())
        return false;
    switch (tipo) {
    case QEvent::KeyPress:
        if (objeto->isWindowType()) {
            const auto* k = static_cast<QKeyEvent*>(evento);
            QWidget* janela = widgetDaJanela(objeto);
            // Addressed to a box already answered and closed: the key is the window's that has the keyboard now.
            if (janela && !janela->isVisible())
                if (QWidget* agora = janelaDoTeclado(janela))
                    janela = agora;
            // Addressed to a box before the clerk could read it: typed for the window beneath.
            QWidget* alvo = ehCaixa(janela)
                                ? campoSobACaixa(janela)
                                : campoDoTeclado(janela && janela->focusWidget() ? janela->focusWidget() : janela);
            m_recolhidas.append({alvo, k->key(), k->modifiers(), k->text(), quint32(k->timestamp()), false});
        }
        break;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        break;
    case QEvent::MouseButtonRelease:
        if (objeto->isWindowType() && fimDoClique(evento))
            return false;
        [[fallthrough]];
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu: // the Menu key's, taken with it
        // Nor does a click act before the outcome is on screen (a second save, a delete under the wait).
        if (!objeto->isWindowType())
            return false;
        break;
    default:
        return false;
    }
    evento->accept();
    return true;
}

QWidget* TeclasEspera::campoSobACaixa(const QWidget* caixa) const
{
    QWidget* janela = janelaDoTeclado(caixa);
    if (!janela || janela == caixa)
        return nullptr;
    return campoDoTeclado(janela->focusWidget() ? janela->focusWidget() : janela);
}

QWidget* TeclasEspera::campoDoTeclado(QWidget* alvo) const
{
    if (qobject_cast<QMenuBar*>(alvo) && m_campoAntesDaBarra && m_campoAntesDaBarra->window() == alvo->window())
        return m_campoAntesDaBarra;
    if (alvo && alvo == m_botaoClicado && m_campoAntesDoClique && m_campoAntesDoClique->window() == alvo->window())
        return m_campoAntesDoClique;
    return alvo;
}

QString TeclasEspera::separa(const QWidget* caixa)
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
    int senha = 0;
    for (const Recolhida& r : recolhidas) {
        if (const auto* linha = qobject_cast<const QLineEdit*>(r.alvo.data());
            linha && linha->echoMode() != QLineEdit::Normal) {
            // A password is never shown: its keys are counted.
            if (!r.texto.isEmpty() && r.texto.at(0).isPrint())
                ++senha;
            continue;
        }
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
    // Typed while the save waited, behind an answer, or, with no wait, before the clerk could read the box.
    const bool mensagem = !caixa || qobject_cast<const QMessageBox*>(caixa) || qobject_cast<const QInputDialog*>(caixa);
    const QString quando = m_esperou            ? QStringLiteral("durante a espera")
                           : m_depoisDaResposta ? QStringLiteral("depois da resposta")
                           : mensagem           ? QStringLiteral("antes da mensagem")
                                                : QStringLiteral("antes da janela");
    QStringList partes;
    if (codigos > 0)
        partes << (codigos == 1
                       ? QStringLiteral("O código lido %1 é tomado em seguida.").arg(quando)
                       : QStringLiteral("Os %1 códigos lidos %2 são tomados em seguida.").arg(codigos).arg(quando));
    QString digitado = legivel(naoUsadas);
    if (senha > 0) {
        const QString teclas = senha == 1 ? QStringLiteral("1 tecla num campo de senha")
                                          : QStringLiteral("%1 teclas num campo de senha").arg(senha);
        digitado = digitado.isEmpty() ? teclas : digitado + QStringLiteral(" e ") + teclas;
    }
    if (!digitado.isEmpty())
        partes << QStringLiteral("O que foi digitado %1 não foi usado: %2.").arg(quando, digitado);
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
    // Letters are told as typed, in quotes, a piece for each run between Enter, Tab and Esc; a key that would
    // have acted on its own (an Enter with nothing typed before it, Esc, a blank alone) is told by its name.
    QChar acento;
    QString peca;
    QStringList ditas;
    const auto fecha = [&ditas, &peca] {
        if (!peca.trimmed().isEmpty())
            ditas << QLatin1Char('"') + peca + QLatin1Char('"');
        else if (!peca.isEmpty())
            ditas << QStringLiteral("Espaço");
        peca.clear();
    };
    for (const Digitada& d : teclas) {
        if (const QChar m = marca(d.tecla); !m.isNull()) {
            acento = m;
            continue;
        }
        if (!acento.isNull() && !d.texto.isEmpty() && d.texto.at(0).isLetter()) {
            const QString composta = (d.texto.left(1) + acento).normalized(QString::NormalizationForm_C);
            acento = QChar();
            if (composta.size() == 1) {
                peca += composta + d.texto.mid(1);
                continue;
            }
        }
        acento = QChar();
        if (d.tecla == Qt::Key_Backspace) {
            peca.chop(1);
        } else if (d.tecla == Qt::Key_Escape || d.tecla == Qt::Key_Menu || d.tecla == Qt::Key_Close) {
            fecha();
            ditas << (d.tecla == Qt::Key_Escape ? QStringLiteral("Esc")
                      : d.tecla == Qt::Key_Menu ? QStringLiteral("Menu")
                                                : QStringLiteral("Fechar"));
        } else if (d.tecla == Qt::Key_Tab || d.tecla == Qt::Key_Backtab || ehTeclaEnter(d.tecla)) {
            if (peca.isEmpty() && ehTeclaEnter(d.tecla))
                ditas << QStringLiteral("Enter");
            fecha();
        } else {
            for (const QChar c : d.texto)
                if (c.isPrint())
                    peca += c;
        }
    }
    fecha();
    return ditas.join(QStringLiteral(", "));
}

void TeclasEspera::mostraNaJanela(const QString& texto)
{
    // No box told the refusal: the clerk reads on the window what was typed and not used, until the next key
    // or click.
    QWidget* janela = janelaDoTeclado(nullptr);
    if (!janela)
        return;
    QLabel* aviso = tavra::aviso(texto, janela);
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
            // The clerk's own next key or click: not Shift, Ctrl or Alt alone on the way to a letter, nor a key the
            // program hands on itself (a code reader giving its held keys to their field).
            if (!aviso || !e->spontaneous())
                return false;
            if (e->type() == QEvent::MouseButtonPress ||
                (e->type() == QEvent::KeyPress && !soMudaATecla(static_cast<QKeyEvent*>(e)->key())))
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
