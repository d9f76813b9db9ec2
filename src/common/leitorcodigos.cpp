#include "leitorcodigos.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace tavra {

namespace {

QHash<const QWidget*, LeitorCodigos*>& leitores()
{
    static QHash<const QWidget*, LeitorCodigos*> h;
    return h;
}

// Keys a reader sends on to their control itself: no reader looks at them again (nor at the same event
// handed on by the control to another, as a drop-down hands its keys to its text).
QList<const QEvent*>& reenviadas()
{
    static QList<const QEvent*> l;
    return l;
}

// The plain window the clerk worked in last: a box opened without a parent belongs to it.
QPointer<QWidget>& ultimaJanelaAtiva()
{
    static QPointer<QWidget> j;
    return j;
}

bool ehSobreposta(const QWidget* janela)
{
    return janela->isModal() || janela->windowType() == Qt::Popup || janela->windowType() == Qt::Dialog ||
           janela->windowType() == Qt::Sheet || janela->windowType() == Qt::ToolTip;
}

bool ehEnter(int tecla)
{
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

bool podeSerDeCodigo(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (k->isAutoRepeat() || k->text().size() != 1)
        return false;
    const QChar c = k->text().at(0);
    return c.isPrint() && !c.isSpace();
}

} // namespace

LeitorCodigos::LeitorCodigos(QWidget* janela, AoLer aoLer)
    : QObject(janela), m_janela(janela), m_aoLer(std::move(aoLer))
{
    leitores().insert(janela, this);
    m_espera.setSingleShot(true);
    m_espera.setTimerType(Qt::PreciseTimer);
    m_espera.setInterval(EsperaMs);
    connect(&m_espera, &QTimer::timeout, this, &LeitorCodigos::soltaRetidas);
    qApp->installEventFilter(this);
}

LeitorCodigos::~LeitorCodigos()
{
    for (auto it = leitores().begin(); it != leitores().end();)
        it = it.value() == this ? leitores().erase(it) : std::next(it);
}

bool LeitorCodigos::algumRetendo()
{
    for (const LeitorCodigos* l : std::as_const(leitores()))
        if (!l->m_retidas.isEmpty() || !l->m_lidos.isEmpty())
            return true;
    return false;
}

LeitorCodigos* LeitorCodigos::de(QWidget* w)
{
    if (!w)
        return nullptr;
    QWidget* topo = w->window();
    // Up through the lists and boxes a window opened, to the window that opened them.
    while (topo) {
        if (LeitorCodigos* l = leitores().value(topo))
            return l;
        if (!ehSobreposta(topo))
            return nullptr;
        QWidget* pai = topo->parentWidget();
        if (!pai)
            break;
        topo = pai->window();
    }
    if (topo && ehSobreposta(topo) && ultimaJanelaAtiva())
        return leitores().value(ultimaJanelaAtiva());
    return nullptr;
}

bool LeitorCodigos::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    if (!objeto->isWidgetType() || !m_janela || reenviadas().contains(evento))
        return false;
    auto* w = static_cast<QWidget*>(objeto);
    switch (evento->type()) {
    case QEvent::WindowActivate:
        if (w->isWindow() && !ehSobreposta(w))
            ultimaJanelaAtiva() = w;
        return false;
    case QEvent::Hide:
        // A box closing lets the codes read behind it through, once the work that opened it returned.
        if (w->isWindow() && !m_lidos.isEmpty())
            entregaDepois();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // What the clerk typed reaches its field before the click acts.
        if (!m_retidas.isEmpty())
            soltaRetidas();
        return false;
    default:
        break;
    }
    if (de(w) != this)
        return false;
    if (evento->type() == QEvent::ShortcutOverride)
        return antesDaTecla(static_cast<QKeyEvent*>(evento));
    return tecla(w, static_cast<QKeyEvent*>(evento));
}

