#include "leitorcodigos.h"

#include "codigoproduto.h"
#include "colagemcodigos.h"
#include "iniciocomando.h"
#include "teclado.h"
#include "teclasespera.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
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

// A key that only changes what the next key types: a scanner holds Shift for a capital letter or a '*'.
bool ehModificador(int tecla)
{
    return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_AltGr ||
           tecla == Qt::Key_Meta;
}

bool podeSerDeCodigo(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A key reported as repeated may still be a scanner's: it sends the same digit twice within the same
    // millisecond, which the window system then reports as a repeat. The rule tells a key held down by its
    // pace.
    if (k->text().size() != 1)
        return false;
    const QChar c = k->text().at(0);
    return c.isPrint() && !c.isSpace();
}

// The drop-down whose text `w` is (the drop-down itself or its line edit), when the clerk types into it.
QComboBox* comboEditavel(const QWidget* w)
{
    if (!w)
        return nullptr;
    auto* combo = qobject_cast<QComboBox*>(const_cast<QWidget*>(w));
    if (!combo && qobject_cast<const QLineEdit*>(w))
        combo = qobject_cast<QComboBox*>(w->parentWidget());
    return combo && combo->isEditable() && combo->lineEdit() ? combo : nullptr;
}

// A field that holds a count, a price or an amount: a count or money field, a number box, a money or count cell of
// a grid (or its open editor).
bool campoDeValor(QWidget* w)
{
    if (!w)
        return false;
    if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return true;
    auto* grade = qobject_cast<QAbstractItemView*>(w);
    if (!grade && w->parentWidget())
        grade = qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget());
    if (grade) {
        const QString tipo = tipoDaColuna(grade, grade->currentIndex().column());
        return tipo == QLatin1String(ColunaDinheiro) || tipo == QString::fromUtf8(ColunaPecas);
    }
    const QLineEdit* campo = campoDeUmValor(w);
    return campo && (campo->property(PropriedadeQuantidadeMaxima).isValid() ||
                     campo->property(PropriedadeValorMaximo).isValid());
}

// The control a field of a count or an amount belongs to: a grid for the editor open in its cell, a number box for
// its own line edit.
QWidget* controleDeValor(QWidget* w)
{
    if (!w || !w->parentWidget())
        return w;
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
        return w->parentWidget();
    if (auto* grade = qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget());
        grade && w->parentWidget() == grade->viewport())
        return grade;
    return w;
}

// The text the clerk typed into a field of a count or an amount (a grid's: the editor open in its cell).
QString textoDoValor(QWidget* w)
{
    if (const QLineEdit* campo = campoDeUmValor(w))
        return campo->text();
    if (auto* grade = qobject_cast<QAbstractItemView*>(w)) {
        QWidget* foco = grade->window()->focusWidget();
        if (const auto* editor = qobject_cast<const QLineEdit*>(foco);
            editor && editor->parentWidget() == grade->viewport())
            return editor->text();
    }
    return QString();
}

QTextDocument* documentoDe(QWidget* w)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->document();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->document();
    return nullptr;
}

QTextCursor cursorDe(QWidget* w)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->textCursor();
    return static_cast<QTextEdit*>(w)->textCursor();
}

void defineCursor(QWidget* w, const QTextCursor& c)
{
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        pt->setTextCursor(c);
    else
        static_cast<QTextEdit*>(w)->setTextCursor(c);
}

bool dentroDeLista(const QWidget* w)
{
    return w->window()->windowType() == Qt::Popup;
}

// The editor a key let through opened in a cell of the grid `w`, which has the keyboard now: the keys after it
// go there, as the window system delivers each key to the control that has the focus when it comes.
QWidget* editorAberto(QWidget* w)
{
    QWidget* foco = QApplication::focusWidget();
    if (!w || !foco || foco == w || !qobject_cast<QAbstractItemView*>(w) || !w->isAncestorOf(foco))
        return nullptr;
    return foco;
}

} // namespace

