#include "formulario.h"

#include "campomascara.h"
#include "iniciocomando.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace tavra {

namespace {

// A button whose Alt+letter presses it at once. Qt animates a button pressed by its letter for a tenth of a
// second before the click: keys typed right behind Alt+letter would reach the fields meanwhile and be saved with
// them, when nothing typed after the key that saves may join the record.
class BotaoComLetra : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous() && isEnabled()) {
            click();
            return true;
        }
        return QPushButton::event(e);
    }
};

QWidget* cria(const DefControle& d, QWidget* pai)
{
    switch (d.tipo) {
    case TipoControle::Rotulo: {
        auto* l = new QLabel(d.legenda, pai);
        l->setWordWrap(d.altura > 300);
        // The style's own sunken frame: a plain sunken panel draws its right and bottom edges in the
        // light colour, which vanishes on the white box of a counter and makes the box look cut.
        if (d.opcoes & Opcao::Borda)
            l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        return l;
    }
    case TipoControle::Texto: {
        auto* e = new QLineEdit(pai);
        e->setText(d.legenda);
        return e;
    }
    case TipoControle::TextoLongo: {
        auto* e = new QPlainTextEdit(pai);
        e->setPlainText(d.legenda);
        e->setTabChangesFocus(true);
        return e;
    }
    case TipoControle::Mascara: {
        auto* e = new CampoMascara(pai);
        e->setMascara(d.mascara);
        e->setFormato(d.formato);
        if (!d.legenda.isEmpty())
            e->setTexto(d.legenda);
        return e;
    }
    case TipoControle::Combo:
    case TipoControle::ComboFixo: {
        auto* c = new QComboBox(pai);
        c->setEditable(d.tipo == TipoControle::Combo);
        if (c->isEditable()) {
            c->setInsertPolicy(QComboBox::NoInsert);
            c->setCompleter(nullptr);
            c->setEditText(d.legenda);
        }
        return c;
    }
    case TipoControle::Botao:
        return new BotaoComLetra(d.legenda, pai);
    case TipoControle::Marca:
        return new QCheckBox(d.legenda, pai);
    case TipoControle::Opcao:
        return new QRadioButton(d.legenda, pai);
    case TipoControle::Grade: {
        auto* g = new QTableWidget(pai);
        g->verticalHeader()->setVisible(false);
        g->verticalHeader()->setDefaultSectionSize(18);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab leaves the grid for the next field, as on every other control; arrows move between cells.
        g->setTabKeyNavigation(false);
        return g;
    }
    case TipoControle::Lista:
        return new QListWidget(pai);
    case TipoControle::Moldura:
        return new QGroupBox(d.legenda, pai);
    case TipoControle::Abas:
        return new QTabWidget(pai);
    case TipoControle::Pagina:
        return new QWidget(pai);
    case TipoControle::Imagem: {
        auto* l = new QLabel(pai);
        l->setScaledContents(true);
        return l;
    }
    case TipoControle::Linha: {
        auto* f = new QFrame(pai);
        f->setFrameShape(d.largura >= d.altura ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    }
    case TipoControle::Caixa: {
        auto* f = new QFrame(pai);
        f->setFrameShape(QFrame::Box);
        return f;
    }
    }
    return nullptr;
}

bool recebeFoco(TipoControle t)
{
    switch (t) {
    case TipoControle::Texto:
    case TipoControle::TextoLongo:
    case TipoControle::Mascara:
    case TipoControle::Combo:
    case TipoControle::ComboFixo:
    case TipoControle::Botao:
    case TipoControle::Marca:
    case TipoControle::Opcao:
    case TipoControle::Grade:
    case TipoControle::Lista:
        return true;
    default:
        return false;
    }
}

} // namespace

QList<QWidget*> constroiFormulario(QWidget* form, const QList<DefControle>& controles)
{
    QWidget* base = form;
    if (auto* mw = qobject_cast<QMainWindow*>(form)) {
        if (!mw->centralWidget())
            mw->setCentralWidget(new QWidget(mw));
        base = mw->centralWidget();
    }
    QHash<QString, QWidget*> porNome;
    QList<QWidget*> criados;
    QWidget* anterior = nullptr;
    for (const DefControle& d : controles) {
        QWidget* pai = base;
        QTabWidget* abas = nullptr;
        if (!d.pai.isEmpty()) {
            pai = porNome.value(d.pai, base);
            abas = qobject_cast<QTabWidget*>(pai);
        }
        QWidget* w = cria(d, abas ? nullptr : pai);
        w->setObjectName(d.nome);
        if (abas) {
            abas->addTab(w, d.legenda);
        } else {
            w->setGeometry(twips(d.esquerda), twips(d.topo), qMax(1, twips(d.largura)), qMax(1, twips(d.altura)));
        }
        if (d.opcoes & Opcao::Oculto)
            w->setVisible(false);
        if (d.opcoes & Opcao::Desabilitado)
            w->setEnabled(false);
        if (d.opcoes & Opcao::SomenteLeitura) {
            if (auto* le = qobject_cast<QLineEdit*>(w))
                le->setReadOnly(true);
            else if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
                pt->setReadOnly(true);
        }
        if (d.opcoes & Opcao::Negrito) {
            QFont f = w->font();
            f.setBold(true);
            w->setFont(f);
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (d.opcoes & Opcao::Direita)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (d.opcoes & Opcao::Centro)
                l->setAlignment(Qt::AlignCenter);
        } else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            if (d.opcoes & Opcao::Direita)
                le->setAlignment(Qt::AlignRight);
        }
        if (recebeFoco(d.tipo)) {
            if (d.opcoes & Opcao::ForaDoTab) {
                w->setFocusPolicy(Qt::ClickFocus);
            } else {
                if (anterior)
                    QWidget::setTabOrder(anterior, w);
                anterior = w;
            }
        }
        porNome.insert(d.nome, w);
        criados.append(w);
    }
    return criados;
}

