// The clerk without a mouse: every command of every window's menu bar run from the keyboard (Alt, the arrows to
// the entry, Enter; an entry of a drop-down menu: Down to it and Enter), every box it shows answered with Enter
// as the clerk answers it. Afterwards a control of the window has the focus, shows its frame, and a key typed
// reaches a field. Tab and Shift+Tab walk each window: every stop is a control the clerk sees framed. The windows
// and their commands come from the registry and the menu bars their tables built, not from a list kept here.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "telas.h"
#include "testkit/foco.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace tavra;
using namespace tavra::teste;

namespace {

// One command of a menu bar: the window, and the place of its entry among those the arrows reach, on the bar and
// then in each drop-down menu down to it.
struct Comando
{
    QString janela;
    QList<int> caminho;
    QString legenda;
};

QMenuBar* barraDe(QWidget* janela)
{
    auto* mw = qobject_cast<QMainWindow*>(janela);
    return mw ? qobject_cast<QMenuBar*>(mw->menuWidget()) : nullptr;
}

// The entries the arrows stop at: visible, enabled, no separators.
QList<QAction*> alcancaveis(const QList<QAction*>& acoes)
{
    QList<QAction*> r;
    for (QAction* a : acoes)
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            r << a;
    return r;
}

// The commands under these entries: each entry's own, or those of the menu it opens.
void juntaComandos(const QString& janela, const QList<QAction*>& acoes, const QList<int>& acima,
                   const QString& legendaAcima, QList<Comando>& todos)
{
    const QList<QAction*> entradas = alcancaveis(acoes);
    for (int i = 0; i < entradas.size(); ++i) {
        QAction* a = entradas.at(i);
        const QString legenda = legendaAcima + a->text().remove(QLatin1Char('&')).trimmed();
        if (a->menu())
            juntaComandos(janela, a->menu()->actions(), acima + QList<int>{i}, legenda + QLatin1Char('/'), todos);
        else
            todos.append({janela, acima + QList<int>{i}, legenda});
    }
}

// Every command of every registered window that has a menu bar, on the small store.
const QList<Comando>& comandos()
{
    static QList<Comando> todos;
    if (!todos.isEmpty())
        return todos;
    for (const QString& nome : Janelas::nomes()) {
        Ambiente amb;
        QWidget* w = abreNaLojaPequena(nome);
        if (QMenuBar* barra = w ? barraDe(w) : nullptr)
            juntaComandos(nome, barra->actions(), {}, QString(), todos);
        Janelas::fechaTodas();
        processa();
    }
    return todos;
}

// A key pressed where the keyboard goes now: an open drop-down menu, else the control that has the focus (the
// window itself when nothing has it).
void aperta(QWidget* janela, Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* alvo = QApplication::activePopupWidget();
    if (!alvo)
        alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = QApplication::activeWindow() ? QApplication::activeWindow() : janela;
    QTest::keyClick(alvo, tecla, mod);
}

// The command run as the clerk runs it: Alt, the arrows to its entry, Enter; Down to the entry of a drop-down
// menu and Enter.
void executa(QWidget* janela, const QList<int>& caminho)
{
    aperta(janela, Qt::Key_Alt, Qt::AltModifier);
    processa();
    QMenuBar* barra = barraDe(janela);
    QVERIFY2(barra->hasFocus(), qPrintable(descreve(QApplication::focusWidget())));
    for (int i = 0; i < caminho.first(); ++i)
        aperta(janela, Qt::Key_Right);
    aperta(janela, Qt::Key_Return);
    for (int nivel = 1; nivel < caminho.size(); ++nivel) {
        processa();
        for (int i = 0; i < caminho.at(nivel); ++i)
            aperta(janela, Qt::Key_Down);
        aperta(janela, Qt::Key_Return);
    }
}

// The line a control types into: a line edit's own, a drop-down's.
QLineEdit* linhaDe(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->lineEdit();
    return qobject_cast<QLineEdit*>(w);
}

// The drop-downs of a window that open their list when the clerk comes into them.
const QStringList& listasQueAbrem(const QString& janela)
{
    static QHash<QString, QStringList> porJanela;
    if (!porJanela.contains(janela)) {
        Ambiente amb;
        QStringList nomes;
        if (QWidget* w = abreNaLojaPequena(janela))
            for (QComboBox* c : w->findChildren<QComboBox*>())
                if (c->property("abreLista").toBool() && c->isEnabled() && c->focusPolicy() != Qt::NoFocus)
                    nomes << c->objectName();
        Janelas::fechaTodas();
        processa();
        porJanela.insert(janela, nomes);
    }
    return porJanela[janela];
}

// The controls of a window that came into the focus as the clerk comes into them (not given it back) after another
// window came up over it: on a real screen the new window is made active only a moment later, by the window
// manager, and a control entered meanwhile (a drop-down opening its list) takes the keys meant for the new window.
class FocoAtras : public QObject
{
public:
    explicit FocoAtras(QWidget* janela) : m_janela(janela) { qApp->installEventFilter(this); }
    ~FocoAtras() override { qApp->removeEventFilter(this); }
    QStringList entrados;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn && m_novaJanela && m_janela && w->window() == m_janela) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(e)->reason();
            if (razao != Qt::MenuBarFocusReason && razao != Qt::ActiveWindowFocusReason &&
                razao != Qt::PopupFocusReason)
                entrados << descreve(w);
        }
        if (e->type() == QEvent::Show && w != m_janela && w->isWindow() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && !qobject_cast<QMenu*>(w))
            m_novaJanela = true;
        return false;
    }

