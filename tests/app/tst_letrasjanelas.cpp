// Every window of the registry, as it opens: no two controls the clerk can reach share an Alt letter (the
// bar's entries, buttons, tabs, titled frames and captions that lead to a field), and a letter shown underlined
// is the key of the control it is shown on. Two entries sharing a letter leave Alt+letter lighting the first and
// the second unreachable by its key. The windows are taken from the registry, so one added later is covered.

#include "app/aplicacao.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The letter a caption underlines ("&Grava" gives G), upper case; empty when it underlines none.
QString letra(const QString& legenda)
{
    const QKeySequence s = QKeySequence::mnemonic(legenda);
    if (s.isEmpty())
        return {};
    return QKeySequence(s[0].key()).toString().toUpper();
}

QString nomeDe(const QObject* o, const QString& legenda)
{
    return QStringLiteral("%1 \"%2\"").arg(o->objectName(), legenda);
}

// The controls of a window that an Alt letter reaches, by letter; and the captions whose underlined letter
// would reach nothing or another control.
struct Letras
{
    QMap<QString, QStringList> porLetra;
    QStringList erradas;

    void junta(const QString& l, const QString& quem)
    {
        if (!l.isEmpty())
            porLetra[l] << quem;
    }

    explicit Letras(QWidget* janela)
    {
        const auto alcancavel = [janela](const QWidget* w) { return w->isVisibleTo(janela) && w->isEnabled(); };
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            const QString l = letra(b->text());
            if (l.isEmpty() || !alcancavel(b))
                continue;
            junta(l, nomeDe(b, b->text()));
            if (b->shortcut() != QKeySequence::mnemonic(b->text()))
                erradas << nomeDe(b, b->text()) + QStringLiteral(" tecla ") + b->shortcut().toString();
        }
        for (QLabel* r : janela->findChildren<QLabel*>()) {
            const QString l = letra(r->text());
            if (l.isEmpty() || !r->buddy() || !alcancavel(r))
                continue;
            if (alcancavel(r->buddy()))
                junta(l, nomeDe(r, r->text()));
            else
                erradas << nomeDe(r, r->text()) + QStringLiteral(" leva a um campo fora de alcance");
        }
        for (QGroupBox* g : janela->findChildren<QGroupBox*>())
            if (alcancavel(g))
                junta(letra(g->title()), nomeDe(g, g->title()));
        for (QTabBar* t : janela->findChildren<QTabBar*>())
            if (alcancavel(t))
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabEnabled(i) && t->isTabVisible(i))
                        junta(letra(t->tabText(i)), nomeDe(t, t->tabText(i)));
        for (QMenuBar* barra : janela->findChildren<QMenuBar*>())
            if (alcancavel(barra))
                for (QAction* a : barra->actions())
                    if (a->isVisible() && a->isEnabled())
                        junta(letra(a->text()), nomeDe(a, a->text()));
    }
};

} // namespace

class TstLetrasJanelas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup()
    {
        Janelas::fechaTodas();
        processa();
    }

    // The check itself tells a clash and a letter on the wrong control, on a window made for it.
    void acusaLetraRepetida()
    {
        QWidget w;
        auto* barra = new QMenuBar(&w);
        barra->addAction(QStringLiteral("&Exclui"))->setObjectName(QStringLiteral("a"));
        barra->addAction(QStringLiteral("&Entrada"))->setObjectName(QStringLiteral("b"));
        auto* volta = new QPushButton(QStringLiteral("&Volta"), &w);
        volta->move(0, 40);
        volta->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
        w.show();
        const Letras l(&w);
        QCOMPARE(l.porLetra.value(QStringLiteral("E")).size(), 2);
        QCOMPARE(l.erradas.size(), 1);
    }

    void letrasUnicas_data()
    {
        QTest::addColumn<QString>("janela");
        for (const QString& nome : Janelas::nomes())
            QTest::newRow(qPrintable(nome)) << nome;
    }
    void letrasUnicas()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QPointer<QWidget> w = Janelas::abre(janela);
        processa();
        if (!w || !w->isVisible())
            return;
        // As it opens, then with each page of its tabs in front.
        const auto confere = [&w](const QString& vista) {
            const Letras l(w);
            QStringList repetidas;
            for (auto it = l.porLetra.cbegin(); it != l.porLetra.cend(); ++it)
                if (it.value().size() > 1)
                    repetidas << QStringLiteral("Alt+%1: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
            QVERIFY2(repetidas.isEmpty(), qPrintable(vista + repetidas.join(QStringLiteral("; "))));
            QVERIFY2(l.erradas.isEmpty(), qPrintable(vista + l.erradas.join(QStringLiteral("; "))));
        };
        confere(QString());
        for (QTabWidget* abas : w->findChildren<QTabWidget*>()) {
            for (int i = 0; w && abas->isVisibleTo(w) && i < abas->count(); ++i) {
                if (!abas->isTabEnabled(i))
                    continue;
                abas->setCurrentIndex(i);
                processa();
                if (w)
                    confere(abas->tabText(i) + QStringLiteral(": "));
            }
        }
    }
};

QTEST_MAIN(TstLetrasJanelas)
#include "tst_letrasjanelas.moc"
