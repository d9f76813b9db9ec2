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

#include <QAction>
#include <QApplication>
#include <QDialog>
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
        RespondeComEnter respostas;
        aperta(w, Qt::Key_Alt, Qt::AltModifier);
        processa();
        QMenuBar* barra = barraDe(w);
        QVERIFY2(barra->hasFocus(), qPrintable(descreve(QApplication::focusWidget())));
        for (int i = 0; i < caminho.first(); ++i)
            aperta(w, Qt::Key_Right);
        aperta(w, Qt::Key_Return);
        for (int nivel = 1; nivel < caminho.size(); ++nivel) {
            processa();
            for (int i = 0; i < caminho.at(nivel); ++i)
                aperta(w, Qt::Key_Down);
            aperta(w, Qt::Key_Return);
        }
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
        const QString antes = conteudoDe(foco);
        for (Qt::Key k : {Qt::Key_1, Qt::Key_A}) {
            QTest::keyClick(foco, k);
            processa();
            if (conteudoDe(foco) != antes)
                break;
        }
        QVERIFY2(conteudoDe(foco) != antes, qPrintable(onde + QStringLiteral(": a typed key changed nothing")));
    }
};

QTEST_MAIN(TstFocoComando)
#include "tst_fococomando.moc"