private:
    QPointer<QWidget> m_janela;
    bool m_novaJanela = false;
};

// The boxes the program shows answered as the clerk answers them: Enter, once each box is up; a box Enter does
// not close (a file dialog with no name) is closed with Esc.
class RespondeComEnter : public QObject
{
public:
    RespondeComEnter()
    {
        Mensagem::removeRespondedor();
        m_relogio.setInterval(10);
        QObject::connect(&m_relogio, &QTimer::timeout, this, [this] { responde(); });
        m_relogio.start();
    }
    QStringList caixas;

private:
    QTimer m_relogio;
    QPointer<QWidget> m_caixa;
    int m_vezes = 0;

    void responde()
    {
        QWidget* caixa = QApplication::activeModalWidget();
        if (!caixa || !caixa->isVisible())
            return;
        if (caixa != m_caixa) {
            m_caixa = caixa;
            m_vezes = 0;
            auto* mb = qobject_cast<QMessageBox*>(caixa);
            caixas << (mb ? mb->text() : descreve(caixa));
        }
        QApplication::setActiveWindow(caixa);
        QWidget* foco = caixa->focusWidget() ? caixa->focusWidget() : caixa;
        if (++m_vezes <= 3)
            QTest::keyClick(foco, Qt::Key_Return);
        else if (m_vezes <= 6)
            QTest::keyClick(foco, Qt::Key_Escape);
        else if (auto* d = qobject_cast<QDialog*>(caixa))
            d->reject();
        else
            caixa->close();
    }
};

} // namespace

