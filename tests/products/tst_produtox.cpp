#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "products/registro.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The descriptions stored: "key=description".
QStringList descricoes()
{
    QStringList r;
    QSqlQuery q(Banco::db());
    q.exec(QStringLiteral("SELECT GR, E2 FROM GRUPO ORDER BY GR"));
    while (q.next())
        r << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
    return r;
}

// 60 labels, of 0001 and 0002 in turn, the last one of 0002.
const QString SessentaLeituras = (leituras(QStringLiteral("000103")) + leituras(QStringLiteral("000201"))).repeated(30);

} // namespace

// The product register, through the X window system's own key delivery and real boxes: what is typed while its
// save waits on another terminal acts on nothing, saved or refused, and is named as not used; codes scanned
// meanwhile are read once the outcome is answered.
class TstProdutoX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;
    QPointer<QWidget> m_w;

    // References 0001 CAMISA and 0002 SAIA on a fresh store, and PRODUTO open with the keyboard.
    void abreNaCamisa()
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        const QVariantMap grupo{{QStringLiteral("E1"), QStringLiteral("CAMISARIA")}};
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0001"), QStringLiteral("CAMISA"), {3}, grupo)
            .referencia(QStringLiteral("0002"), QStringLiteral("SAIA"), {1}, grupo);
        m_w = Janelas::abre(QStringLiteral("PRODUTO"));
        QVERIFY(m_w);
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w, 10000));
    }

    // PRODUTO open on 0001, its description typed on to "CAMISA POLO" and not saved, the keyboard still there.
    void camisaComDescricaoAlterada()
    {
        abreNaCamisa();
        if (QTest::currentTestFailed())
            return;
        auto* gr = acha<QLineEdit>(m_w, QStringLiteral("GR"));
        auto* e2 = acha<QLineEdit>(m_w, QStringLiteral("E2"));
        foca(gr);
        gr->clear();
        QTest::keyClicks(gr, QStringLiteral("0001"));
        enter(gr);
        QCOMPARE(e2->text(), QStringLiteral("CAMISA"));
        foca(e2);
        e2->end(false);
        QTest::keyClicks(e2, QStringLiteral(" POLO"));
        QTRY_VERIFY(e2->hasFocus());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        produtos::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels judge the scanner's pace and run alone; those that only type during the wait run
    // beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = funcao != "exclusaoComEspera";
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

    // Reference 0001 loaded, its description typed over as "CAMISA POLO", then "Grava" while another terminal
    // holds the store; the clerk types on in the description during the wait.
    // - refused past the wait: the description stays "CAMISA POLO"; the typing is named as not used and is
    //   never stored; saved again, the store takes "CAMISA POLO";
    // - saved after a short wait: the typing is named in the word of the save, the description is what was
    //   saved; codes scanned show their products once the word is answered.
    void gravacaoComEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("digitado"); // X key names, 100 ms apart
        QTest::addColumn<QString>("lido");         // a key every 1 ms
        QTest::addColumn<QString>("naCaixa");
        QTest::addColumn<QString>("chaveNaTela");
        QTest::addColumn<QString>("descricaoNaTela");

        QTest::newRow("recusada, BackSpace e Tab na descrição")
            << false << "us" << QStringList{"space", "L", "I", "S", "A", "BackSpace", "O", "Tab", "X"} << QString()
            << QStringLiteral("O que foi digitado durante a espera não foi usado: \" LISO\", \"X\".")
            << QStringLiteral("0001") << QStringLiteral("CAMISA POLO");
        QTest::newRow("recusada, ´e no teclado br")
            << false << "br" << QStringList{"space", "dead_acute", "E", "X"} << QString()
            << QStringLiteral("O que foi digitado durante a espera não foi usado: \" ÉX\".") << QStringLiteral("0001")
            << QStringLiteral("CAMISA POLO");
        QTest::newRow("gravada, BackSpace na descrição")
            << true << "us" << QStringList{"space", "L", "I", "S", "A", "BackSpace", "O"} << QString()
            << QStringLiteral("Referência gravada com sucesso.\nO que foi digitado durante a espera não foi usado: "
                              "\" LISO\".")
            << QStringLiteral("0001") << QStringLiteral("CAMISA POLO");
        QTest::newRow("gravada, ´e no teclado br")
            << true << "br" << QStringList{"space", "dead_acute", "E", "X"} << QString()
            << QStringLiteral("Referência gravada com sucesso.\nO que foi digitado durante a espera não foi usado: "
                              "\" ÉX\".")
            << QStringLiteral("0001") << QStringLiteral("CAMISA POLO");
        QTest::newRow("gravada, 60 leituras")
            << true << "us" << QStringList() << SessentaLeituras
            << QStringLiteral("Referência gravada com sucesso.\nOs 60 códigos lidos durante a espera são tomados em "
                              "seguida.")
            << QStringLiteral("0002") << QStringLiteral("SAIA");
    }
    void gravacaoComEspera()
    {
        QFETCH(bool, grava);
        QFETCH(QString, layout);
        QFETCH(QStringList, digitado);
        QFETCH(QString, lido);
        QFETCH(QString, naCaixa);
        QFETCH(QString, chaveNaTela);
        QFETCH(QString, descricaoNaTela);

        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        camisaComDescricaoAlterada();
        if (QTest::currentTestFailed())
            return;
        auto* gr = acha<QLineEdit>(m_w, QStringLiteral("GR"));
        auto* e2 = acha<QLineEdit>(m_w, QStringLiteral("E2"));

        AtendeCaixas caixas;
        QAction* grava_ = acha<QAction>(m_w, QStringLiteral("df"));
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
        QTRY_COMPARE_WITH_TIMEOUT(e2->text(), descricaoNaTela, 5000);
        QTest::qWait(300);
        const QString caixa = caixas.textos.constFirst();
        confereCaixaDaEspera(caixa, grava, naCaixa);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(caixas.textos.size(), 1);
        QCOMPARE(gr->text(), chaveNaTela);
        QCOMPARE(e2->text(), descricaoNaTela);
        QCOMPARE(descricoes(), QStringList({grava ? "0001=CAMISA POLO" : "0001=CAMISA", "0002=SAIA"}));
        if (grava)
            return;

        // Saved again, the store free: what the screen kept, nothing else.
        grava_->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
        QCOMPARE(caixas.textos.at(1), QStringLiteral("Referência gravada com sucesso."));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(descricoes(), QStringList({"0001=CAMISA POLO", "0002=SAIA"}));
    }

    // Reference 0001 loaded and its description changed, saved while another terminal holds the store past the
    // wait, a label of 0002 scanned during the wait: the refusal says the screen was kept and the code is taken
    // next; the code then asks before it gives up the changes. Answered No, the screen keeps them; Yes, 0002.
    void leituraNaRecusaSobreAlteracoes_data()
    {
        QTest::addColumn<bool>("abandona");
        QTest::newRow("mantém as alterações") << false;
        QTest::newRow("abandona as alterações") << true;
    }
    void leituraNaRecusaSobreAlteracoes()
    {
        QFETCH(bool, abandona);
        camisaComDescricaoAlterada();
        if (QTest::currentTestFailed())
            return;
        auto* gr = acha<QLineEdit>(m_w, QStringLiteral("GR"));
        auto* e2 = acha<QLineEdit>(m_w, QStringLiteral("E2"));

        AtendeCaixas caixas;
        // The question defaults to Não: giving the changes up takes the clerk's Sim.
        caixas.respostas = {QStringLiteral("\r"), abandona ? QStringLiteral("s") : QStringLiteral("\r")};
        {
            LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("000201\r"), 1, 300);
            acha<QAction>(m_w, QStringLiteral("df"))->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        }
        QTest::qWait(300);
        QVERIFY2(caixas.textos.value(0).contains(QStringLiteral("O código lido durante a espera é tomado em seguida.")),
                 qPrintable(caixas.textos.value(0)));
        QCOMPARE(caixas.textos.value(1), QStringLiteral("As alterações do produto 0001 ainda não foram gravadas. "
                                                        "Deseja abandoná-las e mostrar a referência 0002?"));
        QCOMPARE(caixas.textos.size(), 2);
        QCOMPARE(gr->text(), abandona ? QStringLiteral("0002") : QStringLiteral("0001"));
        QCOMPARE(e2->text(), abandona ? QStringLiteral("SAIA") : QStringLiteral("CAMISA POLO"));
        QCOMPARE(descricoes(), QStringList({"0001=CAMISA", "0002=SAIA"}));
    }

    // Reference 0001 on the screen, its description changed and not saved, a label of 0002 scanned: the question
    // whether to give the changes up has Não as its default and takes as its answer only a key pressed once the
    // clerk could read it. The key typed 1, 30, 80 and 150 ms behind the scan answers nothing (a letter among them
    // is named in the question); `s` 300 ms after the box has the keyboard gives the changes up for 0002, Enter then
    // keeps them.
    void leituraDeOutraReferencia_data()
    {
        QTest::addColumn<QString>("cedo");     // typed behind the scan, four times
        QTest::addColumn<QString>("resposta"); // the clerk's answer, as X names the key
        for (const char* cedo : {"Return", "s", "n", "space", "Escape"})
            QTest::addRow("%s atrás da leitura, s", cedo) << cedo << "s";
        for (const char* cedo : {"s", "space"})
            QTest::addRow("%s atrás da leitura, Return", cedo) << cedo << "Return";
    }
    void leituraDeOutraReferencia()
    {
        QFETCH(QString, cedo);
        QFETCH(QString, resposta);
        camisaComDescricaoAlterada();
        if (QTest::currentTestFailed())
            return;
        auto* gr = acha<QLineEdit>(m_w, QStringLiteral("GR"));
        auto* e2 = acha<QLineEdit>(m_w, QStringLiteral("E2"));

        AtendeCaixas caixas;
        caixas.respostas = {resposta == QLatin1String("s") ? QStringLiteral("s") : QStringLiteral("\r")};
        caixas.teclado.digita(QStringLiteral("000201\r"), 1, 1);
        for (int pausa : {1, 29, 50, 70})
            caixas.teclado.teclas({cedo}, 1, pausa);
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        QTest::qWait(300);
        const QString pergunta = caixas.textos.value(0);
        QVERIFY2(pergunta.startsWith(QStringLiteral("As alterações do produto 0001 ainda não foram gravadas. "
                                                    "Deseja abandoná-las e mostrar a referência 0002?")),
                 qPrintable(pergunta));
        if (cedo.size() == 1)
            QVERIFY2(pergunta.contains(QStringLiteral("\"%1\"").arg(QString(4, cedo.at(0)))), qPrintable(pergunta));
        QCOMPARE(caixas.textos.size(), 1);
        const bool abandona = resposta == QLatin1String("s");
        QCOMPARE(gr->text(), abandona ? QStringLiteral("0002") : QStringLiteral("0001"));
        QCOMPARE(e2->text(), abandona ? QStringLiteral("SAIA") : QStringLiteral("CAMISA POLO"));
        QCOMPARE(descricoes(), QStringList({"0001=CAMISA", "0002=SAIA"}));
    }

    // Reference 0001 deleted while another terminal holds the store, the question answered and the clerk typing
    // on (Tab, then a description). Deleted after the wait, the screen is the empty one of a new reference,
    // the keyboard in its group, before the word that it was done, which names the typing as not used. Refused,
    // 0001 stays on the screen and in the store, and the typing is named as not used.
    void exclusaoComEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("recusada após a espera") << false;
        QTest::newRow("excluída após a espera") << true;
    }
    void exclusaoComEspera()
    {
        QFETCH(bool, grava);
        abreNaCamisa();
        if (QTest::currentTestFailed())
            return;
        auto* gr = acha<QLineEdit>(m_w, QStringLiteral("GR"));
        foca(gr);
        gr->clear();
        QTest::keyClicks(gr, QStringLiteral("0001"));
        enter(gr);
        QCOMPARE(acha<QLineEdit>(m_w, QStringLiteral("E2"))->text(), QStringLiteral("CAMISA"));

        AtendeCaixas caixas;
        caixas.respostas = {QStringLiteral("s")}; // a deletion is asked with Não the default
        caixas.depois = [](int n, TecladoX& teclado) {
            if (n == 0)
                teclado.teclas({"Tab", "N", "O", "V", "X", "BackSpace", "A"}, 60, 300);
        };
        {
            LojaOcupada outra(grava ? 1500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            acha<QAction>(m_w, QStringLiteral("hj"))->trigger();
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        }
        QTest::qWait(300);
        QCOMPARE(caixas.textos.value(0), QStringLiteral("Deseja realmente apagar este cadastro?"));
        confereCaixaDaEspera(caixas.textos.value(1), grava,
                             grava
                                 ? Textos::ExclusaoRealizada +
                                       QStringLiteral("\nO que foi digitado durante a espera não foi usado: \"NOVA\".")
                                 : QStringLiteral("não foi usado: \"NOVA\"."));
        QCOMPARE(caixas.textos.size(), 2);
        if (grava) {
            QCOMPARE(descricoes(), QStringList({"0002=SAIA"}));
            confereNaTela(m_w, {QStringLiteral("E2="), QStringLiteral("focus=E1")});
        } else {
            QCOMPARE(descricoes(), QStringList({"0001=CAMISA", "0002=SAIA"}));
            confereNaTela(m_w, {QStringLiteral("GR=0001"), QStringLiteral("E2=CAMISA")});
        }
    }
};

QTEST_MAIN(TstProdutoX)
#include "tst_produtox.moc"
