#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "testkit/ambiente.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <memory>

using namespace tavra;

namespace {

// The keys' clock of a desktop that is not X (Wayland): every key is stamped in ms by the compositor, on a clock of
// its own that the program learns from the keys themselves.
constexpr quint64 Base = 7000000;

struct Teclado
{
    QElapsedTimer relogio;
    Teclado() { relogio.start(); }
    quint64 agora() const { return Base + quint64(relogio.elapsed()); }
    // A key as the window system hands it over: to the window with the keyboard, stamped as it was pressed.
    void tecla(int tecla, const QString& texto, quint64 instante)
    {
        QWidget* alvo =
            QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
        QWindow* janela = alvo ? alvo->window()->windowHandle() : nullptr;
        if (!janela)
            return;
        for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent k(tipo, tecla, Qt::NoModifier, texto);
            k.setTimestamp(instante);
            QSpontaneKeyEvent::setSpontaneous(&k);
            QApplication::instance()->notify(janela, &k);
        }
    }
};

} // namespace

// A key typed this long after the box was first seen. The program may be busy then: the key reaches it once it
// is back at its events, stamped with the moment it was pressed.
struct Passo
{
    int ms;
    int tecla;
    QString texto;
};
Q_DECLARE_METATYPE(Passo)

// Boxes on a desktop with no X server: the keys judged by the time Qt gives each of them, against the time the box
// was shown, on the same clock.
class TstCaixasRelogio : public QObject
{
    Q_OBJECT

    std::unique_ptr<teste::Ambiente> m_amb;
    Teclado m_teclado;
    QStringList m_textos; // each box's text as it stood when answered
    QTimer m_olha;
    QPointer<QWidget> m_vista;
    QList<Passo> m_passos;

    // Every box that comes up gets the next steps (until one it cannot use).
    void vigiaCaixas(const QList<QList<Passo>>& porCaixa)
    {
        m_olha.disconnect();
        m_olha.setInterval(1);
        connect(&m_olha, &QTimer::timeout, this, [this, porCaixa] {
            auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caixa || caixa == m_vista || !caixa->isVisible())
                return;
            m_vista = caixa;
            const qsizetype n = m_textos.size();
            m_textos << caixa->text();
            connect(caixa, &QDialog::finished, this, [this, n, caixa] { m_textos[n] = caixa->text(); });
            const quint64 vista = m_teclado.agora();
            for (const Passo& p : porCaixa.value(n, {{300, Qt::Key_Return, QStringLiteral("\r")}}))
                QTimer::singleShot(p.ms, this,
                                   [this, p, vista] { m_teclado.tecla(p.tecla, p.texto, vista + quint64(p.ms)); });
        });
        m_olha.start();
    }