bool LeitorCodigos::leitura(const QString& teclas, const QList<quint32>& intervalos, const QList<bool>& repetidas)
{
    if (teclas.size() < TamanhoMinimo || intervalos.size() != teclas.size())
        return false;
    int noRitmo = 0;
    int lentos = 0;
    int juntas = 0;     // gaps at a scanner's pace one after the other, up to this one
    int maisJuntas = 0; // the most of them
    int seguradas = 0;  // repeats of a key held down one after the other, up to this key
    for (qsizetype i = 0; i < intervalos.size(); ++i) {
        const quint32 intervalo = intervalos.at(i);
        if (intervalo > quint32(AtrasoMaximoMs))
            return false; // two runs, not one
        const bool noPasso = intervalo <= quint32(RitmoLeitorMs);
        noRitmo += noPasso ? 1 : 0;
        lentos += intervalo > quint32(IntervaloMaximoMs) ? 1 : 0;
        juntas = noPasso ? juntas + 1 : 0;
        maisJuntas = std::max(maisJuntas, juntas);
        // The key after this gap (the Enter is none) reported as a repeat of the one before, later than a
        // scanner sends its same digit twice: a key held down, whose repeats come one after the other.
        const bool segurada = i + 1 < teclas.size() && repetidas.value(i + 1) && teclas.at(i + 1) == teclas.at(i) &&
                              intervalo > quint32(RitmoProprioMs);
        seguradas = segurada ? seguradas + 1 : 0;
        if (seguradas >= 2)
            return false;
    }
    // A label's six digits and the Enter right behind the last of them: a scanner, whatever gaps the machine put
    // between its keys (a person presses Enter once the number is typed, a movement of its own). A label the
    // store lacks is thus named by the window, never stored as a count or a figure.
    if (CodigoProduto::formaDeEtiqueta(teclas) && intervalos.constLast() <= quint32(RitmoLeitorMs))
        return true;
    if (noRitmo >= TeclasNoRitmo) {
        // More keys one right after the other than a hand presses at once, or the Enter right behind the last
        // key (a person presses it once the number is typed, a movement of its own): a scanner, whatever it
        // read. Else hands may have pressed the fast keys together (two fingers rolled, a chord), and only a
        // code of the store is read as one.
        const bool enterColado = intervalos.constLast() <= quint32(RitmoLeitorMs);
        return maisJuntas >= TeclasNaMao || enterColado || CodigoProduto::daLoja(teclas);
    }
    const bool umaSoTecla = teclas.count(teclas.at(0)) == teclas.size();
    // A wireless scanner's whole label keeps its pace but for a key the machine may hold back on its way; a
    // person never keeps it over so many keys.
    constexpr int TamanhoEtiqueta = 6;
    return (lentos == 0 || (lentos == 1 && teclas.size() >= TamanhoEtiqueta)) && !umaSoTecla;
}

LeitorCodigos::LeitorCodigos(QWidget* janela, AoLer aoLer)
    : QObject(janela), m_janela(janela), m_aoLer(std::move(aoLer))
{
    leitores().insert(janela, this);
    m_espera.setSingleShot(true);
    m_espera.setTimerType(Qt::PreciseTimer);
    m_espera.setInterval(EsperaMs);
    connect(&m_espera, &QTimer::timeout, this, &LeitorCodigos::soltaPorTempo);
    // Installed before any reader's, the paste rule's filter sees a paste after the reader handed its keys over.
    ColagemCodigos::instala();
    InicioComando::instala();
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
        if (!l->m_retidas.isEmpty() || !l->m_lidos.isEmpty() || !l->m_atras.isEmpty() ||
            std::any_of(l->m_soltas.cbegin(), l->m_soltas.cend(),
                        [](const Solta& s) { return !s.semEscolha.isEmpty(); }))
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
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }
    if (objeto->isWindowType() && m_janela &&
        (evento->type() == QEvent::MouseButtonPress || evento->type() == QEvent::MouseButtonDblClick)) {
        // A click reaches the window before the control under it takes the keyboard: what the clerk typed reaches
        // its field, and a drop-down completes what it spells, while the field still has the keyboard.
        soltaRetidas();
        esqueceSoltas();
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
        if (w->isWindow() && (!m_lidos.isEmpty() || !m_atras.isEmpty()))
            entregaDepois();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // What the clerk typed reaches its field before the click acts.
        if (!m_retidas.isEmpty())
            soltaRetidas();
        esqueceSoltas();
        // A click elsewhere ends the typing into a count or an amount.
        if (m_valor.campo && w != m_valor.campo && !m_valor.campo->isAncestorOf(w))
            m_valor = {};
        return false;
    default:
        break;
    }
    if (de(w) != this)
        return false;
    if (colagem(evento))
        return false;
    if (evento->type() == QEvent::MouseButtonRelease || evento->type() == QEvent::ContextMenu ||
        evento->type() == QEvent::Drop)
        return false;
    if (evento->type() == QEvent::ShortcutOverride)
        return antesDaTecla(w, static_cast<QKeyEvent*>(evento));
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