bool LeitorCodigos::antesDaTecla(QKeyEvent* k)
{
    // Before a key press the window system offers it to the control with the focus (a list dropped down takes
    // its Enter there) and to the window's shortcuts. A key this reader will hold back, or the Enter that ends
    // a scan, is claimed here so that nothing acts on it first; the press itself then comes to tecla().
    if (k->timestamp() == 0)
        return false;
    for (const QEvent* e : std::as_const(reenviadas())) {
        const auto* r = static_cast<const QKeyEvent*>(e);
        if (r->key() == k->key() && r->timestamp() == k->timestamp())
            return false; // a key let through as typing: offered as any typed key is
    }
    if (podeSerDeCodigo(k) || (ehEnter(k->key()) && fechaLeitura(quint32(k->timestamp())))) {
        k->accept();
        return true;
    }
    return false;
}

bool LeitorCodigos::fechaLeitura(quint32 instante) const
{
    return m_retidas.size() >= TamanhoMinimo && quint32(instante - m_ultimo) <= quint32(IntervaloMaximoMs);
}

bool LeitorCodigos::tecla(QWidget* alvo, QKeyEvent* k)
{
    if (k->timestamp() == 0)
        return false;
    const bool enter = ehEnter(k->key());
    if (k->type() == QEvent::KeyRelease) {
        if (enter && std::exchange(m_engoleSoltaEnter, false))
            return true;
        return false;
    }
    m_engoleSoltaEnter = false;
    const auto instante = quint32(k->timestamp());
    // Unsigned difference: the window system's clock wraps around.
    const bool colada = !m_retidas.isEmpty() && quint32(instante - m_ultimo) <= quint32(IntervaloMaximoMs);
    if (podeSerDeCodigo(k)) {
        if (!m_retidas.isEmpty() && !colada)
            soltaRetidas();
        m_retidas.append({alvo, k->key(), k->modifiers(), k->text(), instante});
        m_ultimo = instante;
        m_espera.start();
        return true;
    }
    if (enter && fechaLeitura(instante)) {
        m_espera.stop();
        QString codigo;
        for (const Retida& r : std::as_const(m_retidas))
            codigo += r.texto;
        m_alvoUltima = m_retidas.first().alvo;
        m_retidas.clear();
        m_engoleSoltaEnter = true;
        m_lidos.append(codigo);
        entrega();
        return true;
    }
    // Any other key at a scanner's pace (a stray key in the middle of a scan) is let through and the run
    // goes on; one at a person's pace, or an Enter after too short a run, shows what came before was typing.
    if (!m_retidas.isEmpty() && (enter || !colada))
        soltaRetidas();
    return false;
}

void LeitorCodigos::soltaRetidas()
{
    m_espera.stop();
    const QList<Retida> retidas = std::exchange(m_retidas, {});
    for (const Retida& r : retidas) {
        QWidget* destino = r.alvo && r.alvo->isVisible() ? r.alvo.data() : QApplication::focusWidget();
        if (!destino)
            continue;
        QKeyEvent press(QEvent::KeyPress, r.tecla, r.modificadores, r.texto);
        press.setTimestamp(r.instante);
        reenviadas().append(&press);
        QCoreApplication::sendEvent(destino, &press);
        reenviadas().removeOne(&press);
    }
}

void LeitorCodigos::entregaDepois()
{
    if (m_entregaMarcada)
        return;
    m_entregaMarcada = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_entregaMarcada = false;
            entrega();
        },
        Qt::QueuedConnection);
}

void LeitorCodigos::entrega()
{
    if (m_entregando)
        return;
    QPointer<LeitorCodigos> vivo(this);
    while (vivo && m_janela && !m_lidos.isEmpty()) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_janela)
            return; // kept until the box closes
        // A list of the window left dropped down does not take the code: it is closed, its choice unchanged.
        for (int i = 0; i < 5; ++i) {
            QWidget* lista = QApplication::activePopupWidget();
            if (!lista || de(lista) != this)
                break;
            if (auto* combo = qobject_cast<QComboBox*>(lista->parentWidget()))
                combo->hidePopup();
            else
                lista->close();
        }
        const QString codigo = m_lidos.takeFirst();
        m_entregando = true;
        const AoLer aoLer = m_aoLer; // the window may close on the code, and this reader with it
        aoLer(codigo);
        if (vivo)
            m_entregando = false;
    }
}

} // namespace tavra