private Q_SLOTS:
    void initTestCase()
    {
        TeclasEspera::instala();
        TeclasEspera::julgaPeloRelogio();
    }
    void init()
    {
        m_amb = std::make_unique<teste::Ambiente>();
        Mensagem::removeRespondedor(); // real boxes
        m_textos.clear();
    }
    void cleanup()
    {
        m_olha.stop();
        m_amb.reset();
    }

    // A key less than the time to read it after the box was shown acts on nothing and is named in it; the clerk's
    // key after that answers it. Enter, a blank and Esc are named as a letter is.
    void chaveDaPergunta_data()
    {
        QTest::addColumn<QList<Passo>>("passos");
        QTest::addColumn<bool>("sim");
        QTest::addColumn<QString>("nomeado"); // empty: nothing named
        const Passo enter{450, Qt::Key_Return, QStringLiteral("\r")};
        const Passo nao{450, Qt::Key_N, QStringLiteral("n")};
        QTest::newRow("n aos 30 ms, Enter depois") << QList<Passo>{{30, Qt::Key_N, "n"}, enter} << true << "\"n\"";
        QTest::newRow("n aos 250 ms") << QList<Passo>{{250, Qt::Key_N, "n"}} << false << QString();
        QTest::newRow("Enter aos 30 ms, n depois") << QList<Passo>{{30, Qt::Key_Return, "\r"}, nao} << false << "Enter";
        QTest::newRow("Esc aos 30 ms") << QList<Passo>{{30, Qt::Key_Escape, "\x1b"}, enter} << true << "Esc";
        QTest::newRow("espaço aos 30 ms") << QList<Passo>{{30, Qt::Key_Space, " "}, enter} << true << "Espaço";
    }
    void chaveDaPergunta()
    {
        QFETCH(QList<Passo>, passos);
        QFETCH(bool, sim);
        QFETCH(QString, nomeado);
        QWidget w;
        auto* campo = new QLineEdit(&w);
        std::optional<bool> resposta;
        connect(campo, &QLineEdit::returnPressed, &w,
                [&] { resposta = Mensagem::pergunta(QStringLiteral("Confirma operação?")); });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        vigiaCaixas({passos});
        m_teclado.tecla(Qt::Key_Return, QStringLiteral("\r"), m_teclado.agora());
        QTRY_VERIFY(resposta.has_value());
        QCOMPARE(*resposta, sim);
        QCOMPARE(m_textos.size(), 1);
        if (nomeado.isEmpty())
            QCOMPARE(m_textos.value(0), QStringLiteral("Confirma operação?"));
        else
            QCOMPARE(m_textos.value(0),
                     QStringLiteral("Confirma operação?\nO que foi digitado antes da mensagem não foi usado: %1.")
                         .arg(nomeado));
        QCOMPARE(campo->text(), QString());
    }

    // Keys typed behind Sim while the work it let go on still runs reach no field: they are named by the outcome.
    void depoisDoSim()
    {
        QWidget w;
        auto* campo = new QLineEdit(&w);
        campo->setText(QStringLiteral("TESTE"));
        QString gravado;
        connect(campo, &QLineEdit::returnPressed, &w, [&] {
            if (!Mensagem::pergunta(QStringLiteral("Confirma operação?")))
                return;
            // The save's work, the program busy meanwhile.
            QThread::msleep(300);
            gravado = campo->text();
            Mensagem::aviso(QStringLiteral("Operação realizada."));
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        const QList<Passo> atras = {{300, Qt::Key_Return, "\r"}, {360, Qt::Key_X, "x"}, {420, Qt::Key_Y, "y"}};
        vigiaCaixas({atras});
        m_teclado.tecla(Qt::Key_Return, QStringLiteral("\r"), m_teclado.agora());
        QTRY_COMPARE(m_textos.size(), 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(gravado, QStringLiteral("TESTE"));
        QCOMPARE(campo->text(), QStringLiteral("TESTE"));
        QCOMPARE(m_textos.value(1),
                 QStringLiteral("Operação realizada.\nO que foi digitado depois da resposta não foi usado: \"xy\"."));
    }

    // Keys typed while a wait goes on, with no box after it, are named on the window; the notice stays until the
    // clerk's own next key or click: Shift alone, or a key the program hands on itself, leaves it up.
    void avisoNaJanelaAteATeclaDoCaixa()
    {
        QWidget w;
        auto* campo = new QLineEdit(&w);
        connect(campo, &QLineEdit::returnPressed, &w, [&] {
            // A printer waited for: the program runs its events meanwhile.
            TeclasEspera::esperaComecou();
            QElapsedTimer espera;
            espera.start();
            bool digitou = false;
            while (espera.elapsed() < 400) {
                TeclasEspera::esperaComecou();
                // The clerk types during the wait.
                if (!digitou && espera.elapsed() >= 100) {
                    digitou = true;
                    m_teclado.tecla(Qt::Key_A, QStringLiteral("a"), m_teclado.agora());
                }
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
        });
        w.resize(400, 200);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        campo->setFocus();
        m_teclado.tecla(Qt::Key_Return, QStringLiteral("\r"), m_teclado.agora());
        QLabel* aviso = nullptr;
        QTRY_VERIFY((aviso = w.findChild<QLabel*>(QStringLiteral("naoUsado"))) && aviso->isVisible());
        QVERIFY2(aviso->text().contains(QStringLiteral("não foi usado: \"a\".")), qPrintable(aviso->text()));
        QCOMPARE(campo->text(), QString());
        m_teclado.tecla(Qt::Key_Shift, QString(), m_teclado.agora());
        QKeyEvent daLeitura(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QApplication::sendEvent(campo, &daLeitura);
        QTest::qWait(50);
        QVERIFY(w.findChild<QLabel*>(QStringLiteral("naoUsado")));
        m_teclado.tecla(Qt::Key_B, QStringLiteral("b"), m_teclado.agora());
        QTRY_VERIFY(!w.findChild<QLabel*>(QStringLiteral("naoUsado")));
    }
};

QTEST_MAIN(TstCaixasRelogio)
#include "tst_caixasrelogio.moc"
