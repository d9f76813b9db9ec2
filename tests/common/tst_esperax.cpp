#include "common/banco.h"
#include "common/esperaloja.h"
#include "common/impressao/esperaimpressora.h"
#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "common/textospadrao.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/loja.h"
#include "testkit/lojaocupada.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QShortcut>
#include <QSqlQuery>
#include <QTest>
#include <QThread>
#include <QWindow>
#include <memory>
#include <optional>

using namespace tavra;
using teste::AtendeCaixas;
using teste::LojaOcupada;
using teste::TecladoX;

namespace {

// A window that saves what is typed in TEXTO (its Enter saves), with a second field beside it and, optionally,
// a code reader and the question before the save: the shape of every window that saves.
struct Tela
{
    QWidget w;
    QLineEdit* codigo = new QLineEdit(&w);
    QLineEdit* texto = new QLineEdit(&w);
    QLineEdit* outro = new QLineEdit(&w);
    QStringList lidos;
    QStringList gravados;
    bool pergunta = false;
    bool pedeQuantidade = false;              // an input box instead of the question
    int verificaMs = 0;                       // the checks the save's Enter does before its question
    int impressoraMs = 0;                     // a printer asked about after the write, answering this late
    std::optional<bool> tecladoAntesDeGravar; // the window had the keyboard back when the save began

    explicit Tela(bool comLeitor)
    {
        codigo->setObjectName(QStringLiteral("codigo"));
        texto->setObjectName(QStringLiteral("texto"));
        outro->setObjectName(QStringLiteral("outro"));
        texto->move(0, 30);
        outro->move(0, 60);
        QObject::connect(texto, &QLineEdit::returnPressed, &w, [this] { grava(); });
        if (comLeitor)
            new LeitorCodigos(&w, [this](const QString& c) {
                lidos << c;
                codigo->setText(c);
                codigo->setFocus(Qt::OtherFocusReason);
            });
        w.resize(400, 200);
        w.show();
        w.activateWindow();
    }

    void grava()
    {
        QThread::msleep(static_cast<unsigned long>(verificaMs));
        if (pergunta && !Mensagem::pergunta(QStringLiteral("Confirma operação?")))
            return;
        if (pedeQuantidade && !Mensagem::entrada(QStringLiteral("Quantidade:"), QString(), QStringLiteral("1")))
            return;
        tecladoAntesDeGravar = QGuiApplication::focusWindow() == w.windowHandle() && !QApplication::activeModalWidget();
        bool ok = false;
        {
            Transacao t;
            ok = t.iniciada() && Banco::exec(QStringLiteral("INSERT INTO GRAVADO (T) VALUES (?)"), {texto->text()}) &&
                 t.confirma();
        }
        if (!ok) {
            Mensagem::aviso(Textos::OperacaoNaoRealizada);
            return;
        }
        if (impressoraMs > 0)
            EsperaImpressora::espera([this] { QThread::msleep(static_cast<unsigned long>(impressoraMs)); }, QString(),
                                     5000);
        // The window as it stands after the save, then the word that it was saved.
        gravados << texto->text();
        texto->clear();
        outro->clear();
        texto->setFocus(Qt::OtherFocusReason);
        Mensagem::aviso(QStringLiteral("Operação realizada."));
    }
};

QStringList guardados()
{
    return teste::linhasDe(QStringLiteral("SELECT T FROM GRAVADO ORDER BY rowid"));
}

QString codigos(int n, int primeiro = 10101)
{
    QString t;
    for (int i = 0; i < n; ++i)
        t += QStringLiteral("%1\r").arg(primeiro + i, 6, 10, QLatin1Char('0'));
    return t;
}

QStringList lista(int n, int primeiro = 10101)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("%1").arg(primeiro + i, 6, 10, QLatin1Char('0'));
    return l;
}

} // namespace

// Keys typed and codes scanned while a save waits for another terminal holding the store, through real boxes
// and the X window system's own key delivery.
class TstEsperaX : public QObject
{
    Q_OBJECT

    std::unique_ptr<teste::Ambiente> m_amb;