bool LeitorCodigos::antesDaTecla(QWidget* alvo, QKeyEvent* k)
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
    if (podeSerDeCodigo(k) || (ehEnter(k->key()) && fechaLeitura(quint32(k->timestamp()))) ||
        codigoNumValor(quint32(k->timestamp()), k->key())) {
        k->accept();
        return true;
    }
    // Any other key (a function key, Alt with a letter, Esc, Ctrl with a key) may be a shortcut of the window,
    // which acts here, before any control sees the press: what was typed before it reaches its control first,
    // so that a save reads what the clerk typed.
    if (!ehModificador(k->key()) && !m_naoUsadas)
        outraTecla(quint32(k->timestamp()), ehEnter(k->key()));
    // An Enter or Tab leaving a code of the store in a count or an amount: the code's, not the field's.
    if (codigoNoCampo(alvo, k)) {
        k->accept();
        return true;
    }
    return false;
}

void LeitorCodigos::antesDoComando(QWidget* controle)
{
    LeitorCodigos* r = controle ? de(controle) : nullptr;
    if (!r || r->m_naoUsadas)
        return;
    r->soltaRetidas();
    r->completaListas();
}

void LeitorCodigos::outraTecla(quint32 instante, bool enter, bool tab)
{
    // The keys before it reach their controls first. At a scanner's pace (a stray key in the middle of a scan)
    // the run goes on; later, or an Enter that ends no scan, the run was typing.
    soltaRetidas();
    const bool colada =
        !m_corrida.isEmpty() && quint32(instante - m_corrida.constLast().instante) <= quint32(IntervaloMaximoMs);
    if (enter || !colada)
        esqueceSoltas();
    else if (tab)
        completaListas(); // a Tab rolled onto the last letter leaves a drop-down completed, as Enter does
}

bool LeitorCodigos::colagem(QEvent* evento)
{
    // A paste is judged by the program's one paste rule (ColagemCodigos::instala), whose filter comes after the
    // readers'; the keys typed before it reach their field first.
    if (!ColagemCodigos::ehColagem(evento))
        return false;
    if (evento->type() == QEvent::KeyPress) {
        soltaRetidas();
        esqueceSoltas();
    }
    return true;
}

bool LeitorCodigos::codigoNumValor(quint32 instante, int tecla) const
{
    // A run the rule reads as typing (its gaps late in a shape a person's keys may also have), ended by Enter or
    // Tab in a field of a count or an amount, whose text is a code of the store: the meaning of the keys
    // decides where their timing cannot. It is the code, read once, and the field stays as it was.
    if ((!ehEnter(tecla) && tecla != Qt::Key_Tab) || m_naoUsadas || !continuaSequencia(instante))
        return false;
    bool algum = false;
    for (const Retida& r : m_retidas) {
        if (!campoDeValor(r.alvo))
            return false;
        algum = true;
    }
    for (const Solta& s : m_soltas) {
        if (!campoDeValor(s.alvo))
            return false;
        algum = true;
    }
    QString texto;
    for (const Tecla& t : m_corrida)
        texto += t.texto;
    return algum && texto.size() == 6 && CodigoProduto::daLoja(texto);
}

bool LeitorCodigos::codigoNoCampo(QWidget* alvo, const QKeyEvent* k) const
{
    // However slowly the clerk typed it: no one types a figure with a label's leading zeros, and a figure is
    // not stored where the window reads codes. Only a field the clerk typed into, whose state before is known.
    if ((!ehEnter(k->key()) && k->key() != Qt::Key_Tab) ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || m_naoUsadas ||
        !m_valor.campo || controleDeValor(alvo) != m_valor.campo || !campoDeValor(alvo))
        return false;
    return CodigoProduto::daLoja(textoDoValor(m_valor.campo));
}

void LeitorCodigos::anotaValor(QWidget* alvo)
{
    if (!campoDeValor(alvo)) {
        m_valor = {};
        return;
    }
    QWidget* campo = controleDeValor(alvo);
    if (m_valor.campo != campo)
        m_valor = {campo, estadoDe(campo)};
}

