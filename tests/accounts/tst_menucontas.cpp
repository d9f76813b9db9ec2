/*
 * Checks that checking Option1 in the OPERA2 menu window and clicking Command1 leaves a visible
 * window registered as Contas, titled "Caixa - Contas".
 */
#include "accounts/registro.h"
#include "app/registro.h"
#include "common/janelas.h"
#include "testkit/ambiente.h"
#include "testkit/loja.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tavra;

// The accounts window is reached from the Financeiro menu.
class TstMenuContas : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void financeiroAbreContas()
    {
        // Shell and accounts windows are both registered, so the OPERA2 menu and the Contas window
        // can be found by name.
        shell::registraJanelas();
        contas::registraJanelas();
        teste::Ambiente amb;
        QWidget* menu = Janelas::abre(QStringLiteral("OPERA2"));
        auto* opcao = teste::acha<QRadioButton>(menu, QStringLiteral("Option1"));
        QVERIFY(opcao->isEnabled());
        // Option1 is checked before Command1 is clicked.
        opcao->setChecked(true);
        teste::clica(teste::acha<QPushButton>(menu, QStringLiteral("Command1")));
        QWidget* w = Janelas::existente(QStringLiteral("Contas"));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Caixa - Contas"));
        // Closes every open window so none stays open after the test.
        Janelas::fechaTodas();
    }
};

QTEST_MAIN(TstMenuContas)
#include "tst_menucontas.moc"
