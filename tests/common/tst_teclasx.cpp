#include "common/leitorcodigos.h"
#include "common/mensagem.h"
#include "common/teclado.h"
#include "common/teclasespera.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QShortcut>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

using namespace tavra;
using teste::TecladoX;

namespace {

// A window that takes codes with a field that refuses what its Enter leaves in it: the refusal box, then the
// focus back on the field once the box returned, as the counter's price and discount fields do.
struct Janela
{
    QWidget w;
    QLineEdit* campo = new QLineEdit(&w);
    QLineEdit* recusa = new QLineEdit(&w);
    QLineEdit* grava = new QLineEdit(&w);    // its Enter saves: the store busy, then the refusal box
    QComboBox* lista = new QComboBox(&w);    // a key chooses there at once: nothing takes it back
    QLineEdit* pergunta = new QLineEdit(&w); // its Enter asks at once, with no wait and no slow work before
    QStringList lidos;
    int enters = 0; // the code field's own Enter
    QList<bool> respostas;

    Janela()
    {
        recusa->move(0, 40);
        grava->move(0, 70);
        lista->addItems({QStringLiteral("A VISTA"), QStringLiteral("0101 X"), QStringLiteral("A PRAZO")});
        lista->move(150, 0);
        pergunta->move(150, 40);
        QObject::connect(pergunta, &QLineEdit::returnPressed, &w,
                         [this] { respostas << Mensagem::pergunta(QStringLiteral("Confirma operação?")); });
        // The window frozen by slow work (keys typed meanwhile pile up at the window system), then a box: what
        // was typed behind the Enter acts on nothing before the box is on screen, and is named in it.
        QObject::connect(grava, &QLineEdit::returnPressed, &w, [] {
            QThread::msleep(700);
            Mensagem::aviso(QStringLiteral("Operação não realizada."));
        });
        QObject::connect(campo, &QLineEdit::returnPressed, &w, [this] { ++enters; });
        QObject::connect(recusa, &QLineEdit::returnPressed, &w, [this] {
            Mensagem::aviso(QStringLiteral("Valor inválido."));
            QTimer::singleShot(0, recusa, [this] {
                recusa->setFocus(Qt::OtherFocusReason);
                recusa->selectAll();
            });
        });
        new LeitorCodigos(&w, [this](const QString& c) {
            lidos << c;
            campo->setFocus(Qt::OtherFocusReason);
        });
        w.resize(300, 100);
        w.show();
        w.activateWindow();
    }
};

// Should the keys go astray (and a box be left up, or open again), no box holds the test past its time.
std::unique_ptr<QTimer> fechaCaixasEsquecidas(QWidget* janela)
{
    auto guarda = std::make_unique<QTimer>();
    guarda->setInterval(6000);
    QObject::connect(guarda.get(), &QTimer::timeout, janela, [] {
        if (QWidget* caixa = QApplication::activeModalWidget())
            caixa->close();
    });
    guarda->start();
    return guarda;
}

// The text of every box that came up, as it stood while up.
struct TextosDasCaixas : QObject
{
    QStringList textos;
    QTimer olha;
    TextosDasCaixas()
    {
        QObject::connect(&olha, &QTimer::timeout, this, [this] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa)
                return;
            if (caixa != m_ultima)
                textos << QString();
            m_ultima = caixa;
            textos.last() = caixa->text();
        });
        olha.start(5);
    }
    QPointer<QMessageBox> m_ultima;
};

// Keeps the program busy for a while once `control` has had `teclas` keys (their releases).
struct Ocupa : QObject
{
    QWidget* control;
    int teclas;
    bool ocupou = false;
    Ocupa(QWidget* c, qsizetype n) : control(c), teclas(int(n)) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == control && evento->type() == QEvent::KeyRelease && !ocupou && --teclas == 0) {
            ocupou = true;
            QThread::msleep(400);
        }
        return false;
    }
};

} // namespace