bool LeitorCodigos::continuaSequencia(quint32 instante) const
{
    // Unsigned difference: the window system's clock wraps around.
    return !m_corrida.isEmpty() && quint32(instante - m_corrida.constLast().instante) <= quint32(AtrasoMaximoMs);
}

bool LeitorCodigos::fechaLeitura(quint32 instante) const
{
    if (!continuaSequencia(instante))
        return false;
    QString teclas;
    QList<quint32> intervalos;
    QList<bool> repetidas;
    for (int i = 0; i < m_corrida.size(); ++i) {
        teclas += m_corrida.at(i).texto;
        const quint32 fim = i + 1 < m_corrida.size() ? m_corrida.at(i + 1).instante : instante;
        intervalos.append(quint32(fim - m_corrida.at(i).instante));
        repetidas.append(m_corrida.at(i).repetida);
    }
    return leitura(teclas, intervalos, repetidas);
}

void LeitorCodigos::notaDesvio(quint32 instante)
{
    // The window system's clock against the program's: the least difference seen is a key that came at once.
    // A key that reaches the program late (a busy machine) has waited part of its hold already. A difference
    // far beyond any delay is another clock (another window system, or keys of the program's tests).
    const qint64 desvio = agoraMs() - qint64(instante);
    if (!m_temDesvio || desvio < m_desvio || desvio - m_desvio > 1000) {
        m_desvio = desvio;
        m_temDesvio = true;
    }
}

quint32 LeitorCodigos::relogioDasTeclas() const
{
    return quint32(agoraMs() - m_desvio);
}

void LeitorCodigos::agenda()
{
    // When the keys held back are due by the window system's clock: the first, after its wait, when its
    // control can take it back; the rest once the run is over.
    if (m_retidas.isEmpty()) {
        // A drop-down's keys shown in its text complete there once the run is over.
        const bool semEscolha =
            std::any_of(m_soltas.cbegin(), m_soltas.cend(), [](const Solta& s) { return !s.semEscolha.isEmpty(); });
        if (!semEscolha || m_corrida.isEmpty() || teclaAtrasDeCodigos()) {
            m_espera.stop();
            return;
        }
        const quint32 fim = m_corrida.constLast().instante + AtrasoMaximoMs + 1;
        m_espera.start(qBound(0, int(qint32(fim - relogioDasTeclas())), AtrasoMaximoMs + 1));
        return;
    }
    const Retida& primeira = m_retidas.constFirst();
    if (m_corrida.isEmpty())
        m_corrida.append({primeira.texto, primeira.instante});
    // Behind codes still to be handed over the keys wait for them, whatever the clock says (soltaAte): the
    // wait starts again once the codes are handed over.
    if (teclaAtrasDeCodigos()) {
        m_espera.stop();
        return;
    }
    const quint32 prazo =
        desfazivel(primeira.alvo) ? primeira.instante + EsperaMs : m_corrida.constLast().instante + AtrasoMaximoMs + 1;
    const auto falta = qint32(prazo - relogioDasTeclas());
    m_espera.start(qBound(0, int(falta), AtrasoMaximoMs + 1));
}

void LeitorCodigos::soltaPorTempo()
{
    soltaAte(relogioDasTeclas(), true);
    agenda();
}

