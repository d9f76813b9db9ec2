#include "accounts/bxx.h"
#include "accounts/registro.h"
#include "accounts/tituloconta.h"
#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/impressao/motivoimpressao.h"
#include "common/impressao/mundoimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "contasteste.h"
#include "impressao/apoio.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/impressaodesviada.h"
#include "testkit/lojaocupada.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <functional>

using namespace tavra;
using namespace tavra::teste;

namespace {

const QDate Hoje(2024, 3, 15);

// The account 000001 opened in its settlement window over the window beneath, each active in turn as the clerk
// sees them; w is left null when either did not come up.
void abreSobre(JanelaDeBaixo& abaixo, QWidget*& w)
{
    w = nullptr;
    QVERIFY(QTest::qWaitForWindowActive(&abaixo.w));
    bxx::abreConta(QStringLiteral("000001"));
    QWidget* aberta = Janelas::existente(QStringLiteral("bxx"));
    QVERIFY(aberta);
    QVERIFY(QTest::qWaitForWindowActive(aberta, 10000));
    w = aberta;
}

int linhasDoCaixa()
{
    return Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CAIXA")).toInt();
}

} // namespace

// The settlement of an account through the X window system's own key delivery and real boxes: "Confirma
// credito o caixa?" answered, then the save waits for another terminal while the clerk types on.
class TstBaixaX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        contas::registraJanelas();
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    void cleanup() { Janelas::fechaTodas(); }

    // The receipt asked for, its printing and the cash book confirmed, and the store held by another terminal.
    // Saved after the wait: the receipt comes out once, the settlement window is gone and the clerk is back on
    // the window beneath before "Conta baixada com sucesso." opens, which names what was typed during the wait.
    // Refused: no paper, the account open, the window as it was, and the typing shown as not used.
    void reciboDepoisDaPergunta_data()
    {
        QTest::addColumn<bool>("grava");
        QTest::newRow("gravada após a espera") << true;
        QTest::newRow("recusada após a espera") << false;
    }
    void reciboDepoisDaPergunta()
    {
        QFETCH(bool, grava);
        Ambiente amb(Hoje);
        Mensagem::removeRespondedor(); // real boxes
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 10000);
        JanelaDeBaixo abaixo;
        QWidget* w = nullptr;
        abreSobre(abaixo, w);
        QVERIFY(w);
        const QString vp = texto(w, QStringLiteral("VP"));
        const QString pg = texto(w, QStringLiteral("PG"));
        const QString d2 = texto(w, QStringLiteral("D2"));
        acha(w, QStringLiteral("Command1"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("Command1"));

        AtendeCaixas caixas;
        QStringList naJanelaDeBaixo; // when "Conta baixada com sucesso." was answered
        bool baixaAbertaNaCaixa = true;
        qsizetype impressosNaCaixa = -1; // the receipt comes out before the word that the account was settled
        caixas.depois = [&](int n, TecladoX& teclado) {
            if (n == 1)
                teclado.teclas({"J", "O", "BackSpace", "A", "Tab", "2"}, 70, 300);
            if (n == 2) {
                impressosNaCaixa = ImpressaoDesviada::saidas().size();
                naJanelaDeBaixo = {abaixo.um->text(), abaixo.dois->text()};
                baixaAbertaNaCaixa =
                    Janelas::existente(QStringLiteral("bxx")) && Janelas::existente(QStringLiteral("bxx"))->isVisible();
            }
        };
        {
            LojaOcupada outra(grava ? 2000 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 3, 15000);
        }
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QTest::qWait(300);
        QCOMPARE(caixas.textos.value(0), QStringLiteral("Confirma impressão do recibo?"));
        QCOMPARE(caixas.textos.value(1), QStringLiteral("Confirma credito o caixa?"));
        const QString terceira = caixas.textos.value(2);
        if (grava) {
            QCOMPARE(terceira,
                     QStringLiteral("Conta baixada com sucesso.") +
                         QStringLiteral("\nO que foi digitado durante a espera não foi usado: \"JA\", \"2\"."));
            QCOMPARE(caixas.textos.size(), 3);
            QVERIFY(guardada(QStringLiteral("000001")).baixada());
            QCOMPARE(linhasDoCaixa(), 1);
            QCOMPARE(ImpressaoDesviada::saidas().size(), 1);
            QCOMPARE(impressosNaCaixa, 1);
            QVERIFY(!baixaAbertaNaCaixa);
            // Typed during the wait, named in the word: it reached neither window.
            QCOMPARE(naJanelaDeBaixo, QStringList({"", ""}));
            QTRY_VERIFY(!Janelas::existente(QStringLiteral("bxx")));
            QCOMPARE(abaixo.um->text(), QString());
            QCOMPARE(abaixo.dois->text(), QString());
        } else {
            QVERIFY2(terceira.startsWith(Textos::OperacaoNaoRealizada), qPrintable(terceira));
            QVERIFY2(terceira.contains(QStringLiteral("não foi usado: \"JA\", \"2\".")), qPrintable(terceira));
            QVERIFY(!guardada(QStringLiteral("000001")).baixada());
            QCOMPARE(linhasDoCaixa(), 0);
            QCOMPARE(ImpressaoDesviada::saidas(), QStringList());
            QVERIFY(w->isVisible());
            QCOMPARE(texto(w, QStringLiteral("VP")), vp);
            QCOMPARE(texto(w, QStringLiteral("PG")), pg);
            QCOMPARE(texto(w, QStringLiteral("D2")), d2);
            QCOMPARE(abaixo.um->text(), QString());
            QCOMPARE(abaixo.dois->text(), QString());
        }
    }

    // A change or a deletion saved after a wait: the window is gone and the clerk back on the window beneath
    // before the word that it was done, which names what was typed during the wait as not used: it reached
    // neither window.
    void alteracaoEExclusaoDepoisDaEspera_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QStringList>("esperados"); // every box, in order
        const QString naoUsado = QStringLiteral("\nO que foi digitado durante a espera não foi usado: \"JA\", \"2\".");
        QTest::newRow("alteração") << "SSCommand1" << QStringList{"Alteração realizada com sucesso." + naoUsado};
        QTest::newRow("exclusão") << "SSCommand3"
                                  << QStringList{"Deseja realmente apagar está conta?",
                                                 Textos::ExclusaoRealizada + naoUsado};
    }
    void alteracaoEExclusaoDepoisDaEspera()
    {
        QFETCH(QString, botao);
        QFETCH(QStringList, esperados);
        Ambiente amb(Hoje);
        Mensagem::removeRespondedor(); // real boxes
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 10000);
        JanelaDeBaixo abaixo;
        QWidget* w = nullptr;
        abreSobre(abaixo, w);
        QVERIFY(w);
        acha<QComboBox>(w, QStringLiteral("D6"))->setEditText(QStringLiteral("ALUGUEL"));
        acha(w, botao)->setFocus();
        QTRY_COMPARE(focado(), botao);

        const QStringList teclas{"J", "O", "BackSpace", "A", "Tab", "2"};
        AtendeCaixas caixas;
        if (esperados.size() > 1)
            caixas.respostas = {QStringLiteral("s")}; // a deletion is asked with Não the default
        QStringList naJanelaDeBaixo;                  // when the last box was answered
        bool abertaNaCaixa = true;
        caixas.depois = [&](int n, TecladoX& teclado) {
            if (n == 0 && esperados.size() > 1)
                teclado.teclas(teclas, 70, 300);
            if (n == esperados.size() - 1) {
                naJanelaDeBaixo = {abaixo.um->text(), abaixo.dois->text()};
                abertaNaCaixa =
                    Janelas::existente(QStringLiteral("bxx")) && Janelas::existente(QStringLiteral("bxx"))->isVisible();
            }
        };
        {
            LojaOcupada outra(1500, 6000);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            if (esperados.size() == 1)
                caixas.teclado.teclas(teclas, 70, 300);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), esperados.size(), 15000);
        }
        QTRY_VERIFY(!qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        QTest::qWait(300);
        QCOMPARE(caixas.textos, esperados);
        if (esperados.size() == 1)
            QCOMPARE(guardada(QStringLiteral("000001")).historico, QStringLiteral("ALUGUEL"));
        else
            QCOMPARE(Banco::valor(QStringLiteral("SELECT COUNT(*) FROM CONTAS")).toInt(), 0);
        QVERIFY(!abertaNaCaixa);
        QCOMPARE(naJanelaDeBaixo, QStringList({"", ""}));
        QCOMPARE(abaixo.um->text(), QString());
        QCOMPARE(abaixo.dois->text(), QString());
    }

    // The print server hangs before the receipt's printer dialog: the window paints a notice naming the printer
    // (the system's default, as it answered before) while the server is asked, and past the program's limit a
    // real box tells the clerk which printer did not answer. Nothing is settled, and once the server runs again no
    // paper comes out for the receipt given up.
    void reciboComServidorParado()
    {
        SistemaImpressao sistema;
        if (!sistema.inicia(true, false))
            QSKIP("sem cupsd para o sistema de impressão de teste");
        Ambiente amb(Hoje);
        Mensagem::removeRespondedor();                 // real boxes
        ImpressaoDesviada::desviaParaPasta(QString()); // the real print system
        conta(QStringLiteral("000001"), TituloConta::Receber, QStringLiteral("2024-03-15"), 10000);
        JanelaDeBaixo abaixo;
        QWidget* w = nullptr;
        abreSobre(abaixo, w);
        QVERIFY(w);
        acha(w, QStringLiteral("Command1"))->setFocus();
        QTRY_COMPARE(focado(), QStringLiteral("Command1"));

        // The print system has answered before, naming its default printer: the printer the clerk waits for.
        QVERIFY(MundoImpressao::servidorResponde(QString()));
        MundoImpressao::defineLimiteConsulta(1500);
        const auto volta = qScopeGuard([&] {
            sistema.continua();
            MundoImpressao::defineLimiteConsulta(0);
        });
        sistema.para();
        VigiaJanela relogio(w);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("impressão:")));
        AtendeCaixas caixas;
        QElapsedTimer tempo;
        tempo.start();
        caixas.teclado.digita(QStringLiteral("\r"));
        QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 15000);
        const qint64 levou = tempo.elapsed();
        relogio.para();
        QVERIFY2(levou < 1500 + 3000, qPrintable(QString::number(levou)));
        // The window's own timers ran all along: it was never frozen.
        QVERIFY2(relogio.batidas >= 15, qPrintable(QString::number(relogio.batidas)));
        QVERIFY2(relogio.aviso.startsWith(QStringLiteral("Aguardando a impressora \"Balcao\"")),
                 qPrintable(relogio.aviso));
        QCOMPARE(caixas.textos.constFirst(),
                 Textos::OperacaoNaoRealizada + QLatin1Char('\n') +
                     MotivoImpressao::texto(MotivoImpressao::Causa::SemResposta, QStringLiteral("Balcao")));
        QTest::qWait(300);
        QCOMPARE(caixas.textos.size(), 1);
        QVERIFY(!guardada(QStringLiteral("000001")).baixada());
        QCOMPARE(linhasDoCaixa(), 0);

        sistema.continua();
        QTest::qWait(2000);
        QCOMPARE(sistema.trabalhos(), QStringList());
    }
};

QTEST_MAIN(TstBaixaX)
#include "tst_baixax.moc"
