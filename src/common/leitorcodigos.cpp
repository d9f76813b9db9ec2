#include "leitorcodigos.h"

#include "teclasespera.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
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

// A code is being handed to a window (by any reader).
int& entregas()
{
    static int n = 0;
    return n;
}

// Codes are being kept by every reader (LeitorCodigos::retem).
int& retencoes()
{
    static int n = 0;
    return n;
}

// The program's own clock, in ms, to set against the window system's timestamps.
qint64 agoraMs()
{
    static QElapsedTimer relogio = [] {
        QElapsedTimer r;
        r.start();
        return r;
    }();
    return relogio.elapsed();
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
    // Not a key held down: a scanner sends the same digit twice within the same millisecond, which the window
    // system then reports as a repeat. A key held down repeats slower than a scanner types.
    if (k->text().size() != 1)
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
    connect(&m_espera, &QTimer::timeout, this, &LeitorCodigos::soltaPorTempo);
    qApp->installEventFilter(this);
    TeclasEspera::instala();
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

bool LeitorCodigos::entregando()
{
    return entregas() > 0;
}

LeitorCodigos* LeitorCodigos::dono(const QWidget* janela)
{
    if (LeitorCodigos* l = leitores().value(janela))
        return l;
    for (LeitorCodigos* l : std::as_const(leitores()))
        if (l->m_abertas.contains(janela))
            return l;
    return nullptr;
}

LeitorCodigos* LeitorCodigos::de(QWidget* w)
{
    if (!w)
        return nullptr;
    QWidget* topo = w->window();
    // Up through the lists and boxes a window opened, to the window that opened them.
    while (topo) {
        if (LeitorCodigos* l = dono(topo))
            return l;
        if (!ehSobreposta(topo))
            return nullptr;
        QWidget* pai = topo->parentWidget();
        if (!pai)
            break;
        topo = pai->window();
    }
    if (topo && ehSobreposta(topo) && ultimaJanelaAtiva())
        return dono(ultimaJanelaAtiva());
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
    case QEvent::Show:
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
    case QEvent::Show:
        if (w->isWindow() && !evento->spontaneous())
            anotaAberta(w);
        return false;
    case QEvent::Hide:
        if (w->isWindow())
            m_abertas.removeAll(w);
        // A box closing lets the codes read behind it through, once the work that opened it returned.
        if (w->isWindow() && !m_lidos.isEmpty())
            entregaDepois();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // What the clerk typed reaches its field before the click acts.
        if (!m_retidas.isEmpty())
            soltaRetidas();
        esqueceSoltas();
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

void LeitorCodigos::anotaAberta(QWidget* janela)
{
    // A plain window the program shows while this window (or a box of it) is the active one was opened from
    // it, and is watched with it: a scan never types into its fields. A window shown again by the window
    // system (brought back from the task bar) was not.
    m_abertas.removeAll(nullptr);
    if (janela == m_janela || ehSobreposta(janela) || dono(janela))
        return;
    QWidget* ativa = QApplication::activeWindow();
    if (ativa && ativa != janela && de(ativa) == this)
        m_abertas.append(janela);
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

bool LeitorCodigos::continuaSequencia(quint32 instante) const
{
    if (m_instantes.isEmpty() || (m_retidas.isEmpty() && m_soltas.isEmpty()))
        return false;
    // Unsigned difference: the window system's clock wraps around.
    const quint32 intervalo = instante - m_instantes.constLast();
    if (intervalo <= quint32(AtrasoMaximoMs))
        return true;
    bool ritmoDeLeitor = false;
    for (int i = 1; i < m_instantes.size() && !ritmoDeLeitor; ++i)
        ritmoDeLeitor = quint32(m_instantes.at(i) - m_instantes.at(i - 1)) <= quint32(IntervaloMaximoMs);
    return ritmoDeLeitor && intervalo <= quint32(AtrasoNaLeituraMs);
}

bool LeitorCodigos::fechaLeitura(quint32 instante) const
{
    // The run is judged whole: enough keys, and most gaps (the Enter's too) at a scanner's pace.
    if (m_instantes.size() < TamanhoMinimo || !continuaSequencia(instante))
        return false;
    int rapidos = 0;
    int lentos = 0;
    for (int i = 1; i <= m_instantes.size(); ++i) {
        const quint32 fim = i < m_instantes.size() ? m_instantes.at(i) : instante;
        if (quint32(fim - m_instantes.at(i - 1)) <= quint32(IntervaloMaximoMs))
            ++rapidos;
        else
            ++lentos;
    }
    return rapidos > lentos;
}

void LeitorCodigos::esperaDesde(quint32 instante)
{
    // The window system's clock against the program's: the least difference seen is a key that came at once.
    // A key that reaches the program late (a busy machine) has waited part of its hold already. A difference
    // far beyond any delay is another clock (another window system, or keys of the program's tests).
    const qint64 agora = agoraMs();
    const qint64 desvio = agora - qint64(instante);
    if (!m_temDesvio || desvio < m_desvio || desvio - m_desvio > 1000) {
        m_desvio = desvio;
        m_temDesvio = true;
    }
    const qint64 atraso = desvio - m_desvio;
    m_espera.start(int(qMax<qint64>(0, EsperaMs - atraso)));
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
    const bool emCurso = !m_retidas.isEmpty() || !m_soltas.isEmpty();
    const bool colada = emCurso && quint32(instante - m_ultimo) <= quint32(IntervaloMaximoMs);
    if (podeSerDeCodigo(k)) {
        if (!colada) {
            // What came before was typing; but it may still turn out to be part of a scan with late keys,
            // which its Enter shows: until then it can be taken back.
            const bool continua = continuaSequencia(instante);
            soltaRetidas();
            if (!continua) {
                esqueceSoltas();
                m_instantes.clear();
            }
        }
        m_retidas.append({alvo, k->key(), k->modifiers(), k->text(), instante});
        m_ultimo = instante;
        m_instantes.append(instante);
        esperaDesde(instante);
        return true;
    }
    if (enter && fechaLeitura(instante)) {
        m_espera.stop();
        QString codigo = retomaSoltas();
        for (const Retida& r : std::as_const(m_retidas))
            codigo += r.texto;
        m_retidas.clear();
        m_instantes.clear();
        m_engoleSoltaEnter = true;
        m_lidos.append(codigo);
        entrega();
        return true;
    }
    // Any other key at a scanner's pace (a stray key in the middle of a scan) is let through and the run
    // goes on; one at a person's pace, or an Enter that ends no scan, shows what came before was typing.
    if (enter || !colada) {
        soltaRetidas();
        esqueceSoltas();
    }
    return false;
}

void LeitorCodigos::separa(QWidget* alvo, QKeyEvent* k, QList<TeclasEspera::Digitada>& naoUsadas)
{
    m_naoUsadas = &naoUsadas;
    if (!tecla(alvo, k))
        naoUsadas.append({k->key(), k->text()});
    m_naoUsadas = nullptr;
}

void LeitorCodigos::fimDaSeparacao(QList<TeclasEspera::Digitada>& naoUsadas)
{
    m_naoUsadas = &naoUsadas;
    soltaRetidas();
    esqueceSoltas();
    m_naoUsadas = nullptr;
}

void LeitorCodigos::retem(bool segura)
{
    retencoes() += segura ? 1 : -1;
    if (retencoes() > 0)
        return;
    retencoes() = 0;
    for (LeitorCodigos* l : std::as_const(leitores()))
        if (!l->m_lidos.isEmpty())
            l->entregaDepois();
}

int LeitorCodigos::lidosRetidos()
{
    int n = 0;
    for (const LeitorCodigos* l : std::as_const(leitores()))
        n += int(l->m_lidos.size());
    return n;
}

void LeitorCodigos::soltaPorTempo()
{
    // No key for a while by the clock: what is held goes on as typing. Should the timestamps of the next keys
    // show the run going on at a scanner's pace, these keys are taken back from where they went.
    soltaRetidas();
}

void LeitorCodigos::esqueceSoltas()
{
    m_soltas.clear();
    m_instantes.clear();
}

LeitorCodigos::Estado LeitorCodigos::estadoDe(QWidget* alvo)
{
    Estado e;
    if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
        if (!combo->isEditable()) {
            e.lista = combo;
            e.indice = combo->currentIndex();
            return e;
        }
        alvo = combo->lineEdit();
    }
    if (auto* grade = qobject_cast<QAbstractItemView*>(alvo)) {
        e.grade = grade;
        e.atual = grade->currentIndex();
        e.editor = grade->indexWidget(grade->currentIndex());
        if (auto* editor = qobject_cast<QLineEdit*>(e.editor.data()))
            e.textoEditor = editor->text();
        return e;
    }
    // A number box types into a field of its own.
    QLineEdit* campo = qobject_cast<QLineEdit*>(alvo);
    if (!campo && alvo)
        campo = alvo->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (campo) {
        e.campo = campo;
        e.texto = campo->text();
        e.mostrado = campo->displayText();
        e.cursor = campo->cursorPosition();
        e.inicioSelecao = campo->selectionStart();
        e.tamanhoSelecao = int(campo->selectedText().size());
    }
    return e;
}

bool LeitorCodigos::mesmoEstado(const Estado& a, const Estado& b)
{
    if (a.campo)
        return a.campo == b.campo && a.mostrado == b.mostrado && a.texto == b.texto && a.cursor == b.cursor &&
               a.inicioSelecao == b.inicioSelecao && a.tamanhoSelecao == b.tamanhoSelecao;
    if (a.lista)
        return a.lista == b.lista && a.indice == b.indice;
    if (a.grade)
        return a.grade == b.grade && a.atual == b.atual && a.editor == b.editor && a.textoEditor == b.textoEditor;
    return true;
}

void LeitorCodigos::desfaz(const Solta& solta)
{
    const Estado& antes = solta.antes;
    const Estado& depois = solta.depois;
    // Only what the key changed, and only while nothing changed it since.
    if (mesmoEstado(antes, depois) || !mesmoEstado(estadoDe(depois.campo   ? static_cast<QWidget*>(depois.campo)
                                                            : depois.lista ? static_cast<QWidget*>(depois.lista)
                                                                           : depois.grade),
                                                   depois))
        return;
    if (QLineEdit* campo = depois.campo) {
        if (campo->inputMask().isEmpty()) {
            campo->setText(antes.texto);
        } else {
            // A mask's text set whole moves the characters typed past the blanks: each position the key
            // changed gets back what it showed.
            const QString mascara = campo->inputMask();
            const int ponto = int(mascara.lastIndexOf(QLatin1Char(';')));
            const QChar branco = ponto >= 0 && ponto + 1 < mascara.size() ? mascara.at(ponto + 1) : QLatin1Char(' ');
            for (int p = 0; p < antes.mostrado.size() && p < campo->displayText().size(); ++p) {
                if (campo->displayText().at(p) == antes.mostrado.at(p))
                    continue;
                campo->setSelection(p, 1);
                if (antes.mostrado.at(p) == branco)
                    campo->del();
                else
                    campo->insert(QString(antes.mostrado.at(p)));
            }
            if (campo->displayText() != antes.mostrado)
                campo->setText(antes.texto);
        }
        if (antes.tamanhoSelecao > 0 && antes.cursor == antes.inicioSelecao)
            campo->setSelection(antes.inicioSelecao + antes.tamanhoSelecao, -antes.tamanhoSelecao);
        else if (antes.tamanhoSelecao > 0)
            campo->setSelection(antes.inicioSelecao, antes.tamanhoSelecao);
        else
            campo->setCursorPosition(antes.cursor);
    } else if (QComboBox* lista = depois.lista) {
        lista->setCurrentIndex(antes.indice);
    } else if (QAbstractItemView* grade = depois.grade) {
        // An editor the key opened in a cell is closed as Esc closes it: the cell keeps its value.
        if (depois.editor && depois.editor != antes.editor) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(depois.editor, &esc);
        }
        if (antes.atual != depois.atual && antes.atual.isValid())
            grade->setCurrentIndex(antes.atual);
    }
}

QString LeitorCodigos::retomaSoltas()
{
    QString texto;
    // The last keys first: each undoes what it changed, back to what the key before it left.
    for (auto it = m_soltas.crbegin(); it != m_soltas.crend(); ++it) {
        texto.prepend(it->texto);
        desfaz(*it);
    }
    m_soltas.clear();
    return texto;
}

void LeitorCodigos::soltaRetidas()
{
    m_espera.stop();
    const QList<Retida> retidas = std::exchange(m_retidas, {});
    if (m_naoUsadas) {
        // Typed during a refused wait: told, never typed into a control.
        for (const Retida& r : retidas)
            m_naoUsadas->append({r.tecla, r.texto});
        return;
    }
    for (const Retida& r : retidas) {
        QPointer<QWidget> destino = r.alvo && r.alvo->isVisible() ? r.alvo.data() : QApplication::focusWidget();
        if (!destino)
            continue;
        Solta solta{destino, r.texto, estadoDe(destino), {}};
        QKeyEvent press(QEvent::KeyPress, r.tecla, r.modificadores, r.texto);
        press.setTimestamp(r.instante);
        reenviadas().append(&press);
        QCoreApplication::sendEvent(destino, &press);
        reenviadas().removeOne(&press);
        if (!destino)
            continue;
        solta.depois = estadoDe(destino);
        m_soltas.append(solta);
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
            const bool havia = !m_lidos.isEmpty();
            entrega();
            if (havia && m_lidos.isEmpty() && m_focoLido)
                QMetaObject::invokeMethod(this, &LeitorCodigos::devolveFoco, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void LeitorCodigos::devolveFoco()
{
    // The work that opened the box may have queued, as it returned, a move of the focus back to where the box
    // was asked from (a field that refused its amount): it came before the codes were read, and the codes
    // decide. The clerk's next key goes where the last code left the focus.
    QWidget* foco = m_focoLido;
    m_focoLido = nullptr;
    if (!foco || !m_janela || QApplication::activeModalWidget() || !foco->isVisible() || !foco->isEnabled())
        return;
    QWidget* ativa = QApplication::activeWindow();
    if (foco->window()->focusWidget() != foco && (!ativa || ativa == foco->window()))
        foco->setFocus(Qt::OtherFocusReason);
}

void LeitorCodigos::entrega()
{
    if (m_entregando || retencoes() > 0)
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
        // Scanned in a window opened from this one: the code is this window's, which comes forward.
        QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != m_janela && m_abertas.contains(ativa)) {
            m_janela->raise();
            m_janela->activateWindow();
        }
        const QString codigo = m_lidos.takeFirst();
        m_entregando = true;
        ++entregas();
        const AoLer aoLer = m_aoLer; // the window may close on the code, and this reader with it
        aoLer(codigo);
        --entregas();
        if (!vivo)
            return;
        m_entregando = false;
        m_focoLido = m_janela ? m_janela->window()->focusWidget() : nullptr;
    }
}

} // namespace tavra