void LeitorCodigos::soltaAte(quint32 instante, bool peloRelogio)
{
    // Decided by the keys' own timestamps, so that a key that comes late to the program (a busy machine) finds
    // the keys before it where the wait would have put them on an idle one.
    if (m_corrida.isEmpty())
        return;
    // While codes read before are still to be handed over, a key let through would wait behind them, and while
    // the keys of a refused wait are judged it would be told as not used: nothing takes it back from there
    // should the run turn out to be a scan. The run's keys stay held until their own timestamps (or another
    // key, or a click) tell typing from a scan. The program's clock says nothing then: keys held up on their
    // way while the program worked on the codes would split a scan in two.
    const bool atrasDeCodigos = m_naoUsadas || teclaAtrasDeCodigos();
    if (atrasDeCodigos && peloRelogio)
        return;
    if (quint32(instante - m_corrida.constLast().instante) > quint32(AtrasoMaximoMs)) {
        // The run is over: typing. By the clock only as far as the program can tell: the timestamp of the
        // next key still decides whether it goes on with the run.
        soltaRetidas();
        if (!peloRelogio)
            esqueceSoltas();
        else
            completaListas(); // what the clerk sees once the keys stop: the drop-down completed
        return;
    }
    if (atrasDeCodigos)
        return;
    while (!m_retidas.isEmpty() && desfazivel(m_retidas.constFirst().alvo) &&
           qint32(instante - m_retidas.constFirst().instante) >= EsperaMs)
        soltaPrimeira();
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
    // A modifier pressed alone acts on nothing: the run goes on through it, and nothing held back is let
    // through by it (a capital letter's Shift would hand the letters before it to their control).
    if (ehModificador(k->key())) {
        // Alt alone gives the keyboard to the menu bar as it is let go: the same as a click.
        if (k->key() == Qt::Key_Alt) {
            soltaRetidas();
            esqueceSoltas();
        }
        return false;
    }
    m_engoleSoltaEnter = false;
    const auto instante = quint32(k->timestamp());
    notaDesvio(instante);
    if (podeSerDeCodigo(k)) {
        soltaAte(instante, false);
        if (!continuaSequencia(instante)) {
            soltaRetidas();
            esqueceSoltas();
        }
        m_retidas.append({alvo, k->key(), k->modifiers(), k->text(), instante, k->isAutoRepeat()});
        m_corrida.append({k->text(), instante, k->isAutoRepeat()});
        agenda();
        return true;
    }
    if ((enter && fechaLeitura(instante)) || codigoNumValor(instante, k->key())) {
        QString codigo;
        for (const Tecla& t : std::as_const(m_corrida))
            codigo += t.texto;
        retomaAtrasadas();
        m_retidas.clear();
        m_espera.stop();
        retomaSoltas();
        m_corrida.clear();
        m_valor = {};
        m_engoleSoltaEnter = true;
        m_lidos.append(codigo);
        entrega();
        return true;
    }
    // Any other key shows the keys before it (they reach their controls first).
    outraTecla(instante, enter, k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
    if (codigoNoCampo(alvo, k)) {
        // The code the clerk typed into a count or an amount: the field back as it was, the code to the window.
        const QString codigo = textoDoValor(alvo).trimmed();
        desfaz({m_valor.campo, m_valor.antes, estadoDe(m_valor.campo), {}});
        m_valor = {};
        m_engoleSoltaEnter = enter;
        m_lidos.append(codigo);
        entrega();
        return true;
    }
    // A key that edits the field the clerk is typing into keeps what it was before; any other (Enter, Tab, Esc, a
    // shortcut, an arrow that moves to another line) ends that typing.
    const bool edita = (k->modifiers() & Qt::ControlModifier) || k->key() == Qt::Key_Backspace ||
                       k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left || k->key() == Qt::Key_Right ||
                       k->key() == Qt::Key_Home || k->key() == Qt::Key_End;
    if (edita)
        anotaValor(alvo);
    else
        m_valor = {};
    // The same key handed on to the control's parent (a line edit leaves Enter to its window) went its way
    // already: it stays on it, even though its control's work read codes meanwhile.
    const Passou esta{k, instante};
    if (!m_passaram.contains(esta) && teclaAtrasDeCodigos()) {
        m_atras.append({alvo, k->key(), k->modifiers(), k->text(), instante, k->isAutoRepeat()});
        if (enter)
            m_engoleSoltaEnter = true;
        return true;
    }
    // A key's work may take other keys (a box it opens) before its control hands it on.
    m_passaram.append(esta);
    if (m_passaram.size() > 16)
        m_passaram.removeFirst();
    if (QWidget* editor = editorAberto(alvo)) {
        // The keys before it opened a cell's editor: Enter, Tab or BackSpace act there.
        reenviadas().append(k);
        QCoreApplication::sendEvent(editor, k);
        reenviadas().removeOne(k);
        return true;
    }
    return false;
}

bool LeitorCodigos::teclaAtrasDeCodigos() const
{
    if (m_naoUsadas || (m_lidos.isEmpty() && m_atras.isEmpty()))
        return false;
    // A box of the window takes what is typed into it.
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == m_janela;
}

bool LeitorCodigos::retidaAtrasDeCodigos(const Retida& r) const
{
    if (teclaAtrasDeCodigos())
        return true;
    // Typed into the window before a box of it opened, while codes waited: it still waits behind them (what is
    // typed into the box goes to the box).
    if (m_naoUsadas || (m_lidos.isEmpty() && m_atras.isEmpty()) || !r.alvo)
        return false;
    QWidget* modal = QApplication::activeModalWidget();
    return modal && r.alvo->window() != modal;
}

void LeitorCodigos::soltaAtras()
{
    QPointer<LeitorCodigos> vivo(this);
    while (vivo && m_janela && m_lidos.isEmpty() && !m_atras.isEmpty()) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != m_janela)
            return; // a box the keys opened takes the keys after them as it comes
        const Retida r = m_atras.takeFirst();
        QPointer<QWidget> destino = QApplication::focusWidget();
        if (!destino || de(destino) != this)
            destino = m_janela->window()->focusWidget() ? m_janela->window()->focusWidget() : m_janela.data();
        // The clerk's own keys decide where the focus is from now on.
        m_focoLido = nullptr;
        QKeyEvent press(QEvent::KeyPress, r.tecla, r.modificadores, r.texto, r.repetida);
        press.setTimestamp(r.instante);
        reenviadas().append(&press);
        QCoreApplication::sendEvent(destino, &press);
        reenviadas().removeOne(&press);
    }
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

