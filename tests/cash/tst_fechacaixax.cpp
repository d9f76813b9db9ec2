#include "cash/registro.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "lancamentos.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);

QStringList lancamentos()
{
    return linhasDe(QStringLiteral("SELECT codigo, A2, A5, A6 FROM CAIXA ORDER BY codigo"));
}

} // namespace

// The cash closing through the X window system's own key delivery and real boxes, while another terminal
// holds the store: what is typed during the wait acts on no field, is never joined into the amount, and is shown
// as not used: on the window beneath once the closing is done, in the refusal otherwise.
class TstFechaCaixaX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        caixa::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void cleanup() { Janelas::fechaTodas(); }

    void fechamentoNaEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("gravado após a espera") << true;
        QTest::newRow("recusado após a espera") << false;
    }
    void fechamentoNaEspera()
    {
        QFETCH(bool, grava);
        Ambiente amb(Hoje);
        Mensagem::removeRespondedor(); // real boxes
        lancamento(QStringLiteral("0000001"), Hoje, QStringLiteral("Crédito"), 15000);
        const QStringList antes = lancamentos();
        JanelaDeBaixo abaixo;
        QVERIFY(QTest::qWaitForWindowActive(&abaixo.w));
        QWidget* w = Janelas::abreModal(QStringLiteral("FECHACX"));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("150,00"));
        acha(w, QStringLiteral("Command28"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("Command28"));

        AtendeCaixas caixas;
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.teclas({"1", "2", "BackSpace", "3", "Tab", "4"}, 70, 300);
            if (grava) {
                QTRY_VERIFY_WITH_TIMEOUT(!Janelas::existente(QStringLiteral("FECHACX")), 10000);
                outra.solta();
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
            }
        }
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QTest::qWait(300);
        const QString fechamento = QStringLiteral("0000002|Débito|1500000|Fechamento de cx - retirada.");
        if (grava) {
            QCOMPARE(caixas.textos, QStringList());
            QCOMPARE(lancamentos(), antes + QStringList{fechamento});
            QVERIFY(!Janelas::existente(QStringLiteral("FECHACX")));
            // Typed during the wait: named on the window beneath, reaching none of its fields.
            QCOMPARE(abaixo.um->text(), QString());
            QCOMPARE(abaixo.dois->text(), QString());
            QString nomeado;
            for (QLabel* l : abaixo.w.findChildren<QLabel*>(QStringLiteral("naoUsado")))
                nomeado = l->text();
            QVERIFY2(nomeado.contains(QStringLiteral("não foi usado: \"13\", \"4\".")), qPrintable(nomeado));
            return;
        }
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        QVERIFY2(recusa.contains(QStringLiteral("não foi usado: \"13\", \"4\".")), qPrintable(recusa));
        QCOMPARE(lancamentos(), antes);
        QVERIFY(w->isVisible());
        QCOMPARE(texto(w, QStringLiteral("A1")), QStringLiteral("150,00"));
        QCOMPARE(abaixo.um->text(), QString());
        QCOMPARE(abaixo.dois->text(), QString());
        // Confirmed again once the other terminal let go: the amount the screen kept, nothing else.
        acha(w, QStringLiteral("Command28"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("Command28"));
        caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
        QTRY_COMPARE_WITH_TIMEOUT(lancamentos(), antes + QStringList{fechamento}, 5000);
        QTRY_VERIFY(!Janelas::existente(QStringLiteral("FECHACX")));
        QCOMPARE(caixas.textos.size(), 1);
    }
};

QTEST_MAIN(TstFechaCaixaX)
#include "tst_fechacaixax.moc"