void mostraPagina(QWidget* campo)
{
    for (QWidget* w = campo; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* pilha = w->parentWidget();
        auto* abas = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (abas && abas->indexOf(w) >= 0)
            abas->setCurrentWidget(w);
    }
}

QString textoDe(const QWidget* campo)
{
    if (!campo)
        return QString();
    if (auto* m = qobject_cast<const CampoMascara*>(campo))
        return m->texto();
    if (auto* le = qobject_cast<const QLineEdit*>(campo))
        return le->text();
    if (auto* c = qobject_cast<const QComboBox*>(campo))
        return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(campo))
        return l->text();
    if (auto* pt = qobject_cast<const QPlainTextEdit*>(campo))
        return pt->toPlainText();
    if (auto* cb = qobject_cast<const QCheckBox*>(campo))
        return cb->isChecked() ? QStringLiteral("SIM") : QStringLiteral("NÃO");
    if (auto* b = qobject_cast<const QAbstractButton*>(campo))
        return b->text();
    return QString();
}

void defineTexto(QWidget* campo, const QString& texto)
{
    if (!campo)
        return;
    if (auto* m = qobject_cast<CampoMascara*>(campo))
        m->setTexto(texto);
    else if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(campo)) {
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(c->findText(texto));
    } else if (auto* l = qobject_cast<QLabel*>(campo))
        l->setText(texto);
    else if (auto* pt = qobject_cast<QPlainTextEdit*>(campo))
        pt->setPlainText(texto);
    else if (auto* cb = qobject_cast<QCheckBox*>(campo))
        cb->setChecked(texto == QLatin1String("SIM"));
}

namespace {

// A letter two entries of one bar carry ("&Exclui" and "&Entrada") is no command: Alt and that letter
// go from one entry to the other, as Qt moves between its own ambiguous shortcuts, and run neither (the bar on
// its own would run whichever Qt met first, a delete among them). The clerk runs the one shown by Enter, or by
// its other letter.
class LetraRepetida : public QObject
{
public:
    explicit LetraRepetida(QMenuBar* barra) : QObject(barra) { setObjectName(QStringLiteral("letraRepetida")); }

    static void instala(QMenuBar* barra)
    {
        if (!barra->findChild<LetraRepetida*>(QStringLiteral("letraRepetida"), Qt::FindDirectChildrenOnly))
            barra->installEventFilter(new LetraRepetida(barra));
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::Shortcut)
            return false;
        const auto* atalho = static_cast<QShortcutEvent*>(evento);
        if (!atalho->isAmbiguous())
            return false;
        auto* barra = static_cast<QMenuBar*>(objeto);
        QList<QAction*> mesmas;
        for (QAction* a : barra->actions())
            if (a->isVisible() && a->isEnabled() && QKeySequence::mnemonic(a->text()) == atalho->key())
                mesmas << a;
        if (!mesmas.isEmpty()) {
            const qsizetype atual = mesmas.indexOf(barra->activeAction());
            barra->setActiveAction(mesmas.at((atual + 1) % mesmas.size()));
        }
        return true;
    }
};

} // namespace

QAction* acaoDeMenu(QMenuBar* barra, const QString& nome, const QString& legenda)
{
    LetraRepetida::instala(barra);
    InicioComando::instala();
    QAction* a = barra->addAction(legenda);
    a->setObjectName(nome);
    return a;
}