void LeitorCodigos::atrasNaoUsadas(QList<TeclasEspera::Digitada>& naoUsadas)
{
    for (LeitorCodigos* l : std::as_const(leitores()))
        for (const Retida& r : std::exchange(l->m_atras, {}))
            naoUsadas.append({r.tecla, r.texto});
}

void LeitorCodigos::retem(bool segura)
{
    retencoes() += segura ? 1 : -1;
    if (retencoes() > 0)
        return;
    retencoes() = 0;
    for (LeitorCodigos* l : std::as_const(leitores()))
        if (!l->m_lidos.isEmpty() || !l->m_atras.isEmpty())
            l->entregaDepois();
}

int LeitorCodigos::lidosRetidos()
{
    int n = 0;
    for (const LeitorCodigos* l : std::as_const(leitores()))
        n += int(l->m_lidos.size());
    return n;
}

void LeitorCodigos::recebeColados(const QStringList& codigos)
{
    m_lidos.append(codigos);
    entregaDepois();
}

void LeitorCodigos::esqueceSoltas()
{
    completaListas();
    m_soltas.clear();
    m_corrida.clear();
}

void LeitorCodigos::completaListas()
{
    // The run was typing: a drop-down's keys are in its text as the clerk typed them, and stay there; what they
    // spell is completed and chosen once, as typing completes it, and the window told. Keys the same run brings
    // later go on typing over the completion, as they would on an idle machine.
    for (qsizetype i = 0; i < m_soltas.size(); ++i) {
        if (std::exchange(m_soltas[i].semEscolha, {}).isEmpty())
            continue;
        QPointer<QWidget> alvo = m_soltas.at(i).alvo;
        QComboBox* combo = comboEditavel(alvo);
        if (!combo || !(estadoDe(alvo) == m_soltas.at(i).depois))
            continue; // changed since by something else: left as it is
        completaDigitado(combo);
        if (alvo && i < m_soltas.size())
            m_soltas[i].depois = estadoDe(alvo);
    }
}

bool LeitorCodigos::desfazivel(const QWidget* alvo)
{
    if (!alvo || dentroDeLista(alvo))
        return false;
    // A drop-down that takes typing shows it as a line edit does: its keys go to its text alone (soltaPrimeira)
    // until the run is judged. A fixed list tells the window what a key chose there as soon as it chooses: no
    // take-back unsays it.
    if (comboEditavel(alvo))
        return true;
    if (qobject_cast<const QComboBox*>(alvo) || qobject_cast<const QComboBox*>(alvo->parentWidget()))
        return false;
    return qobject_cast<const QLineEdit*>(alvo) || qobject_cast<const QAbstractSpinBox*>(alvo) ||
           qobject_cast<const QPlainTextEdit*>(alvo) || qobject_cast<const QTextEdit*>(alvo) ||
           qobject_cast<const QAbstractItemView*>(alvo);
}