    void preparaLoja()
    {
        m_amb = std::make_unique<teste::Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        QVERIFY(Banco::exec(QStringLiteral("CREATE TABLE GRAVADO (T TEXT)")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        // As the program does at its start, before any window that reads codes is built.
        EsperaLoja::instala();
        TeclasEspera::instala();
    }

    // The rows that scan labels, or type a code and Enter faster than a person's 100 ms a key, judge the scanner's
    // pace and run alone; those that type letters, BackSpace, Tab and accents run beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        bool julga = funcao != "gravadaComAcentos" && funcao != "antesDaPerguntaEDepoisDaImpressora";
        if (funcao == "recusaDepoisDaEspera") {
            QFETCH(QStringList, teclas);
            julga = teclas.contains(QStringLiteral("Return"));
        }
        if (!teste::nestaVez(julga))
            QSKIP("outra vez do programa");
        preparaLoja();
    }
    void cleanup()
    {
        m_amb.reset();
        QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("us")});
    }

    // A save refused past its wait: the screen keeps what the refused save held; what was typed during the
    // wait (BackSpace, Tab and Enter with it) is never joined into it, and the refusal shows it as not used.
    // The first rows run before any window that reads codes was ever built in the program.
    void recusaDepoisDaEspera_data()
    {
        QTest::addColumn<bool>("comLeitor");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("teclas"); // X key names, typed 60 ms apart during the wait
        QTest::addColumn<QString>("naoUsado");
        const QStringList comBackspace = {"space", "X", "Y", "Z", "BackSpace", "W", "Tab", "A", "B", "C"};
        QTest::newRow("sem leitor, BackSpace e Tab") << false << "us" << comBackspace << "\" XYW\", \"ABC\"";
        QTest::newRow("com leitor, BackSpace e Tab") << true << "us" << comBackspace << "\" XYW\", \"ABC\"";
        QTest::newRow("com leitor, Enter no meio")
            << true << "us" << QStringList{"0", "2", "0", "5", "0", "1", "Return", "2", "Return"}
            << "\"020501\", \"2\"";
        QTest::newRow("acentos no teclado br")
            << false << "br" << QStringList{"dead_acute", "e", "x", "space", "dead_tilde", "a", "o"} << "\"éx ão\"";
        QTest::newRow("acentos no teclado br, com leitor")
            << true << "br" << QStringList{"dead_tilde", "a", "o"} << "\"ão\"";
    }
    void recusaDepoisDaEspera()
    {
        QFETCH(bool, comLeitor);
        QFETCH(QString, layout);
        QFETCH(QStringList, teclas);
        QFETCH(QString, naoUsado);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {layout}), 0);
        Tela t(comLeitor);
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.texto->setText(QStringLiteral("TESTE A"));
        t.outro->setText(QStringLiteral("B"));
        t.texto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.texto);
        AtendeCaixas caixas;
        {
            // The wait outlasts the typing by far, even on a busy machine.
            LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.teclas(teclas, 60, 200);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 8000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.startsWith(Textos::OperacaoNaoRealizada), qPrintable(recusa));
        QVERIFY2(recusa.contains(QStringLiteral("não foi usado: %1.").arg(naoUsado)), qPrintable(recusa));
        QVERIFY2(!recusa.contains(QStringLiteral("digitado ou lido")), qPrintable(recusa));
        QTest::qWait(200);
        QCOMPARE(t.texto->text(), QStringLiteral("TESTE A"));
        QCOMPARE(t.outro->text(), QStringLiteral("B"));
        QCOMPARE(t.codigo->text(), QString());
        QCOMPARE(t.lidos, QStringList());
        QCOMPARE(guardados(), QStringList());
        // Saved again once the other terminal let go: what the screen kept, nothing else.
        t.texto->setFocus();
        caixas.teclado.digita(QStringLiteral("\r"), 1, 50);
        QTRY_COMPARE_WITH_TIMEOUT(guardados(), QStringList{"TESTE A"}, 5000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

    // A save that ends after a wait: what was typed meanwhile acts on nothing (the save's own field is emptied for
    // the next entry, the keyboard there), and the word of the save names it, in the order typed, letters composed
    // from a dead key in their place among the plain keys around them.
    void gravadaComAcentos_data()
    {
        QTest::addColumn<QStringList>("teclas"); // X key names, typed 120 ms apart during the wait
        QTest::addColumn<QString>("campo");      // as named
        QTest::newRow("acento e depois letra") << QStringList{"dead_acute", "e", "x"} << QStringLiteral("éx");
        QTest::newRow("letra e depois acento") << QStringList{"x", "space", "dead_acute", "e"} << QStringLiteral("x é");
        QTest::newRow("til no meio") << QStringList{"n", "dead_tilde", "a", "o"} << QStringLiteral("não");
    }
    void gravadaComAcentos()
    {
        QFETCH(QStringList, teclas);
        QFETCH(QString, campo);
        QCOMPARE(QProcess::execute(QStringLiteral("setxkbmap"), {QStringLiteral("br")}), 0);
        Tela t(false);
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.texto->setText(QStringLiteral("TESTE"));
        t.texto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.texto);
        AtendeCaixas caixas;
        {
            LojaOcupada outra(1500, 6000);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.teclas(teclas, 120, 200);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 8000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caixas.textos.value(0),
                 QStringLiteral("Operação realizada.\nO que foi digitado durante a espera não foi usado: \"%1\".")
                     .arg(campo));
        QCOMPARE(guardados(), QStringList{"TESTE"});
        QTest::qWait(100);
        QCOMPARE(t.texto->text(), QString());
        QCOMPARE(QApplication::focusWidget(), t.texto);
    }

    // Codes scanned during a refused wait are every one read once, in order, after the refusal's box: no number
    // of codes is too many. A quantity typed after a scan is not joined into anything.
    void codigosNaRecusa_data()
    {
        QTest::addColumn<int>("quantos");
        QTest::addColumn<QString>("digitadoDepois");
        QTest::newRow("60 códigos") << 60 << QString();
        QTest::newRow("um código e uma quantidade digitada") << 1 << QStringLiteral("2\r");
    }
    void codigosNaRecusa()
    {
        QFETCH(int, quantos);
        QFETCH(QString, digitadoDepois);
        Tela t(true);
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.texto->setText(QStringLiteral("3"));
        t.texto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.texto);
        AtendeCaixas caixas;
        {
            LojaOcupada outra(-1, 2500);
            QVERIFY(outra.ok());
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.digita(codigos(quantos, 20501), 1, 200);
            if (!digitadoDepois.isEmpty())
                caixas.teclado.digita(digitadoDepois, 120, 150);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 1, 8000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(t.lidos, lista(quantos, 20501), 5000);
        const QString recusa = caixas.textos.value(0);
        QVERIFY2(recusa.contains(quantos == 1 ? QStringLiteral("O código lido durante a espera")
                                              : QStringLiteral("Os %1 códigos lidos").arg(quantos)),
                 qPrintable(recusa));
        if (!digitadoDepois.isEmpty())
            QVERIFY2(recusa.contains(QStringLiteral("não foi usado: \"2\".")), qPrintable(recusa));
        QCOMPARE(t.texto->text(), QStringLiteral("3"));
        QCOMPARE(guardados(), QStringList());
    }

    // A question answered Sim (or an input box OK), then the save waits: the box has left and the window has the
    // keyboard before the save begins; what is scanned right behind the answer and during the wait is read once
    // the outcome is on screen and its box answered, what is typed is named as not used, whether saved or refused.
    void depoisDaPergunta_data()
    {
        QTest::addColumn<bool>("entrada");
        QTest::addColumn<bool>("grava");
        for (bool entrada : {false, true}) {
            const char* caixa = entrada ? "quantidade" : "pergunta";
            QTest::addRow("%s, gravada após a espera", caixa) << entrada << true;
            QTest::addRow("%s, recusada após a espera", caixa) << entrada << false;
        }
    }
    void depoisDaPergunta()
    {
        QFETCH(bool, entrada);
        QFETCH(bool, grava);
        Tela t(true);
        t.pergunta = !entrada;
        t.pedeQuantidade = entrada;
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.texto->setText(QStringLiteral("MARIA"));
        t.texto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.texto);
        AtendeCaixas caixas;
        {
            LojaOcupada outra(grava ? 2500 : -1, grava ? 6000 : 2500);
            QVERIFY(outra.ok());
            // The save's Enter, the box answered by AtendeCaixas's Enter; then, right behind the answer, a scan,
            // and a name typed during the wait.
            caixas.depois = [](int n, TecladoX& teclado) {
                if (n == 0) {
                    teclado.digita(QStringLiteral("041202\r"), 1, 1);
                    teclado.digita(QStringLiteral(" SILVA"), 70, 100);
                }
            };
            caixas.teclado.digita(QStringLiteral("\r"));
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), 2, 10000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(t.tecladoAntesDeGravar.has_value());
        QVERIFY(*t.tecladoAntesDeGravar);
        QTRY_COMPARE(t.lidos, QStringList{"041202"});
        if (grava) {
            QCOMPARE(guardados(), QStringList{"MARIA"});
            QVERIFY2(caixas.textos.value(1).startsWith(QStringLiteral("Operação realizada.\n")),
                     qPrintable(caixas.textos.value(1)));
            QVERIFY2(caixas.textos.value(1).contains(QStringLiteral("não foi usado: \" SILVA\".")),
                     qPrintable(caixas.textos.value(1)));
            QTest::qWait(200);
            QCOMPARE(t.codigo->text(), QStringLiteral("041202"));
            QCOMPARE(t.texto->text(), QString());
        } else {
            QCOMPARE(guardados(), QStringList());
            QCOMPARE(t.texto->text(), QStringLiteral("MARIA"));
            QVERIFY2(caixas.textos.value(1).contains(QStringLiteral("não foi usado: \" SILVA\".")),
                     qPrintable(caixas.textos.value(1)));
        }
    }

    // Keys typed while an input box is opening, before the window system gave it the keyboard and before the clerk
    // could read it: none is lost, none acts on the window, and the box holds none of them: the typing that began
    // before it could be read is named in it whole, however long it goes on, and the clerk's Enter once he read it
    // answers it. Keys a little further apart than a scanner's let the box open between two of them.
    void teclasEnquantoACaixaAbre_data()
    {
        QTest::addColumn<int>("intervaloMs");
        QTest::newRow("66 ms") << 66;
        QTest::newRow("70 ms") << 70;
        QTest::newRow("80 ms") << 80;
    }
    void teclasEnquantoACaixaAbre()
    {
        QFETCH(int, intervaloMs);
        QWidget w;
        auto* campo = new QLineEdit(&w);
        campo->setObjectName(QStringLiteral("campo"));
        bool aberta = false;
        std::optional<QString> resposta;
        QObject::connect(campo, &QLineEdit::returnPressed, &w, [&] {
            if (std::exchange(aberta, true))
                return;
            resposta = Mensagem::entrada(QStringLiteral("Quantidade:")).value_or(QStringLiteral("(cancelada)"));
        });
        w.resize(300, 100);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        QString rotulo;
        // A box still up long after its answer was typed is a hang: the check is the box's own loop, so it is
        // closed here and the row fails saying where the keyboard was, instead of waiting for CTest's limit.
        QString preso;
        QElapsedTimer desde;
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, &w, [&] {
            auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            rotulo = caixa->labelText();
            if (desde.isValid() && desde.elapsed() > 8000 && preso.isEmpty()) {
                QWindow* foco = QGuiApplication::focusWindow();
                preso = QStringLiteral("box up past its answer; keyboard on %1; box active: %2; label: %3")
                            .arg(foco == caixa->windowHandle() ? QStringLiteral("the box")
                                 : foco == w.windowHandle()    ? QStringLiteral("the window beneath")
                                                               : QStringLiteral("no window of the program"))
                            .arg(caixa->isActiveWindow())
                            .arg(rotulo);
                caixa->reject();
            }
        });
        olha.start(5);
        TecladoX teclado;
        const QString digitos = QStringLiteral("123456789");
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(digitos, intervaloMs, intervaloMs);
        // The box answered well after the last digit.
        teclado.digita(QStringLiteral("\r"), 1, 600);
        desde.start();
        QTRY_VERIFY_WITH_TIMEOUT(resposta.has_value(), 10000);
        QVERIFY2(preso.isEmpty(), qPrintable(preso));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(campo->text(), QString());
        QVERIFY2(rotulo.startsWith(QStringLiteral("Quantidade:")), qPrintable(rotulo));
        QCOMPARE(rotulo.section(QLatin1Char('"'), 1, 1), digitos);
        QCOMPARE(*resposta, QString());
    }

    // The checks a save's Enter does before its question, or a printer it waits for after the write: the keys
    // typed meanwhile join nothing, save nothing a second time, and are named as not used.
    void antesDaPerguntaEDepoisDaImpressora_data()
    {
        QTest::addColumn<int>("verificaMs");
        QTest::addColumn<int>("impressoraMs");
        QTest::addColumn<int>("lojaMs"); // the store held this long by another terminal (0: free)
        QTest::newRow("verificação antes da pergunta") << 300 << 0 << 0;
        QTest::newRow("impressora depois da espera da loja") << 0 << 1500 << 1500;
    }
    void antesDaPerguntaEDepoisDaImpressora()
    {
        QFETCH(int, verificaMs);
        QFETCH(int, impressoraMs);
        QFETCH(int, lojaMs);
        Tela t(false);
        t.pergunta = verificaMs > 0;
        t.verificaMs = verificaMs;
        t.impressoraMs = impressoraMs;
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.texto->setText(QStringLiteral("TESTE"));
        t.texto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.texto);
        AtendeCaixas caixas;
        {
            std::optional<LojaOcupada> outra;
            if (lojaMs > 0) {
                outra.emplace(lojaMs, 6000);
                QVERIFY(outra->ok());
            }
            caixas.teclado.digita(QStringLiteral("\r"));
            caixas.teclado.digita(QStringLiteral("xy\r"), 60, 100);
            QTRY_COMPARE_WITH_TIMEOUT(caixas.textos.size(), t.pergunta ? 2 : 1, 10000);
        }
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QTest::qWait(300);
        QCOMPARE(guardados(), QStringList{"TESTE"});
        QCOMPARE(caixas.textos.size(), t.pergunta ? 2 : 1);
        const QString nomeado = caixas.textos.value(0);
        QVERIFY2(nomeado.contains(QStringLiteral("não foi usado: \"xy\".")), qPrintable(nomeado));
        QCOMPARE(t.texto->text(), QString());
    }

    // A window closed by its key, and a scan 1 or 10 ms behind that key: every code goes to the window beneath.
    void janelaFechadaEUmaLeituraLogoAtras_data()
    {
        QTest::addColumn<int>("pausaMs");
        QTest::newRow("1 ms") << 1;
        QTest::newRow("10 ms") << 10;
    }
    void janelaFechadaEUmaLeituraLogoAtras()
    {
        QFETCH(int, pausaMs);
        Tela baixo(true);
        QVERIFY(QTest::qWaitForWindowActive(&baixo.w));
        QPointer<QWidget> cima = new QWidget;
        cima->setAttribute(Qt::WA_DeleteOnClose);
        new QLineEdit(cima);
        auto* fecha = new QShortcut(QKeySequence(Qt::Key_F6), cima);
        QObject::connect(fecha, &QShortcut::activated, cima, &QWidget::close);
        cima->resize(300, 100);
        cima->show();
        cima->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(cima));
        TecladoX teclado;
        teclado.teclas({QStringLiteral("F6")});
        teclado.digita(QStringLiteral("010101\r010102\r033001\r"), 1, pausaMs);
        QTRY_COMPARE_WITH_TIMEOUT(baixo.lidos, QStringList({"010101", "010102", "033001"}), 5000);
        QVERIFY(!cima);
    }
};

QTEST_MAIN(TstEsperaX)
#include "tst_esperax.moc"
