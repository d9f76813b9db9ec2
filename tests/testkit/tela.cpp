/*
 * Helpers that act as the clerk on a window under test: keys sent to the focused widget, fields
 * cleared and typed over, grid cells read and double-clicked. They find widgets by object name and
 * rely on the focus being in place, so each typing helper first focuses its field. Most end by
 * calling processa so the window reacts before the next step. fechaEmDuasParcelas chains them into
 * one sale-closing sequence.
 */
#include "testkit/tela.h"

#include "common/campomascara.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace tavra::teste {

void tecla(Qt::Key k, bool repetida)
{
    QWidget* foco = QApplication::focusWidget();
    QVERIFY2(foco, "no widget has the focus");
    if (!repetida) {
        QTest::keyClick(foco, k);
    } else {
        // Only Return carries text ("\r") on a repeated key; every other repeated key carries
        // empty text.
        const QString texto = k == Qt::Key_Return ? QStringLiteral("\r") : QString();
        QKeyEvent aperta(QEvent::KeyPress, k, Qt::NoModifier, texto, true);
        QApplication::sendEvent(foco, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, k, Qt::NoModifier, texto, true);
        QApplication::sendEvent(foco, &solta);
    }
    processa();
}

void editavel(QWidget* janela, const QString& nome, const QString& texto)
{
    acha<QComboBox>(janela, nome)->setEditText(texto);
}

void digitaCarimbado(const QString& letras, quint32& relogio)
{
    for (qsizetype i = 0; i < letras.size(); ++i) {
        // The first letter is stamped 1000 ms after the clock, and each later letter 80 + 25·i ms
        // after the one before: with relogio at 0, "abc" gets stamps 1000, 1105 and 1235.
        relogio += quint32(i == 0 ? 1000 : 80 + int(i) * 25);
        // The key code is the upper-case letter's Unicode value, but the event text keeps the
        // letter as given.
        QKeyEvent k(QEvent::KeyPress, int(letras.at(i).toUpper().unicode()), Qt::NoModifier, QString(letras.at(i)));
        k.setTimestamp(relogio);
        QApplication::sendEvent(QApplication::focusWidget(), &k);
    }
}

void preenche(QWidget* janela, const QString& nome, const QString& valor)
{
    QWidget* campo = acha(janela, nome);
    foca(campo);
    // A CampoMascara is emptied only when it has no mask; a masked field keeps its text, so what
    // is typed goes over it.
    if (auto* m = qobject_cast<CampoMascara*>(campo)) {
        if (m->mascara().isEmpty())
            m->setTexto(QString());
    } else if (auto* le = qobject_cast<QLineEdit*>(campo))
        le->clear();
    else if (auto* c = qobject_cast<QComboBox*>(campo))
        c->setEditText(QString());
    digita(campo, valor);
    // Tab leaves the field, as a clerk does after typing a value.
    QTest::keyClick(campo, Qt::Key_Tab);
    processa();
}

void fechaEmDuasParcelas(QWidget* venda, const QString& codigo, const QString& vendedor)
{
    auto* gr = acha<QLineEdit>(venda, QStringLiteral("GR"));
    foca(gr);
    gr->clear();
    digita(gr, codigo);
    enter(gr);
    clica(venda, QStringLiteral("Command10"));
    preenche(venda, QStringLiteral("c1"), QStringLiteral("MARIA"));
    preenche(venda, QStringLiteral("k5"), QStringLiteral("2"));
    preenche(venda, QStringLiteral("K3"), QStringLiteral("CAIXA"));
    preenche(venda, QStringLiteral("K4"), QStringLiteral("DINHEIRO"));
    if (!vendedor.isEmpty())
        preenche(venda, QStringLiteral("VEN"), vendedor);
    clica(venda, QStringLiteral("Command4"));
}

void duploClique(QAbstractItemView* grade, int linha, int coluna)
{
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    const QRect r = grade->visualRect(i);
    // A single click comes before the double click, so the view first gets a plain press and
    // release on the cell.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    processa();
}

QString celula(const QAbstractItemView* grade, int linha, int coluna)
{
    // An out-of-range row or column gives an invalid index, whose data converts to an empty
    // string.
    return grade->model()->index(linha, coluna).data().toString();
}

QString celula(const QWidget* janela, const QString& grade, int linha, int coluna)
{
    const auto* g = janela->findChild<QAbstractItemView*>(grade);
    // A missing grid aborts the whole run instead of returning text.
    if (!g)
        qFatal("no grid %s", qPrintable(grade));
    return celula(g, linha, coluna);
}

QString celula(const QWidget* janela, int linha, int coluna)
{
    return celula(janela, QStringLiteral("Grid1"), linha, coluna);
}

void digitaEm(QWidget* janela, const QString& nome, const QString& texto)
{
    QWidget* c = acha(janela, nome);
    // On a window with SSTab1, the page that contains the field is brought to the front so the
    // field can take the focus.
    if (auto* abas = janela->findChild<QTabWidget*>(QStringLiteral("SSTab1")))
        for (int i = 0; i < abas->count(); ++i)
            if (abas->widget(i)->isAncestorOf(c) && abas->currentIndex() != i) {
                abas->setCurrentIndex(i);
                processa();
            }
    foca(c);
    if (auto* le = qobject_cast<QLineEdit*>(c))
        le->clear();
    digita(c, texto);
}

} // namespace tavra::teste
