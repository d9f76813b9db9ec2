#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/janelas.h"
#include "common/leitorcodigos.h"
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
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace tavra;
using namespace tavra::teste;

namespace {

// The count list as stored: "code=pieces", in the order counted.
QStringList contagens()
{
    QStringList r;
    QSqlQuery q(Banco::db());
    q.exec(QStringLiteral("SELECT a1, a4 FROM bala ORDER BY rowid"));
    while (q.next())
        r << QStringLiteral("%1=%2").arg(q.value(1).toString().mid(1, 6), q.value(0).toString());
    return r;
}

} // namespace

// The stock-taking window, through the X window system's own key delivery and real boxes: the next count scanned
// while the save of a count waits on another terminal is the next count once the save is through; typed, it acts
// on nothing and is named as not used; it is never joined into the count the store refused, and a count refused
// is never dropped by what the clerk does next.
class TstBalancoX : public QObject
{
    Q_OBJECT

    std::unique_ptr<Ambiente> m_amb;

    // The stock-taking window on a store of two references (0101 in three sizes, 0205 in one), real boxes, the
    // keyboard in REFERÊNCIA; null when it did not come up active.
    QWidget* abreContagem()
    {
        m_amb = std::make_unique<Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        Loja()
            .gradePadrao()
            .referencia(QStringLiteral("0101"), QStringLiteral("CAMISA LISA"), {1, 2, 3})
            .referencia(QStringLiteral("0205"), QStringLiteral("MEIA"), {1});
        QWidget* w = Janelas::abre(QStringLiteral("balanco"));
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w, 10000))
            return nullptr;
        acha<QLineEdit>(w, QStringLiteral("GR"))->setFocus();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        balancoestoque::registraJanelas();
        estoque::registraJanelas();
        defineQuantidadesVendidas(&ItensVenda::sqlQuantidadesVendidas);
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels, or type counts (code, Enter) faster than a person's 100 ms a key, judge the
    // scanner's pace and run alone; the rest run beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = funcao != "cliqueNaReferenciaDepoisDaRecusa";
        if (funcao == "contagemDuranteAEspera") {
            QFETCH(QString, lido);
            julga = !lido.isEmpty();
        } else if (funcao == "contagensDigitadasEmSeguida") {
            QFETCH(int, ritmo);
            julga = ritmo < 100;
        }
        if (!nestaVez(julga))
            QSKIP("outra vez do programa");
    }

    void cleanup()
    {
        delete Janelas::existente(QStringLiteral("balanco"));
        m_amb.reset();
    }

    // A count recorded, the next typed by hand (010102, Enter, 3), then Enter in QUANTID. while another terminal
    // holds the store; during the wait the clerk goes on, typing or scanning.
    // - refused past the wait: QUANTID. keeps the count refused; nothing typed is joined into it, the typing is
    //   named as not used; a scanned code is counted once (it first records the count on screen, as any scan
    //   does once the store is free again);
    // - saved after a short wait: what was scanned is the next count; what was typed acts on nothing and is named
    //   on the window as not used.
    void contagemDuranteAEspera_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::addColumn<QString>("lido");     // scanned, a key every 1 ms
        QTest::addColumn<QString>("digitado"); // then typed by hand, 120 ms a key
        QTest::addColumn<QString>("naCaixa");  // in the refusal's box
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<QString>("codigoNaTela");
        QTest::addColumn<QString>("quantidadeNaTela");

        const QString recusada = QStringLiteral("Operação não realizada");
        QTest::newRow("recusada, a próxima contagem digitada")
            << false << QString() << QStringLiteral("020501\r2\r")
            << QStringLiteral("não foi usado: \"020501\", \"2\".") << QStringList{"010101=5"}
            << QStringLiteral("010102") << QStringLiteral("3");
        QTest::newRow("recusada, BackSpace e Tab digitados")
            << false << QString() << QStringLiteral("0205\b\b0501\t7")
            << QStringLiteral("não foi usado: \"020501\", \"7\".") << QStringList{"010101=5"}
            << QStringLiteral("010102") << QStringLiteral("3");
        QTest::newRow("recusada, uma leitura e a quantidade digitada")
            << false << QStringLiteral("020501\r") << QStringLiteral("2\r")
            << QStringLiteral("O código lido durante a espera é tomado em seguida.\nO que foi digitado durante a "
                              "espera não foi usado: \"2\".")
            << QStringList{"010101=5", "010102=3"} << QStringLiteral("020501") << QStringLiteral("1");
        // How many of the codes reach the program before the refusal depends on the machine (a loaded X server
        // spaces the scanner's keys out): the box names those, and each code is counted once all the same.
        QTest::newRow("recusada, 60 leituras")
            << false
            << leituras(QStringLiteral("020501"), 20) + leituras(QStringLiteral("010103"), 20) +
                   leituras(QStringLiteral("020501"), 20)
            << QString() << QStringLiteral("códigos lidos durante a espera são tomados em seguida.")
            << QStringList{"010101=5", "010102=3", "020501=20", "010103=20"} << QStringLiteral("020501")
            << QStringLiteral("20");
        QTest::newRow("gravada, a próxima contagem digitada")
            << true << QString() << QStringLiteral("020501\r2\r") << QStringLiteral("não foi usado: \"020501\", \"2\".")
            << QStringList{"010101=5", "010102=3"} << QString() << QString();
        QTest::newRow("gravada, BackSpace e Tab digitados")
            << true << QString() << QStringLiteral("0205\b\b0501\r7\b6")
            << QStringLiteral("não foi usado: \"020501\", \"6\".") << QStringList{"010101=5", "010102=3"} << QString()
            << QString();
        QTest::newRow("gravada, uma leitura e a quantidade digitada")
            << true << QStringLiteral("020501\r") << QStringLiteral("2\r") << QStringLiteral("não foi usado: \"2\".")
            << QStringList{"010101=5", "010102=3"} << QStringLiteral("020501") << QStringLiteral("1");
        QTest::newRow("gravada, 60 leituras")
            << true
            << leituras(QStringLiteral("020501"), 20) + leituras(QStringLiteral("010103"), 20) +
                   leituras(QStringLiteral("020501"), 20)
            << QString() << QString() << QStringList{"010101=5", "010102=3", "020501=20", "010103=20"}
            << QStringLiteral("020501") << QStringLiteral("20");
    }
    void contagemDuranteAEspera()
    {
        QFETCH(bool, grava);
        QFETCH(QString, lido);
        QFETCH(QString, digitado);
        QFETCH(QString, naCaixa);
        QFETCH(QStringList, gravadas);
        QFETCH(QString, codigoNaTela);
        QFETCH(QString, quantidadeNaTela);

        QPointer<QWidget> w = abreContagem();
        QVERIFY(w);
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        QTRY_COMPARE(QApplication::focusWidget(), gr);

        // Typed by hand: 010101, Enter, 5, Enter (recorded); then 010102, Enter, 3.
        AtendeCaixas caixas;
        caixas.respostas = {QString()}; // the refusal is answered below, once the other terminal let go
        caixas.teclado.digita(QStringLiteral("010101\r5\r"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(contagens(), QStringList{"010101=5"}, 10000);
        caixas.teclado.digita(QStringLiteral("010102\r3"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(e7->text(), QStringLiteral("3"), 10000);
        QCOMPARE(QApplication::focusWidget(), e7);

        std::optional<LojaOcupada> outra;
        outra.emplace(grava ? 1800 : -1, grava ? 6000 : 2500);
        QVERIFY(outra->ok());
        // The other terminal lets go before the clerk answers the refusal: what the box says is taken next is
        // taken with a free store.
        QTimer solta;
        connect(&solta, &QTimer::timeout, this, [&] {
            if (!caixas.textos.isEmpty() && outra) {
                outra.reset();
                caixas.teclado.digita(QStringLiteral("\r"), 1, 300);
            }
        });
        solta.start(20);
        // Enter in QUANTID. saves the count; during the wait the clerk goes on.
        caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
        if (!lido.isEmpty())
            caixas.teclado.digita(lido, 1, 200);
        if (!digitado.isEmpty())
            caixas.teclado.digita(digitado, 120, lido.isEmpty() ? 120 : 150);
        if (!grava)
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!outra || grava, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(contagens(), gravadas, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(gr->text(), codigoNaTela, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(e7->text(), quantidadeNaTela, 5000);
        QTest::qWait(300);
        QCOMPARE(contagens(), gravadas);
        QCOMPARE(gr->text(), codigoNaTela);
        QCOMPARE(e7->text(), quantidadeNaTela);
        if (grava) {
            QCOMPARE(caixas.textos, QStringList());
            if (!naCaixa.isEmpty()) {
                QLabel* rotulo = nullptr;
                for (QLabel* l : w->findChildren<QLabel*>(QStringLiteral("naoUsado")))
                    rotulo = l;
                QVERIFY2(rotulo && rotulo->text().contains(naCaixa), rotulo ? qPrintable(rotulo->text()) : "no word");
            }
            return;
        }
        QCOMPARE(caixas.textos.size(), 1);
        const QString recusa = caixas.textos.constFirst();
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        QVERIFY2(recusa.contains(naCaixa), qPrintable(recusa));
        // Nothing typed during the wait was kept anywhere, and the box does not say it was.
        QVERIFY2(!recusa.contains(QStringLiteral("digitado ou lido")), qPrintable(recusa));

        // The keyboard is in QUANTID., on the count refused: the clerk's Enter records exactly the count on screen.
        QCOMPARE(QApplication::focusWidget(), e7);
        QCOMPARE(e7->selectedText(), quantidadeNaTela);
        caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
        QTRY_COMPARE_WITH_TIMEOUT(contagens(),
                                  gravadas + QStringList{codigoNaTela + QLatin1Char('=') + quantidadeNaTela}, 5000);
        QTRY_COMPARE(gr->text(), QString());
        QCOMPARE(caixas.textos.size(), 1);
    }

    // A count refused past the wait, the clerk then clicks REFERÊNCIA and types the next code and its count: the
    // count refused is recorded before the next one (the store free again), never dropped; still refused, the next
    // code is not counted and the line names the count kept on screen.
    void cliqueNaReferenciaDepoisDaRecusa_data()
    {
        QTest::addColumn<bool>("livre"); // the store free again when the clerk goes on
        QTest::newRow("loja livre de novo") << true;
        QTest::newRow("loja ainda presa") << false;
    }
    void cliqueNaReferenciaDepoisDaRecusa()
    {
        QFETCH(bool, livre);
        QPointer<QWidget> w = abreContagem();
        QVERIFY(w);
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        QTRY_COMPARE(QApplication::focusWidget(), gr);
        AtendeCaixas caixas;
        caixas.teclado.digita(QStringLiteral("010101\r5\r"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(contagens(), QStringList{"010101=5"}, 10000);
        caixas.teclado.digita(QStringLiteral("010102\r3"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(e7->text(), QStringLiteral("3"), 10000);
        {
            LojaOcupada outra(-1, livre ? 2500 : 8000);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
            QTRY_COMPARE(QApplication::focusWidget(), e7);
            if (!livre) {
                // The click on the code leaves the count, which waits again and is refused again.
                QTest::mouseClick(gr, Qt::LeftButton);
                QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
                QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
                gr->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), gr);
                gr->selectAll();
                caixas.teclado.digita(QStringLiteral("020501\r"), 120, 50);
                auto* linha = acha<QLabel>(w, QStringLiteral("Recusa"));
                QTRY_VERIFY_WITH_TIMEOUT(linha->text().contains(QStringLiteral("020501 não contado")), 10000);
                QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
                QTest::qWait(300);
                QCOMPARE(contagens(), QStringList{"010101=5"});
                QCOMPARE(gr->text(), QStringLiteral("010102"));
                QCOMPARE(e7->text(), QStringLiteral("3"));
                return;
            }
        }
        QTest::mouseClick(gr, Qt::LeftButton);
        gr->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), gr);
        gr->selectAll();
        caixas.teclado.digita(QStringLiteral("020501\r2\r"), 120, 50);
        QTRY_COMPARE_WITH_TIMEOUT(contagens(), QStringList({"010101=5", "010102=3", "020501=2"}), 10000);
        QCOMPARE(caixas.textos.size(), 1);
    }

    // A count above the limit typed by hand and its Enter ask; a label scanned while the question is up neither
    // answers it nor is lost. "Sim" by hand: the count is written, then the label is the next count on screen.
    // "Não" (Enter, the default): nothing is written, the count stays on screen selected, and the label, which
    // would first write it, is named as not counted.
    void leituraDuranteAPerguntaDaContagem_data()
    {
        QTest::addColumn<QString>("resposta");
        QTest::addColumn<QStringList>("gravadas");
        QTest::addColumn<QString>("codigoNaTela");
        QTest::addColumn<QString>("quantidadeNaTela");
        QTest::newRow("sim") << "s" << QStringList{"010102=12000"} << "020501"
                             << "1";
        QTest::newRow("não") << "\r" << QStringList() << "010102"
                             << "12000";
    }
    void leituraDuranteAPerguntaDaContagem()
    {
        QFETCH(QString, resposta);
        QFETCH(QStringList, gravadas);
        QFETCH(QString, codigoNaTela);
        QFETCH(QString, quantidadeNaTela);
        QPointer<QWidget> w = abreContagem();
        QVERIFY(w);
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        QTRY_COMPARE(QApplication::focusWidget(), gr);
        AtendeCaixas caixas;
        caixas.respostas = {QString()};
        caixas.depois = [&](int n, TecladoX& teclado) {
            if (n == 0) {
                teclado.digita(QStringLiteral("020501\r"), 1, 100);
                teclado.digita(resposta, 1, 400);
            }
        };
        caixas.teclado.digita(QStringLiteral("010102\r12000\r"), 120, 50);
        QTRY_VERIFY_WITH_TIMEOUT(!caixas.textos.isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(gr->text(), codigoNaTela, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !LeitorCodigos::algumRetendo(), 10000);
        QTest::qWait(300);
        // Scanned 100 ms after the question came on screen, before the clerk could read it: named in it.
        QCOMPARE(
            caixas.textos.first(),
            QStringLiteral("Quantidade 12.000 acima de 9.999 peças. Confirma esta quantidade?\nO código lido antes "
                           "da mensagem é tomado em seguida."));
        QCOMPARE(contagens(), gravadas);
        QCOMPARE(gr->text(), codigoNaTela);
        QCOMPARE(e7->text(), quantidadeNaTela);
        QCOMPARE(QApplication::focusWidget(), e7);
        QCOMPARE(e7->selectedText(), quantidadeNaTela);
        if (gravadas.isEmpty()) {
            QVERIFY2(acha<QLabel>(w, QStringLiteral("Recusa"))->text().contains(QStringLiteral("020501 não contado")),
                     qPrintable(acha<QLabel>(w, QStringLiteral("Recusa"))->text()));
        }
        // The label never asks in the clerk's place.
        QCOMPARE(caixas.textos.size(), 1);
    }

    // Counts typed one after the other at a person's pace, the store free: each count is saved at once with no
    // box, and the keys behind it act as typed: every count stored as typed, none lost, none joined to the next.
    void contagensDigitadasEmSeguida_data()
    {
        QTest::addColumn<int>("ritmo"); // ms between keys
        for (int ritmo : {60, 90, 120})
            QTest::addRow("%d ms por tecla", ritmo) << ritmo;
    }
    void contagensDigitadasEmSeguida()
    {
        QFETCH(int, ritmo);
        QPointer<QWidget> w = abreContagem();
        QVERIFY(w);
        auto* gr = acha<QLineEdit>(w, QStringLiteral("GR"));
        auto* e7 = acha<QLineEdit>(w, QStringLiteral("E7"));
        QTRY_COMPARE(QApplication::focusWidget(), gr);
        AtendeCaixas caixas;
        caixas.teclado.digita(QStringLiteral("010101\r5\r010102\r3\r020501\r2\r010103\r12\r"), ritmo, 50);
        const QStringList contadas{"010101=5", "010102=3", "020501=2", "010103=12"};
        QTRY_COMPARE_WITH_TIMEOUT(contagens(), contadas, 15000);
        QTest::qWait(300);
        QCOMPARE(contagens(), contadas);
        QCOMPARE(caixas.textos, QStringList());
        QCOMPARE(gr->text(), QString());
        QCOMPARE(e7->text(), QString());
        QCOMPARE(QApplication::focusWidget(), gr);
    }
};

QTEST_MAIN(TstBalancoX)
#include "tst_balancox.moc"
