// Every window of the program, as the clerk finds it at the keyboard: the control that has the focus shows it at
// a glance, whatever its kind (a field, a button, an option of a menu, a grid), and an Alt chord that no control
// of the window answers does nothing: it is not typed into the field, nor does it start editing a cell.

#include "app/aplicacao.h"
#include "common/formulario.h"
#include "common/janelas.h"
#include "telas.h"
#include "testkit/ambiente.h"
#include "testkit/foco.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The pixels that differ clearly between two pictures of one control: a change of shade the eye does not
// catch counts for nothing.
int pixelsMudados(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) >= 150)
                ++n;
        }
    return n;
}

// The letters a window answers with Alt: underlined in its buttons, labels, frames, page tabs and menus.
QString letrasDeAtalho(QWidget* janela)
{
    QStringList textos;
    for (auto* b : janela->findChildren<QAbstractButton*>())
        textos << b->text();
    for (auto* l : janela->findChildren<QLabel*>())
        textos << l->text();
    for (auto* g : janela->findChildren<QGroupBox*>())
        textos << g->title();
    for (auto* t : janela->findChildren<QTabBar*>())
        for (int i = 0; i < t->count(); ++i)
            textos << t->tabText(i);
    for (auto* a : janela->findChildren<QAction*>())
        textos << a->text();
    QString letras;
    static const QRegularExpression atalho(QStringLiteral("&([^&])"));
    for (const QString& t : textos)
        for (const auto& m : atalho.globalMatch(QString(t).replace(QStringLiteral("&&"), QString())))
            letras += m.captured(1).toLower();
    return letras;
}

// Tab pressed all round the window, then Shift+Tab, from the control that has the focus: each stop not framed in
// sight is noted, with where the walk began.
void percorre(QWidget* janela, const QString& inicio, QStringList& semMarca)
{
    QWidget* partida = QApplication::focusWidget();
    const int passos = int(focaveis(janela).size()) + 2;
    for (const auto& [tecla, mod] :
         {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
        const QString nomeTecla = tecla == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        if (partida && partida->isVisible())
            partida->setFocus(Qt::TabFocusReason);
        processa();
        for (int i = 1; i <= passos && janela->isVisible(); ++i) {
            // The keys go to an open list first, as the keyboard's do.
            QWidget* foco =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            if (!foco || (foco->window() != janela && foco != QApplication::activePopupWidget()))
                break;
            QTest::keyClick(foco, tecla, mod);
            processa();
            QWidget* agora = QApplication::focusWidget();
            if (!janela->isVisible())
                break;
            // A drop-down that opens its list as the clerk comes in has the focus in the list.
            const bool naJanela =
                agora && (agora->window() == janela || agora->window() == QApplication::activePopupWidget());
            if (!naJanela || !molduraAVista(agora))
                semMarca << QStringLiteral("%1, %2 x%3: %4").arg(inicio, nomeTecla).arg(i).arg(descreve(agora));
        }
    }
}

} // namespace

