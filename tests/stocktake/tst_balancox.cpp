#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "sales/itensvenda.h"
#include "stock/registro.h"
#include "stockquery/saldoestoque.h"
#include "stocktake/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

// The stock-taking window, through the X window system's own key delivery and real boxes: the next count typed
// while the save of a count waits past its time on another terminal is never joined into the count refused.
class TstBalancoX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        balancoestoque::registraJanelas();
        estoque::registraJanelas();
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void proximaContagemDigitadaNaEspera()
    {
        Ambiente amb;
        Mensagem::removeRespondedor(); // real boxes
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {3})
            .referencia(QStringLiteral("0001"), QStringLiteral("MEIA"), {1});
        QWidget* w = Janelas::abre(QStringLiteral("balanco"));
        QVERIFY(w);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto* gr = w->findChild<QLineEdit*>(QStringLiteral("GR"));
        auto* e7 = w->findChild<QLineEdit*>(QStringLiteral("E7"));
        QVERIFY(gr && e7);
        gr->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), gr);
        TecladoX teclado;
        // The pending count, typed by hand: 000101, Enter, 3.
        teclado.digita(QStringLiteral("000101\r"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), e7, 10000);
        e7->selectAll();
        teclado.digita(QStringLiteral("3"), 120, 50);
        QTRY_COMPARE(e7->text(), QStringLiteral("3"));
        AtendeCaixas caixas;
        {
            LojaOcupada outra(-1, 3000);
            QVERIFY(outra.ok());
            // Enter in QUANTID. saves the count; during the wait the next count is typed by hand.
            caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
            caixas.teclado.digita(QStringLiteral("010103\r2\r"), 120, 300);
            QTRY_VERIFY_WITH_TIMEOUT(!caixas.textos.isEmpty(), 8000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(300);
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        QVERIFY2(recusa.contains(QStringLiteral("não foi usado: \"010103\", \"2\".")), qPrintable(recusa));
        QCOMPARE(gr->text(), QStringLiteral("000101"));
        QCOMPARE(e7->text(), QStringLiteral("3"));
    }
};

QTEST_MAIN(TstBalancoX)
#include "tst_balancox.moc"