bool LeitorCodigos::Estado::operator==(const Estado& o) const
{
    return tipo == o.tipo && controle == o.controle && texto == o.texto && mostrado == o.mostrado &&
           cursor == o.cursor && ancora == o.ancora && inicioSelecao == o.inicioSelecao &&
           tamanhoSelecao == o.tamanhoSelecao && modificado == o.modificado && atual == o.atual && editor == o.editor &&
           textoEditor == o.textoEditor && indice == o.indice;
}

LeitorCodigos::Estado LeitorCodigos::estadoDe(QWidget* alvo)
{
    Estado e;
    e.controle = alvo;
    if (!alvo)
        return e;
    if (QComboBox* combo = comboEditavel(alvo)) {
        // Its text as a line edit's, and the line the text chose.
        e.indice = combo->currentIndex();
    } else if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
        // Held back until the run is judged; taken back only when the clock let its keys through before the
        // rest of the run came (the window was told what they chose).
        e.tipo = Estado::Tipo::Lista;
        e.cursor = combo->currentIndex();
        e.texto = combo->currentText();
        return e;
    }
    if (auto* grade = qobject_cast<QAbstractItemView*>(alvo)) {
        e.tipo = Estado::Tipo::Grade;
        e.atual = grade->currentIndex();
        // A cell's editor has the focus while it is open.
        QWidget* foco = grade->window()->focusWidget();
        e.editor = foco && foco->parentWidget() == grade->viewport() ? foco : nullptr;
        if (auto* editor = qobject_cast<QLineEdit*>(e.editor.data()))
            e.textoEditor = editor->text();
        return e;
    }
    if (QTextDocument* doc = documentoDe(alvo)) {
        e.tipo = Estado::Tipo::TextoLongo;
        const QTextCursor c = cursorDe(alvo);
        e.texto = doc->toPlainText();
        e.cursor = c.position();
        e.ancora = c.anchor();
        e.modificado = doc->isModified();
        return e;
    }
    if (QLineEdit* campo = campoDeUmValor(alvo)) {
        e.tipo = Estado::Tipo::Linha;
        e.texto = campo->text();
        e.mostrado = campo->displayText();
        e.cursor = campo->cursorPosition();
        e.inicioSelecao = campo->selectionStart();
        e.tamanhoSelecao = int(campo->selectedText().size());
        e.modificado = campo->isModified();
    }
    return e;
}

void LeitorCodigos::desfaz(const Solta& solta)
{
    const Estado& antes = solta.antes;
    // Only what the run changed, and only while nothing changed it since.
    if (!solta.alvo || antes == solta.depois || !(estadoDe(solta.alvo) == solta.depois))
        return;
    QWidget* alvo = solta.alvo;
    switch (antes.tipo) {
    case Estado::Tipo::Nenhum:
        return;
    case Estado::Tipo::Linha: {
        QLineEdit* campo = campoDeUmValor(alvo);
        // The line a drop-down's text chose (its keys typed for good before the scan showed itself).
        if (QComboBox* combo = comboEditavel(alvo); combo && combo->currentIndex() != antes.indice)
            combo->setCurrentIndex(antes.indice);
        if (campo->inputMask().isEmpty()) {
            campo->setText(antes.texto);
        } else {
            // A mask's text set whole moves the characters typed past the blanks: each position the keys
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
        campo->setModified(antes.modificado);
        // A number box reads its value from its text.
        if (auto* caixa = qobject_cast<QAbstractSpinBox*>(alvo))
            caixa->interpretText();
        return;
    }
    case Estado::Tipo::TextoLongo: {
        // Only the stretch the keys changed is written back: the rest of the text keeps its formatting.
        QTextDocument* doc = documentoDe(alvo);
        const QString agora = doc->toPlainText();
        int inicio = 0;
        while (inicio < agora.size() && inicio < antes.texto.size() && agora.at(inicio) == antes.texto.at(inicio))
            ++inicio;
        int fim = 0;
        while (fim < agora.size() - inicio && fim < antes.texto.size() - inicio &&
               agora.at(agora.size() - 1 - fim) == antes.texto.at(antes.texto.size() - 1 - fim))
            ++fim;
        QTextCursor troca(doc);
        troca.setPosition(inicio);
        troca.setPosition(int(agora.size()) - fim, QTextCursor::KeepAnchor);
        troca.insertText(antes.texto.mid(inicio, antes.texto.size() - fim - inicio));
        QTextCursor c(doc);
        c.setPosition(antes.ancora);
        c.setPosition(antes.cursor, QTextCursor::KeepAnchor);
        defineCursor(alvo, c);
        doc->setModified(antes.modificado);
        return;
    }
    case Estado::Tipo::Lista: {
        auto* combo = static_cast<QComboBox*>(alvo);
        combo->setCurrentIndex(antes.cursor);
        if (combo->isEditable())
            combo->setEditText(antes.texto);
        return;
    }
    case Estado::Tipo::Grade: {
        auto* grade = static_cast<QAbstractItemView*>(alvo);
        // An editor the keys opened in a cell is closed as Esc closes it: the cell keeps its value.
        if (solta.depois.editor && solta.depois.editor != antes.editor) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(solta.depois.editor, &esc);
        }
        if (antes.atual != solta.depois.atual && antes.atual.isValid())
            grade->setCurrentIndex(antes.atual);
        return;
    }
    }
}