class TstFocoVisivel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registraTodasJanelas(); }
    void cleanup() { Janelas::fechaTodas(); }

    void janelas_data()
    {
        QTest::addColumn<QString>("janela");
        const QStringList nomes = Janelas::nomes();
        QVERIFY(!nomes.isEmpty());
        for (const QString& nome : nomes)
            QTest::newRow(qPrintable(nome)) << nome;
    }

    // Each control that can take the focus looks clearly different with it than without it: at least a frame
    // of one pixel all round changes colour, in a shade the eye tells apart at once.
    void focoAVista_data() { janelas_data(); }
    void focoAVista()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QWidget* w = abreNaLojaPequena(janela);
        if (!w)
            QSKIP("the window does not stay open by itself");
        const QList<QWidget*> controles = focaveis(w);
        QStringList semMarca;
        for (QWidget* c : controles) {
            if (!c->isVisible() || !c->isEnabled())
                continue;
            if (QWidget* f = QApplication::focusWidget())
                f->clearFocus();
            processa();
            if (c->hasFocus())
                continue;
            const QImage sem = c->grab().toImage();
            c->setFocus(Qt::TabFocusReason);
            if (!c->hasFocus())
                continue;
            const QImage com = c->grab().toImage();
            const int minimo = 2 * (c->width() + c->height()) - 4;
            if (pixelsMudados(sem, com) < minimo)
                semMarca << descreve(c);
        }
        QVERIFY2(semMarca.isEmpty(), qPrintable(semMarca.join(QStringLiteral(", "))));
    }

    // The window opens with the focus on a control of its own that shows its frame, where the clerk types at
    // once: never on the tabs of its pages, which take no typing.
    void aberturaNumCampo_data() { janelas_data(); }
    void aberturaNumCampo()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QWidget* w = abreNaLojaPequena(janela);
        if (!w)
            QSKIP("the window does not stay open by itself");
        QWidget* foco = QApplication::focusWidget();
        if (QApplication::activePopupWidget() || focaveis(w).isEmpty())
            return; // a drop-down that opens its list at once, to choose from it; a window with nothing to type in
        QVERIFY2(foco && foco->window() == w && !qobject_cast<QTabBar*>(foco), qPrintable(descreve(foco)));
        QVERIFY2(molduraAVista(foco), qPrintable(descreve(foco)));
    }

    // Tab and Shift+Tab walk the window from where it opens, and from the first control of each page of its tabs:
    // every stop is a control of the window the clerk sees framed, never a control hidden on another page, below
    // the window's edge, drawn under another one or with no size, where typed keys would go nowhere the clerk
    // can see.
    void tabulacaoAVista_data() { janelas_data(); }
    void tabulacaoAVista()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QWidget* w = abreNaLojaPequena(janela);
        if (!w)
            QSKIP("the window does not stay open by itself");
        QStringList semMarca;
        percorre(w, QStringLiteral("opening"), semMarca);
        for (QTabWidget* abas : w->findChildren<QTabWidget*>()) {
            for (int p = 0; p < abas->count(); ++p) {
                if (!abas->isVisible() || !abas->isTabEnabled(p))
                    continue;
                abas->setCurrentIndex(p);
                processa();
                QWidget* primeiro = nullptr;
                for (QWidget* c = abas->widget(p)->nextInFocusChain(); c && c != abas->widget(p);
                     c = c->nextInFocusChain())
                    if (abas->widget(p)->isAncestorOf(c) && focaveis(w).contains(c)) {
                        primeiro = c;
                        break;
                    }
                if (!primeiro)
                    continue;
                primeiro->setFocus(Qt::TabFocusReason);
                processa();
                percorre(w, QStringLiteral("page \"%1\"").arg(abas->tabText(p)), semMarca);
            }
        }
        QVERIFY2(semMarca.isEmpty(), qPrintable(semMarca.join(QStringLiteral(", "))));
    }

    // Alt with a letter no control of the window answers, in every control that takes typing: nothing typed,
    // no cell opened for editing, no message.
    void altSemDonoNaoDigita_data() { janelas_data(); }
    void altSemDonoNaoDigita()
    {
        QFETCH(QString, janela);
        Ambiente amb;
        QWidget* w = abreNaLojaPequena(janela);
        if (!w)
            QSKIP("the window does not stay open by itself");
        const QString usadas = letrasDeAtalho(w);
        QList<Qt::Key> livres;
        for (char l = 'a'; l <= 'z' && livres.size() < 2; ++l)
            if (!usadas.contains(QLatin1Char(l)))
                livres.append(Qt::Key(Qt::Key_A + (l - 'a')));
        QVERIFY(!livres.isEmpty());
        QStringList digitados;
        for (QWidget* c : focaveis(w)) {
            if (!recebeTexto(c) || !c->isVisible() || !c->isEnabled())
                continue;
            foca(c);
            if (!c->hasFocus())
                continue;
            const QString antes = conteudoDe(c);
            const QStringList mensagens = amb.textos();
            for (Qt::Key k : livres)
                QTest::keyClick(c, k, Qt::AltModifier);
            processa();
            if (conteudoDe(c) != antes)
                digitados << QStringLiteral("%1: \"%2\" became \"%3\"").arg(descreve(c), antes, conteudoDe(c));
            if (amb.textos() != mensagens)
                digitados << QStringLiteral("%1: said \"%2\"").arg(descreve(c), amb.ultimoTexto());
        }
        QVERIFY2(digitados.isEmpty(), qPrintable(digitados.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TstFocoVisivel)
#include "tst_focovisivel.moc"
