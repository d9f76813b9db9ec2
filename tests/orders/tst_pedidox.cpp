#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/tamanhos.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "orders/pedido.h"
#include "orders/registro.h"
#include "stock/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// 60 labels: 25 of 0012 in size 3, 10 of 0013 in size 3, 25 of 0012 in size 2.
const QString SessentaLeituras =
    sessentaLeituras(QStringLiteral("001203"), QStringLiteral("001303"), QStringLiteral("001202"));

// The orders stored, one a row: "number|customer|order number|pieces of size 2|of size 3|of size 4".
QStringList guardados()
{
    return linhasDe(QStringLiteral("SELECT CODIGO, NOME, TIPO, CAST(TOTAL(X2) AS INTEGER), CAST(TOTAL(X3) AS INTEGER), "
                                   "CAST(TOTAL(X4) AS INTEGER) FROM SAI GROUP BY CODIGO, NOME, TIPO ORDER BY CODIGO"));
}

// The pieces of the lines on the grid, in all.
int pecasNaTela(QWidget* w)
{
    auto* g = acha<QTableWidget>(w, QStringLiteral("Grid1"));
    int r = 0;
    for (int l = 0; l < g->rowCount(); ++l)
        if (const QTableWidgetItem* qtda = g->item(l, NumeroTamanhos + 1))
            r += qtda->text().toInt();
    return r;
}

// The field, with its page of the screen in front.
QWidget* campo(QWidget* w, const QString& nome)
{
    QWidget* c = acha(w, nome);
    auto* abas = acha<QTabWidget>(w, QStringLiteral("SSTab1"));
    for (int i = 0; i < abas->count(); ++i)
        if (abas->widget(i)->isAncestorOf(c) && abas->currentIndex() != i) {
            abas->setCurrentIndex(i);
            processa();
        }
    return c;
}

} // namespace