class TstFocoComando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registraTodasJanelas();
        QVERIFY(!comandos().isEmpty());
    }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // After the command and its boxes, the clerk types on: the key reaches a control of the window that shows
    // its frame, and a field takes it.
    void focoDepoisDoComando_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QList<int>>("caminho");
        QTest::addColumn<bool>("digita");
        for (const Comando& c : comandos())
            for (bool digita : {false, true})
                QTest::addRow("%s: %s%s", qPrintable(c.janela), qPrintable(c.legenda), digita ? " after typing" : "")
                    << c.janela << c.caminho << digita;
    }
    void focoDepoisDoComando()
    {
        QFETCH(QString, janela);
        QFETCH(QList<int>, caminho);
        QFETCH(bool, digita);
        Ambiente amb;
        QPointer<QWidget> w = abreNaLojaPequena(janela);
        QVERIFY(w);
        // The clerk fills the field the window opens on (a name, a reference) before the command, or runs it on
        // the window as it opened.
        if (digita && QApplication::focusWidget() && recebeTexto(QApplication::focusWidget()))
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        // Where the clerk left the line he was typing in: its text and caret.
        QPointer<QWidget> campo = QApplication::focusWidget();
        QLineEdit* linha = campo ? linhaDe(campo) : nullptr;
        const QString textoAntes = linha ? linha->text() : QString();
        const int cursorAntes = linha ? linha->cursorPosition() : 0;
        const QString selecaoAntes = linha ? linha->selectedText() : QString();
        RespondeComEnter respostas;
        executa(w, caminho);
        if (QTest::currentTestFailed())
            return;
        processaTudo();
        if (!w || !w->isVisible())
            return; // the command closed the window
        // A window the command opened over this one is closed by the clerk, who comes back to this one.
        QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != w) {
            ativa->close();
            processaTudo();
            QVERIFY(w);
        }
        QApplication::setActiveWindow(w);
        processaTudo();
        QWidget* foco = QApplication::focusWidget();
        const QString onde = QStringLiteral("focus on %1 after boxes \"%2\"")
                                 .arg(descreve(foco), respostas.caixas.join(QStringLiteral("\", \"")));
        QVERIFY2(foco && foco->window() == w && !qobject_cast<QMenuBar*>(foco), qPrintable(onde));
        QVERIFY2(molduraAVista(foco), qPrintable(onde + QStringLiteral(": no frame seen")));
        if (!recebeTexto(foco))
            return;
        // Back in the line he left, as he left it (the command changed nothing there): the caret where it was,
        // nothing selected anew, so the next key goes on from what he typed.
        if (digita && foco == campo && linha && linha->text() == textoAntes) {
            QCOMPARE(linha->selectedText(), selecaoAntes);
            QCOMPARE(linha->cursorPosition(), cursorAntes);
            QTest::keyClick(foco, Qt::Key_1);
            processa();
            const QString depois = linha->text();
            QVERIFY2(depois.left(cursorAntes) == textoAntes.left(cursorAntes) && depois != textoAntes,
                     qPrintable(QStringLiteral("%1: \"%2\" became \"%3\"").arg(onde, textoAntes, depois)));
            if (linha->inputMask().isEmpty())
                QCOMPARE(depois, textoAntes.left(cursorAntes) + QLatin1Char('1') + textoAntes.mid(cursorAntes));
            return;
        }
        const QString antes = conteudoDe(foco);
        for (Qt::Key k : {Qt::Key_1, Qt::Key_A}) {
            QTest::keyClick(foco, k);
            processa();
            if (conteudoDe(foco) != antes)
                break;
        }
        QVERIFY2(conteudoDe(foco) != antes, qPrintable(onde + QStringLiteral(": a typed key changed nothing")));
    }

    // A command that opens a window, run while the clerk is in a drop-down that opens its list when he comes into
    // it: the new window holds the keys, no list is left open behind it, and the drop-down keeps what it held.
    void listaNaoAbreAtrasDaJanelaNova_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QList<int>>("caminho");
        QTest::addColumn<QString>("lista");
        for (const Comando& c : comandos())
            for (const QString& lista : listasQueAbrem(c.janela))
                QTest::addRow("%s: %s from %s", qPrintable(c.janela), qPrintable(c.legenda), qPrintable(lista))
                    << c.janela << c.caminho << lista;
    }
    void listaNaoAbreAtrasDaJanelaNova()
    {
        QFETCH(QString, janela);
        QFETCH(QList<int>, caminho);
        QFETCH(QString, lista);
        Ambiente amb;
        QPointer<QWidget> w = abreNaLojaPequena(janela);
        QVERIFY(w);
        QPointer<QComboBox> combo = w->findChild<QComboBox*>(lista);
        QVERIFY(combo);
        // The clerk comes into the drop-down (its list opens) and closes the list.
        combo->setFocus(Qt::TabFocusReason);
        processaTudo();
        if (combo->view()->isVisible())
            QTest::keyClick(combo->view(), Qt::Key_Escape);
        processaTudo();
        QVERIFY2(combo->hasFocus() && !QApplication::activePopupWidget(),
                 qPrintable(descreve(QApplication::focusWidget())));
        const QString antes = combo->currentText();
        RespondeComEnter respostas;
        FocoAtras atras(w);
        executa(w, caminho);
        if (QTest::currentTestFailed())
            return;
        processaTudo();
        QWidget* nova = QApplication::activeWindow();
        if (!w || !combo || !nova || nova == w)
            return; // the command opened no window that stayed
        QVERIFY2(atras.entrados.isEmpty(),
                 qPrintable(QStringLiteral("the focus went into %1 behind %2: %3")
                                .arg(janela, descreve(nova), atras.entrados.join(QStringLiteral(", ")))));
        // The new window's own list may open as it opens; none of the window left behind.
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY2(!popup || !popup->parentWidget() || popup->parentWidget()->window() != w,
                 qPrintable(QStringLiteral("a list of %1 is open over %2").arg(janela, descreve(nova))));
        QVERIFY(!combo->view()->isVisible());
        QWidget* foco = QApplication::focusWidget();
        QVERIFY2(!foco || foco->window() == nova || (popup && foco->window() == popup), qPrintable(descreve(foco)));
        // Keys typed now are the new window's, never the drop-down's left behind.
        aperta(nova, Qt::Key_Down);
        processaTudo();
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), antes);
        QVERIFY(!combo->view()->isVisible());
    }
};

QTEST_MAIN(TstFocoComando)
#include "tst_fococomando.moc"