namespace {

// The menu bar takes the focus while the clerk goes along it from the keyboard (Alt, the arrows), and gives it
// back only when nothing else took it meanwhile: after a command whose box or other window had the focus, the
// window was left with its menu bar as the control to focus, which shows no frame and types nothing. The window
// keeps the control the clerk was last in, and after every command of its bar a control of the window has the
// focus again: the one the command chose, else that one, else the first the clerk reaches with Tab. A command
// that opened another window leaves the keyboard to it: the focus comes back only when the clerk comes back.
// The focus is given back as the menu bar gives it back, so the control takes it as it was left (its caret and
// selection, its list closed), not as a control the clerk moves into.
class FocoAposComando : public QObject
{
public:
    explicit FocoAposComando(QMainWindow* janela) : QObject(janela->menuBar()), m_janela(janela)
    {
        setObjectName(QStringLiteral("focoAposComando"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
            if (controleDaJanela(agora))
                m_ultimo = agora;
        });
        janela->installEventFilter(this);
        // The bar's own entries give the focus back once their command is over (montaMenu); an entry of one of
        // its drop-down menus is told to the bar once its command is over.
        QMenuBar* barra = janela->menuBar();
        // The windows on screen while the clerk goes along the bar, before an entry of a drop-down menu runs.
        connect(barra, &QMenuBar::hovered, this, [this] { m_antesDoMenu = janelasAVista(); });
        connect(barra, &QMenuBar::triggered, this, [this, barra](QAction* a) {
            if (!barra->actions().contains(a))
                aposComando(m_antesDoMenu);
        });
    }

    static FocoAposComando* de(QMainWindow* janela)
    {
        auto* f = janela->menuBar()->findChild<FocoAposComando*>(QStringLiteral("focoAposComando"),
                                                                 Qt::FindDirectChildrenOnly);
        return f ? f : new FocoAposComando(janela);
    }

    // The windows on screen before a command, to tell afterwards whether it opened one.
    static QList<QPointer<QWidget>> janelasAVista()
    {
        QList<QPointer<QWidget>> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (ehJanelaAVista(w))
                r << w;
        return r;
    }

    void aposComando(const QList<QPointer<QWidget>>& antes)
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w != janela() && ehJanelaAVista(w) && !antes.contains(w)) {
                m_aoVoltar = true;
                return;
            }
        }
        devolve();
    }

    void devolve()
    {
        QWidget* j = janela();
        if (!j || !j->isVisible() || controleDaJanela(j->focusWidget()))
            return;
        QWidget* alvo = controleDaJanela(m_ultimo) ? m_ultimo.data() : primeiroControle();
        if (alvo)
            alvo->setFocus(alvo == m_ultimo ? Qt::MenuBarFocusReason : Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Back on the window after the one a command opened; Qt gives the window its focus once the activation
        // is over.
        if (e->type() == QEvent::WindowActivate && m_aoVoltar && o == m_janela.data()) {
            m_aoVoltar = false;
            QTimer::singleShot(0, this, [this] { devolve(); });
        }
        return false;
    }

private:
    // Held as a plain widget: a window being destroyed is one from QMainWindow's destructor on, and while its
    // fields go (a drop-down's list closing, a field losing the focus) the focus still moves; it must not be
    // read as the window it was.
    QPointer<QWidget> m_janela;
    QPointer<QWidget> m_ultimo;
    bool m_aoVoltar = false;
    QList<QPointer<QWidget>> m_antesDoMenu;

    static bool ehJanelaAVista(const QWidget* w)
    {
        const Qt::WindowType tipo = w->windowType();
        return w->isVisible() && tipo != Qt::Popup && tipo != Qt::ToolTip && tipo != Qt::SplashScreen &&
               !qobject_cast<const QMenu*>(w);
    }

    // The window while it is one: null once it is gone or being destroyed.
    QMainWindow* janela() const { return qobject_cast<QMainWindow*>(m_janela.data()); }

    bool controleDaJanela(QWidget* w) const
    {
        QWidget* j = janela();
        return w && j && w != j && w->window() == j && !qobject_cast<QMenuBar*>(w) && !qobject_cast<QMenu*>(w) &&
               w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
    }

    QWidget* primeiroControle() const
    {
        QWidget* j = janela();
        for (QWidget* w = j ? j->nextInFocusChain() : nullptr; w && w != j; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && controleDaJanela(w))
                return w;
        return nullptr;
    }
};

} // namespace

QList<QAction*> montaMenu(QMainWindow* janela, const QList<EntradaMenu>& entradas)
{
    FocoAposComando* foco = FocoAposComando::de(janela);
    QList<QAction*> r;
    for (const EntradaMenu& e : entradas) {
        QAction* a = acaoDeMenu(janela->menuBar(), e.nome, e.legenda);
        if (!e.tecla.isEmpty()) {
            a->setShortcut(e.tecla);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        QObject::connect(a, &QAction::triggered, janela, [acao = e.acao, foco = QPointer(foco)] {
            const QList<QPointer<QWidget>> antes = FocoAposComando::janelasAVista();
            acao();
            if (foco)
                foco->aposComando(antes);
        });
        r.append(a);
    }
    return r;
}

void devolveFocoDaBarra(QMainWindow* janela)
{
    if (qobject_cast<QMenuBar*>(QApplication::focusWidget()) && QApplication::focusWidget()->window() == janela)
        FocoAposComando::de(janela)->devolve();
}

void tamanhoTwips(QWidget* form, int largura, int altura)
{
    QSize s(twips(largura), twips(altura));
    if (auto* mw = qobject_cast<QMainWindow*>(form)) {
        if (mw->menuWidget())
            s.rheight() += mw->menuWidget()->sizeHint().height();
    }
    form->resize(s);
}

} // namespace tavra