// The order window, through the X window system's own key delivery and real boxes: what is typed and scanned
// while its save waits on another terminal acts after the save on the window as it then stands, and is never
// joined into an order the store refused.
class TstPedidoX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QPointer<PEDIDO> m_w;

    // An order for MARIA SILVA, order number P-77, with a line of 2 pieces of 0013 in size 3, not saved.
    void abrePedido()
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        Loja()
            .gradePadrao(50)
            .referencia(QStringLiteral("0012"), QStringLiteral("CAMISA POLO"), {2, 3, 4})
            .referencia(QStringLiteral("0013"), QStringLiteral("CALÇA JEANS"), {3})
            .cliente(QStringLiteral("0001"), QStringLiteral("MARIA SILVA"));
        m_w = qobject_cast<PEDIDO*>(Janelas::abre(QStringLiteral("PEDIDO")));
        QVERIFY(m_w);
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w, 10000));
        foca(campo(m_w, QStringLiteral("EE4")));
        digita(acha(m_w, QStringLiteral("EE4")), QStringLiteral("P-77"));
        acha<QComboBox>(m_w, QStringLiteral("EE3"))->setEditText(QStringLiteral("MARIA SILVA"));
        foca(campo(m_w, QStringLiteral("GR")));
        digita(acha(m_w, QStringLiteral("GR")), QStringLiteral("0013"));
        enter(acha(m_w, QStringLiteral("GR")));
        foca(acha(m_w, QStringLiteral("X3")));
        digita(acha(m_w, QStringLiteral("X3")), QStringLiteral("2"));
        foca(acha(m_w, QStringLiteral("E7")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        processa();
        QCOMPARE(pecasNaTela(m_w), 2);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        estoque::registraJanelas();
        pedidos::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels judge the scanner's pace and run alone; those that only type during the wait run
    // beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = true;
        if (funcao == "gravacaoComEspera") {
            QFETCH(QString, lido);
            julga = !lido.isEmpty();
        }
        if (!nestaVez(julga))
            QSKIP("outra vez do programa");
    }

    void cleanup()
    {
        // Gone without the question a window closed with work not saved asks: no one is there to answer it.
        for (const QString& nome : {QStringLiteral("PEDIDO"), QStringLiteral("ENTRADA"), QStringLiteral("PRODUTO")})
            delete Janelas::existente(nome);
        m_amb.reset();
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    }

    // "Grava" while another terminal holds the store; the clerk goes on during the wait.
    // - refused past the wait: the header and the lines stay as the refused save held them; nothing typed is
    //   joined into the order number, and the typing is named as not used; every code scanned is taken once;
    // - saved after a short wait: the clerk is at the reference before "Pedido gravado com sucesso." opens, which
    //   names what was typed as not used, or says the codes scanned are taken next: they begin the next order.
    // Then "Grava" again, the store free.
    void gravacaoComEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("foco");
        QTest::addColumn<QStringList>("digitado"); // X key names, 100 ms apart
        QTest::addColumn<QString>("lido");         // a key every 1 ms
        QTest::addColumn<QString>("naCaixa");
        QTest::addColumn<QStringList>("naTela"); // "FIELD=text" once the box is gone
        QTest::addColumn<int>("pecas");          // on the grid
        QTest::addColumn<bool>("gravaDeNovo");
        QTest::addColumn<QStringList>("gravados");

        QTest::newRow("recusada, BackSpace e Tab no número do pedido")
            << false << "us"
            << "EE4" << QStringList{"minus", "8", "BackSpace", "9", "Tab", "X"} << QString()
            << QStringLiteral("O que foi digitado durante a espera não foi usado: \"-9\", \"X\".")
            << QStringList{"EE4=P-77", "EE3=MARIA SILVA", "GR="} << 2 << true
            << QStringList{"00000001|MARIA SILVA|P-77|0|2|0"};
        QTest::newRow("recusada, ~a no teclado br")
            << false << "br"
            << "EE4" << QStringList{"space", "dead_tilde", "a", "o"} << QString()
            << QStringLiteral("O que foi digitado durante a espera não foi usado: \" ão\".")
            << QStringList{"EE4=P-77", "GR="} << 2 << true << QStringList{"00000001|MARIA SILVA|P-77|0|2|0"};
        // How many of the codes reach the program before the refusal depends on the machine (a loaded X server
        // spaces the scanner's keys out): the box names those, and every code is counted once on the lines.
        QTest::newRow("recusada, 60 leituras")
            << false << "us"
            << "GR" << QStringList() << SessentaLeituras
            << QStringLiteral("códigos lidos durante a espera são tomados em seguida.")
            << QStringList{"EE4=P-77", "GR=0012", "X2=25"} << 37 << true
            << QStringList{"00000001|MARIA SILVA|P-77|25|37|0"};
        QTest::newRow("gravada, digitado com o foco no número do pedido")
            << true << "us"
            << "EE4" << QStringList{"0", "0", "1", "3", "BackSpace", "2"} << QString()
            << QStringLiteral(
                   "Pedido gravado com sucesso.\nO que foi digitado durante a espera não foi usado: \"0012\".")
            << QStringList{"EE4=P-77", "GR=", "focus=GR"} << 2 << false
            << QStringList{"00000001|MARIA SILVA|P-77|0|2|0"};
        QTest::newRow("gravada, 60 leituras")
            << true << "us"
            << "GR" << QStringList() << SessentaLeituras
            << QStringLiteral(
                   "Pedido gravado com sucesso.\nOs 60 códigos lidos durante a espera são tomados em seguida.")
            << QStringList{"EE1=00000002", "GR=0012", "X2=25"} << 35 << true
            << QStringList{"00000001|MARIA SILVA|P-77|0|2|0", "00000002|MARIA SILVA|P-77|25|35|0"};
    }
    void gravacaoComEspera()
    {
        QFETCH(bool, grava);
        QFETCH(QString, layout);
        QFETCH(QString, foco);
        QFETCH(QStringList, digitado);
        QFETCH(QString, lido);
        QFETCH(QString, naCaixa);
        QFETCH(QStringList, naTela);
        QFETCH(int, pecas);
        QFETCH(bool, gravaDeNovo);
        QFETCH(QStringList, gravados);

        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        abrePedido();
        QWidget* c = campo(m_w, foco);
        c->setFocus();
        QTRY_VERIFY(c->hasFocus());
        if (auto* le = qobject_cast<QLineEdit*>(c))
            le->end(false);

        AtendeCaixas caixas;
        QAction* grava_ = acha<QAction>(m_w, QStringLiteral("rft"));
        {
            LojaOcupada outra(grava ? 1800 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            // The keys come from the X server during the save, which starts from the menu at once.
            if (!lido.isEmpty())
                caixas.teclado.digita(lido, 1, 300);
            if (!digitado.isEmpty())
                caixas.teclado.teclas(digitado, 100, 300);
            grava_->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(pecasNaTela(m_w) + texto(m_w, QStringLiteral("X2")).toInt(),
                                  pecas + (lido.isEmpty() ? 0 : 25), 5000);
        QTest::qWait(300);
        const QString caixa = caixas.textos.constFirst();
        confereCaixaDaEspera(caixa, grava, naCaixa);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(caixas.textos.size(), 1);
        QCOMPARE(pecasNaTela(m_w), pecas);
        confereNaTela(m_w, naTela);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(texto(m_w, QStringLiteral("Recusa")), QString());
        QCOMPARE(guardados(), grava ? QStringList{"00000001|MARIA SILVA|P-77|0|2|0"} : QStringList());

        if (gravaDeNovo) {
            grava_->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
            QCOMPARE(caixas.textos.at(1), QStringLiteral("Pedido gravado com sucesso."));
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        QCOMPARE(guardados(), gravados);
    }
};

QTEST_MAIN(TstPedidoX)
#include "tst_pedidox.moc"
