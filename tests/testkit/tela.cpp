#include "testkit/tela.h"

#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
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
        const QString texto = k == Qt::Key_Return ? QStringLiteral("\r") : QString();
        QKeyEvent aperta(QEvent::KeyPress, k, Qt::NoModifier, texto, true);
        QApplication::sendEvent(foco, &aperta);
        QKeyEvent solta(QEvent::KeyRelease, k, Qt::NoModifier, texto, true);
        QApplication::sendEvent(foco, &solta);
    }
    processa();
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

void editavel(QWidget* janela, const QString& nome, const QString& texto)
{
    acha<QComboBox>(janela, nome)->setEditText(texto);
}

void duploClique(QAbstractItemView* grade, int linha, int coluna)
{
    const QModelIndex i = grade->model()->index(linha, coluna);
    grade->scrollTo(i);
    const QRect r = grade->visualRect(i);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    processa();
}

QString celula(const QAbstractItemView* grade, int linha, int coluna)
{
    return grade->model()->index(linha, coluna).data().toString();
}

QString celula(const QWidget* janela, const QString& grade, int linha, int coluna)
{
    const auto* g = janela->findChild<QAbstractItemView*>(grade);
    if (!g)
        qFatal("no grid %s", qPrintable(grade));
    return celula(g, linha, coluna);
}

QString celula(const QWidget* janela, int linha, int coluna)
{
    return celula(janela, QStringLiteral("Grid1"), linha, coluna);
}

} // namespace tavra::teste