// Keys as the X window system hands them over, sent by XTest from one connection: what the offscreen platform,
// which hands the focus to a box at once, cannot show.
class TstTeclasX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
    }

    // The drop-down's rows type at a person's pace, with busy processes of their own: they run beside other
    // tests. Every other row judges a scanner's pace, or a box's moment, and runs alone.
    void init()
    {
        if (!teste::nestaVez(QByteArray(QTest::currentTestFunction()) != "listaGuardaCadaLetra"))
            QSKIP("outra vez do programa");
    }

    // The clerk's Enter on a refused amount and a burst right behind it, in one stream of keys: the box opens
    // between them, and the keys the window system still hands to the window under it are not lost. Every
    // code is read once the clerk closed the box, and the focus is then on the code field.
    void rajadaLogoAposOEnterQueAbreACaixa_data()
    {
        QTest::addColumn<int>("pausaMs"); // between the clerk's Enter and the first key of the burst
        QTest::newRow("1 ms") << 1;
        QTest::newRow("10 ms") << 10;
        QTest::newRow("40 ms") << 40;
    }
    void rajadaLogoAposOEnterQueAbreACaixa()
    {
        QFETCH(int, pausaMs);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.recusa->setText(QStringLiteral("-5"));
        j.recusa->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.recusa);

        // The whole stream is queued at the X server at once (a test waiting for the box would wait inside it):
        // the clerk's Enter, the burst, and 800 ms later the clerk's Enter that closes the box.
        bool lidoComACaixa = false;
        bool caixaVista = false;
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, &j.w, [&] {
            caixaVista |= QApplication::activeModalWidget() != nullptr;
            lidoComACaixa |= QApplication::activeModalWidget() && !j.lidos.isEmpty();
        });
        olha.start(5);
        const auto guarda = fechaCaixasEsquecidas(&j.w);
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("010101\r020511\r030303\r"), 1, pausaMs);
        teclado.digita(QStringLiteral("\r"), 1, 800);
        QTRY_COMPARE_WITH_TIMEOUT(j.lidos, QStringList({"010101", "020511", "030303"}), 10000);
        QVERIFY(caixaVista);
        QVERIFY(!lidoComACaixa);
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        QCOMPARE(j.recusa->text(), QStringLiteral("-5"));
        QCOMPARE(j.campo->text(), QString());
    }

    // A scan whose keys reach the program in two parts, the program busy in between (the rest of the keys wait
    // at the window system, the time the first ones are held passes): the keys' own timestamps show one scan,
    // and it is read whole, in its turn, wherever the focus is, even in a drop-down, where a key chooses at
    // once; also while a code read before still waits to be handed over, as after a save that waited.
    void leituraComOProgramaOcupadoNoMeio_data()
    {
        QTest::addColumn<QString>("onde");
        QTest::addColumn<bool>("codigoEsperando");
        for (const bool esperando : {false, true}) {
            QTest::addRow("campo%s", esperando ? ", atrás de um código" : "") << "campo" << esperando;
            QTest::addRow("lista%s", esperando ? ", atrás de um código" : "") << "lista" << esperando;
        }
    }
    void leituraComOProgramaOcupadoNoMeio()
    {
        QFETCH(QString, onde);
        QFETCH(bool, codigoEsperando);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.campo->setText(QStringLiteral("7"));
        QWidget* alvo = onde == QLatin1String("lista") ? static_cast<QWidget*>(j.lista) : j.campo;
        alvo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), alvo);
        TecladoX teclado;
        QStringList lidos;
        if (codigoEsperando) {
            // Codes are kept, as the program keeps those scanned during a wait until its work returned.
            LeitorCodigos::retem(true);
            teclado.digita(QStringLiteral("000001\r"));
            QTRY_COMPARE(LeitorCodigos::lidosRetidos(), 1);
            lidos << QStringLiteral("000001");
        }
        // The program busy once the scan's fourth key reached it; the rest of the scan, 30 ms behind by the
        // server's own clock, waits at the window system meanwhile.
        Ocupa ocupa(alvo, 4);
        teclado.digita(QStringLiteral("0101"), 1, 100);
        teclado.digita(QStringLiteral("01\r"), 1, 30);
        QTRY_VERIFY_WITH_TIMEOUT(ocupa.ocupou, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(LeitorCodigos::lidosRetidos(), 2 * int(codigoEsperando), 5000);
        if (codigoEsperando)
            LeitorCodigos::retem(false);
        lidos << QStringLiteral("010101");
        QTRY_COMPARE_WITH_TIMEOUT(j.lidos, lidos, 5000);
        QTest::qWait(2 * LeitorCodigos::AtrasoMaximoMs);
        QCOMPARE(j.lidos, lidos);
        QCOMPARE(j.campo->text(), QStringLiteral("7"));
        QCOMPARE(j.lista->currentIndex(), 0);
    }

    // A person's fast hands on the real keyboard are typing, never a scan taken back: a document number rolled in
    // pairs of keys 3 ms apart, four keys pressed at once, a key held down that the keyboard repeats after 100 ms.
    // What was typed stays in the field and its Enter reaches it; no code is read.
    void maosRapidasDigitam_data()
    {
        QTest::addColumn<QStringList>("gestos");   // "pause:gap:keys", one after the other; a gap "s400": held 400 ms
        QTest::addColumn<QList<int>>("repeticao"); // the keyboard's repeat: delay and interval, in ms
        QTest::addColumn<QString>("digitado");     // what the field shows, as a pattern
        QTest::newRow("três pares a 3 ms")
            << QStringList{"200:3:48", "60:3:37", "60:3:26", "80:1:\r"} << QList<int>{} << "483726";
        QTest::newRow("quatro teclas em 10 ms") << QStringList{"200:3:7384", "60:1:\r"} << QList<int>{} << "7384";
        QTest::newRow("tecla segurada, repetição a 20 ms")
            << QStringList{"200:1:5", "15:s410:0", "5:1:\r"} << QList<int>{100, 20} << "50{6,}";
        QTest::newRow("tecla segurada, repetição a 5 ms")
            << QStringList{"200:1:5", "60:s300:0", "60:1:\r"} << QList<int>{100, 5} << "50{12,}";
    }
    void maosRapidasDigitam()
    {
        QFETCH(QStringList, gestos);
        QFETCH(QList<int>, repeticao);
        QFETCH(QString, digitado);
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.campo);
        TecladoX teclado;
        const auto volta = qScopeGuard([&teclado] { teclado.repeticaoOriginal(); });
        if (!repeticao.isEmpty())
            teclado.repeticao(repeticao.at(0), repeticao.at(1));
        for (const QString& g : std::as_const(gestos)) {
            const QString teclas = g.section(QLatin1Char(':'), 2);
            const QString intervalo = g.section(QLatin1Char(':'), 1, 1);
            const int pausa = g.section(QLatin1Char(':'), 0, 0).toInt();
            if (intervalo.startsWith(QLatin1Char('s')))
                teclado.segura(teclas, intervalo.mid(1).toInt(), pausa);
            else
                teclado.digita(teclas, intervalo.toInt(), pausa);
        }
        QTRY_COMPARE_WITH_TIMEOUT(j.enters, 1, 5000);
        QTest::qWait(2 * LeitorCodigos::AtrasoMaximoMs);
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(digitado)).match(j.campo->text()).hasMatch(),
                 qPrintable(j.campo->text()));
        QCOMPARE(j.lidos, QStringList());
        QCOMPARE(j.enters, 1);
    }

    // Keys typed and codes scanned while the window is frozen by slow work, then a box: the typing reaches no
    // field and is named in the box, the codes are read once the box closed.
    void teclasDuranteAEsperaEDepoisACaixa()
    {
        TextosDasCaixas caixas;
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        j.grava->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.grava);
        const auto guarda = fechaCaixasEsquecidas(&j.w);
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("xyz"), 90, 200);
        teclado.digita(QStringLiteral("010102\r020502\r"), 1, 200);
        teclado.digita(QStringLiteral("\r"), 1, 1200);
        QTRY_COMPARE_WITH_TIMEOUT(j.lidos, QStringList({"010102", "020502"}), 10000);
        QCOMPARE(j.grava->text(), QString());
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(caixas.textos.size(), 1);
        QVERIFY2(caixas.textos.value(0).contains(QStringLiteral("não foi usado: \"xyz\".")),
                 qPrintable(caixas.textos.value(0)));
        QVERIFY2(caixas.textos.value(0).contains(QStringLiteral("Os 2 códigos lidos")),
                 qPrintable(caixas.textos.value(0)));
    }

    // A question asked at once by a key, no wait before it: what the clerk typed behind the key, before he could
    // read the question, answers nothing and is named in it as typed before the message, never as typed during a
    // wait, also when a wait for the store went before in the program. His Enter once he read it answers it.
    void perguntaSemEsperaNomeiaOQueVeioAntes_data()
    {
        QTest::addColumn<int>("pausaMs"); // from the key that asks to the first key behind it
        QTest::addColumn<bool>("esperaAntes");
        QTest::newRow("1 ms") << 1 << false;
        QTest::newRow("30 ms") << 30 << false;
        QTest::newRow("80 ms") << 80 << false;
        QTest::newRow("30 ms, depois de uma espera da loja") << 30 << true;
    }
    void perguntaSemEsperaNomeiaOQueVeioAntes()
    {
        QFETCH(int, pausaMs);
        QFETCH(bool, esperaAntes);
        TextosDasCaixas caixas;
        Janela j;
        QVERIFY(QTest::qWaitForWindowActive(&j.w));
        if (esperaAntes) {
            // A save kept waiting by the store, over with nothing typed and no box: its outcome is the window.
            TeclasEspera::esperaComecou();
            QTest::qWait(400);
        }
        j.pergunta->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), j.pergunta);
        const auto guarda = fechaCaixasEsquecidas(&j.w);
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("xyz"), 20, pausaMs);
        teclado.digita(QStringLiteral("\r"), 1, 1200);
        QTRY_COMPARE_WITH_TIMEOUT(j.respostas.size(), 1, 10000);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(j.respostas, QList<bool>{true});
        QCOMPARE(caixas.textos.size(), 1);
        QCOMPARE(caixas.textos.value(0),
                 QStringLiteral("Confirma operação?\nO que foi digitado antes da mensagem não foi usado: \"xyz\"."));
        QCOMPARE(j.pergunta->text(), QString());
        QCOMPARE(j.lidos, QStringList());
    }

    // A window that takes no codes: what was typed while it was frozen reaches no field, and is named in the box.
    void digitadoDuranteAEsperaSemLeitor()
    {
        TextosDasCaixas caixas;
        QWidget w;
        auto* campo = new QLineEdit(&w);
        QObject::connect(campo, &QLineEdit::returnPressed, &w, [] {
            QThread::msleep(700);
            Mensagem::aviso(QStringLiteral("Operação não realizada."));
        });
        w.resize(300, 100);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), campo);
        const auto guarda = fechaCaixasEsquecidas(&w);
        bool caixaVista = false;
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, &w,
                         [&] { caixaVista |= QApplication::activeModalWidget() != nullptr; });
        olha.start(5);
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("xyz"), 90, 200);
        teclado.digita(QStringLiteral("\r"), 1, 1200);
        QTRY_VERIFY_WITH_TIMEOUT(caixaVista && !QApplication::activeModalWidget(), 10000);
        QTest::qWait(200);
        QCOMPARE(campo->text(), QString());
        QCOMPARE(caixas.textos.size(), 1);
        QVERIFY2(caixas.textos.value(0).contains(QStringLiteral("não foi usado: \"xyz\".")),
                 qPrintable(caixas.textos.value(0)));
    }

    // A person typing into a drop-down that completes from its list, at a person's pace on a machine kept busy
    // by four processes of the test's own: every letter stays in its text. A Tab rolled onto the last letter
    // completes it, as an Enter does, before the keyboard moves on.
    void listaGuardaCadaLetra_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("fim"); // the key after the word, 10 ms after its last letter; empty: none
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("escolhida"); // the item chosen; -1: none
        for (const char* palavra : {"zqxjkwil", "wqpzkvlj", "jvxqzkwm", "kzqwxjvl", "xjqvwzpk", "lqzkxwjv", "vkwzqjxp",
                                    "pzjxqkvw", "wjkqzvxl", "qxvzjwkp", "jzwkxqlv", "kvqjzxwp", "zwxpkqjv", "xkzjvqwl",
                                    "vqjwxzkp", "lwzqkjxv", "pkxzwqjv"})
            QTest::newRow(palavra) << palavra << "" << palavra << -1;
        QTest::newRow("palavra e Tab") << "pwkzqxjv"
                                       << "\t"
                                       << "pwkzqxjv" << -1;
        QTest::newRow("nome que completa e Tab") << "cliente 1234"
                                                 << "\t"
                                                 << "cliente 12345" << 3;
        QTest::newRow("começo de um nome e Tab") << "mari"
                                                 << "\t"
                                                 << "maria" << 0;
    }
    void listaGuardaCadaLetra()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, fim);
        QFETCH(QString, texto);
        QFETCH(int, escolhida);
        QList<QProcess*> ocupados;
        const auto solta = qScopeGuard([&ocupados] {
            for (QProcess* p : std::as_const(ocupados)) {
                p->kill();
                p->waitForFinished(2000);
                delete p;
            }
        });
        for (int i = 0; i < 4; ++i) {
            auto* p = new QProcess;
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            ocupados << p;
        }
        QWidget w;
        auto* lista = new QComboBox(&w);
        lista->setEditable(true);
        lista->addItems({QStringLiteral("maria"), QStringLiteral("cliente 4"), QStringLiteral("cliente 34"),
                         QStringLiteral("cliente 12345"), QStringLiteral("mariana")});
        instalaComboAutoCompleta(lista);
        lista->setEditText(QString());
        auto* depois = new QLineEdit(&w);
        depois->move(0, 40);
        QStringList lidos;
        new LeitorCodigos(&w, [&lidos](const QString& c) { lidos << c; });
        w.resize(300, 100);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        lista->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), lista);
        TecladoX teclado;
        QRandomGenerator acaso(quint32(qHash(digitado)));
        for (qsizetype i = 0; i < digitado.size(); ++i)
            teclado.digita(QString(digitado.at(i)), 1, i == 0 ? 100 : 80 + int(acaso.bounded(81)));
        if (!fim.isEmpty())
            teclado.digita(fim, 1, 10);
        if (fim.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(lista->currentText(), texto, 5000);
        else
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), depois, 5000);
        QTest::qWait(2 * LeitorCodigos::AtrasoMaximoMs);
        QCOMPARE(lista->currentText(), texto);
        if (escolhida >= 0)
            QCOMPARE(lista->currentIndex(), escolhida);
        QCOMPARE(lidos, QStringList());
    }

    // A command given right after the last letter typed into a drop-down (a function key, Alt with a letter, 1 to
    // 25 ms after it; a click on a button, or Alt alone and Return on the menu bar, 0 to 10 ms after it; on a machine
    // kept busy by four processes of the test's own) acts on the drop-down completed, as Tab leaves it: never on the
    // letters as typed, nor on a completion with the last letter after it.
    void comandoLogoAposALetra_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("depois");
        for (const char* comando : {"F2", "Alt+g"})
            for (int depois : {1, 10, 25})
                QTest::addRow("%s %d ms depois", comando, depois) << QString::fromLatin1(comando) << depois;
        for (const char* comando : {"clique", "Alt"})
            for (int depois : {0, 5, 10})
                QTest::addRow("%s %d ms depois", comando, depois) << QString::fromLatin1(comando) << depois;
    }
    void comandoLogoAposALetra()
    {
        QFETCH(QString, comando);
        QFETCH(int, depois);
        QList<QProcess*> ocupados;
        const auto solta = qScopeGuard([&ocupados] {
            for (QProcess* p : std::as_const(ocupados)) {
                p->kill();
                p->waitForFinished(2000);
                delete p;
            }
        });
        for (int i = 0; i < 4; ++i) {
            auto* p = new QProcess;
            p->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            ocupados << p;
        }
        QWidget w;
        auto* lista = new QComboBox(&w);
        lista->setEditable(true);
        lista->addItems({QStringLiteral("JOSODORAREZ"), QStringLiteral("NETAWARE"), QStringLiteral("SATOHIQ")});
        instalaComboAutoCompleta(lista);
        lista->setEditText(QString());
        QStringList feitos;
        for (const QKeySequence& atalho : {QKeySequence(Qt::Key_F2), QKeySequence(Qt::ALT | Qt::Key_G)})
            QObject::connect(new QShortcut(atalho, &w), &QShortcut::activated, &w,
                             [&feitos, lista] { feitos << lista->currentText(); });
        auto* grava = new QPushButton(QStringLiteral("Grava"), &w);
        grava->move(0, 60);
        QObject::connect(grava, &QPushButton::clicked, &w, [&feitos, lista] { feitos << lista->currentText(); });
        auto* barra = new QMenuBar(&w);
        barra->move(150, 60);
        QObject::connect(barra->addAction(QStringLiteral("&Salva")), &QAction::triggered, &w,
                         [&feitos, lista] { feitos << lista->currentText(); });
        QStringList lidos;
        new LeitorCodigos(&w, [&lidos](const QString& c) { lidos << c; });
        w.resize(300, 100);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        lista->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), lista);
        TecladoX teclado;
        QRandomGenerator acaso(quint32(qHash(comando) + depois));
        const QString digitado = QStringLiteral("neta");
        for (qsizetype i = 0; i < digitado.size(); ++i)
            teclado.digita(QString(digitado.at(i)), 1, i == 0 ? 100 : 80 + int(acaso.bounded(81)));
        if (comando == QLatin1String("F2")) {
            teclado.teclas({QStringLiteral("F2")}, 1, depois);
        } else if (comando == QLatin1String("clique")) {
            teclado.clica(grava, depois);
        } else if (comando == QLatin1String("Alt")) {
            teclado.teclas({QStringLiteral("Alt_L")}, 1, depois);
            teclado.teclas({QStringLiteral("Return")}, 1, 300);
        } else {
            teclado.comAlt(QStringLiteral("g"), depois);
        }
        QTRY_COMPARE_WITH_TIMEOUT(feitos.size(), 1, 5000);
        QCOMPARE(feitos, QStringList{QStringLiteral("NETAWARE")});
        QCOMPARE(lidos, QStringList());
    }
};

QTEST_MAIN(TstTeclasX)
#include "tst_teclasx.moc"