void LeitorCodigos::retomaAtrasadas()
{
    // The keys of the run let through before the scan showed itself went where typing goes while codes wait
    // or a refused wait is being told: behind the codes (typed after them) or among the keys not used. They are
    // the scan's, and are taken back from there. Let through in order, they are the first of the run, and the
    // last put there.
    const qsizetype soltas = m_corrida.size() - m_retidas.size();
    for (qsizetype i = soltas - 1; i >= 0; --i) {
        const Tecla& t = m_corrida.at(i);
        const auto atras = std::find_if(m_atras.crbegin(), m_atras.crend(), [&](const Retida& r) {
            return r.instante == t.instante && r.texto == t.texto;
        });
        if (atras != m_atras.crend())
            m_atras.erase(std::next(atras).base());
        else if (m_naoUsadas && !m_naoUsadas->isEmpty() && m_naoUsadas->constLast().texto == t.texto)
            m_naoUsadas->removeLast();
    }
}

void LeitorCodigos::retomaSoltas()
{
    // The controls reached last first: each back to what it was before the run.
    for (auto it = m_soltas.crbegin(); it != m_soltas.crend(); ++it)
        desfaz(*it);
    m_soltas.clear();
}

void LeitorCodigos::soltaPrimeira()
{
    const Retida r = m_retidas.takeFirst();
    if (m_naoUsadas) {
        // Typed during a refused wait: told, never typed into a control.
        m_naoUsadas->append({r.tecla, r.texto});
        return;
    }
    if (retidaAtrasDeCodigos(r)) {
        m_atras.append(r);
        return;
    }
    QPointer<QWidget> destino = r.alvo && r.alvo->isVisible() ? r.alvo.data() : QApplication::focusWidget();
    if (!destino)
        return;
    auto solta = std::find_if(m_soltas.begin(), m_soltas.end(), [&](const Solta& s) { return s.alvo == destino; });
    if (solta == m_soltas.end()) {
        m_soltas.append({destino, estadoDe(destino), {}, {}});
        solta = std::prev(m_soltas.end());
    }
    const qsizetype indice = solta - m_soltas.begin();
    anotaValor(editorAberto(destino) ? editorAberto(destino) : destino.data());
    QKeyEvent press(QEvent::KeyPress, r.tecla, r.modificadores, r.texto, r.repetida);
    press.setTimestamp(r.instante);
    reenviadas().append(&press);
    QWidget* editor = editorAberto(destino);
    if (QComboBox* combo = !m_corrida.isEmpty() ? comboEditavel(destino) : nullptr) {
        // A drop-down's key shows in its text at once, as in a line edit, but chooses no line yet (its
        // completion would tell the window): straight to its line edit, past the watches on it, until the
        // run is judged typing (completaListas).
        solta->semEscolha.append(r);
        static_cast<QObject*>(combo->lineEdit())->event(&press);
    } else {
        QCoreApplication::sendEvent(editor ? editor : destino.data(), &press);
    }
    reenviadas().removeOne(&press);
    if (destino && indice < m_soltas.size())
        m_soltas[indice].depois = estadoDe(destino);
}

void LeitorCodigos::soltaRetidas()
{
    m_espera.stop();
    while (!m_retidas.isEmpty())
        soltaPrimeira();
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
    if (vivo && m_lidos.isEmpty())
        soltaAtras();
    // The keys held behind the codes wait again as any keys do.
    if (vivo && m_lidos.isEmpty() && m_atras.isEmpty())
        agenda();
}

} // namespace tavra
