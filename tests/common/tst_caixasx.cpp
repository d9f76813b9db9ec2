#include "common/dialogoarquivo.h"
#include "common/impressao/dialogoimpressora.h"
#include "common/impressao/filasimpressora.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "testkit/ambiente.h"
#include "testkit/caixasx.h"
#include "testkit/partes.h"
#include "testkit/tecladox.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

using namespace tavra;
using teste::TecladoX;

namespace {

// The windows that open over the clerk's work: a question, an input box, the program's printer dialog, and a dialog
// of no kind the program knows (a look-up, a preview, Qt's own questions are such).
// Boxes a value is typed into: the program's file dialog (a name to save under), and a dialog of no kind the program
// knows that opens on a field.
enum Tipo { Pergunta, Entrada, Impressora, Dialogo, Arquivo, Campo };
const char* const NomeTipo[] = {
    "pergunta",           "caixa de entrada", "diálogo da impressora", "janela modal qualquer",
    "diálogo de arquivo", "janela com campo"};

// A window whose field's Enter opens the row's window and, once it is answered, goes on working a while (a
// settlement after its cash question, a print after its dialog) with no box after it.
struct Tela
{
    QWidget w;
    QLineEdit* campo = new QLineEdit(&w);
    Tipo tipo = Pergunta;
    int trabalhoMs = 0;
    std::optional<bool> aceita; // Sim, OK, Imprimir
    QString valor;              // what the input box gave (the file dialog: the file's name)
    QPrinter printer;
    QTemporaryDir pasta;

    explicit Tela(Tipo qual = Pergunta) : tipo(qual)
    {
        campo->setObjectName(QStringLiteral("campo"));
        campo->setText(QStringLiteral("ANTES"));
        QObject::connect(campo, &QLineEdit::returnPressed, &w, [this] {
            if (aceita)
                return;
            aceita = abre();
            QThread::msleep(static_cast<unsigned long>(trabalhoMs));
        });
        w.resize(400, 200);
        w.show();
        w.activateWindow();
    }

    // Active, the keyboard in its field.
    bool pronta()
    {
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        campo->setFocus();
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == campo; });
    }

    bool abre()
    {
        switch (tipo) {
        case Pergunta:
            return Mensagem::pergunta(QStringLiteral("Confirma operação?"));
        case Entrada: {
            const std::optional<QString> v = Mensagem::entrada(QStringLiteral("Forma de pagamento:"));
            valor = v.value_or(QString());
            return v.has_value();
        }
        case Impressora:
            return DialogoImpressora::mostra(printer, 0, &w, [] { return true; });
        case Dialogo: {
            QDialog d(&w);
            d.setObjectName(QStringLiteral("dialogo"));
            auto* layout = new QVBoxLayout(&d);
            layout->addWidget(new QLabel(QStringLiteral("Continuar?"), &d));
            auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
            botoes->button(QDialogButtonBox::Ok)->setDefault(true);
            QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
            QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
            layout->addWidget(botoes);
            return d.exec() == QDialog::Accepted;
        }
        case Arquivo: {
            const QString arquivo = DialogoArquivo::salvaComo(&w, QStringLiteral("Salvar"), pasta.path(),
                                                              QStringLiteral("Planilha (*.xlsx)"));
            valor = QFileInfo(arquivo).fileName();
            return !arquivo.isEmpty();
        }
        case Campo: {
            QDialog d(&w);
            d.setObjectName(QStringLiteral("dialogoComCampo"));
            auto* layout = new QVBoxLayout(&d);
            auto* nome = new QLineEdit(&d);
            layout->addWidget(nome);
            auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
            QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
            QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
            QObject::connect(nome, &QLineEdit::returnPressed, &d, &QDialog::accept);
            layout->addWidget(botoes);
            nome->setFocus();
            const bool aceito = d.exec() == QDialog::Accepted;
            valor = aceito ? nome->text() : QString();
            return aceito;
        }
        }
        return false;
    }
};

// The window over the work as the clerk saw it: how long it was up, what it named as not used.
struct Vista : QObject
{
    QPointer<QWidget> caixa;
    QElapsedTimer desde;
    qint64 vida = -1;
    QString nomeado;
    bool teclado = false; // it had the keyboard
    bool menu = false;    // a menu or a list was seen open while it was up
    std::function<void()> aoAbrir;
    std::function<void()> aoTerTeclado;
    QTimer olha;
    QString preso; // a window left up long past the keys meant for it, closed here, and where the keyboard was
    Vista()
    {
        QObject::connect(&olha, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !caixa) {
                caixa = modal;
                desde.start();
                if (aoAbrir)
                    aoAbrir();
            }
            menu = menu || (caixa && caixa->isVisible() && QApplication::activePopupWidget());
            if (caixa && caixa == modal) {
                const bool tinha =
                    std::exchange(teclado, teclado || QGuiApplication::focusWindow() == caixa->windowHandle());
                if (!tinha && teclado && aoTerTeclado)
                    aoTerTeclado(); // inside the window's own loop: what the clerk types once it is there
                if (auto* m = qobject_cast<QMessageBox*>(modal))
                    nomeado = m->text();
                else if (auto* e = qobject_cast<QInputDialog*>(modal))
                    nomeado = e->labelText();
                else if (!teste::naJanela(modal).isEmpty())
                    nomeado = teste::naJanela(modal);
            }
            if (desde.isValid() && vida < 0 && (!caixa || !caixa->isVisible()))
                vida = desde.elapsed();
            if (caixa && modal && desde.elapsed() > 6000 && preso.isEmpty()) {
                preso = QStringLiteral("window up past its keys; it has the keyboard: %1; named: %2; up: %3")
                            .arg(QGuiApplication::focusWindow() == modal->windowHandle())
                            .arg(nomeado, QString::fromLatin1(modal->metaObject()->className()));
                if (auto* m = qobject_cast<QMessageBox*>(modal))
                    preso += QLatin1Char(' ') + m->text();
                modal->close();
            }
        });
        olha.start(2);
    }
};

} // namespace

// Every window that opens over the clerk's work takes as its answer only a key pressed once the clerk could see it,
// by the key's time against the time it was mapped (X), and the keys typed behind any answer are accounted for.
class TstCaixasX : public QObject
{
    Q_OBJECT

    std::unique_ptr<teste::Ambiente> m_amb;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "run by comxvfb.sh, on an X server");
        QVERIFY(TecladoX().aberto());
        TeclasEspera::instala();
    }
    // The rows that answer boxes with keys at the edges of the reading time run alone; the close requests and the
    // Menu key, whose times are far from those edges, beside other tests.
    void init()
    {
        const QByteArray funcao = QTest::currentTestFunction();
        if (!teste::nestaVez(funcao != "fechoEMenuAntesDeVista" && funcao != "menuAbertoQuandoACaixaVem"))
            QSKIP("outra vez do programa");
        m_amb = std::make_unique<teste::Ambiente>();
        Mensagem::removeRespondedor();    // real boxes
        FilasImpressora::defineFilas({}); // the print system's last answer, below
        FilasImpressora::defineServidor(
            {{{QStringLiteral("Balcao"), QString(), false}, {QStringLiteral("Laser"), QString(), false}},
             QStringLiteral("Laser")});
    }
    void cleanup() { m_amb.reset(); }

    // "xy" and Enter typed 20 ms apart, the first key this long after the key that opened the window, then the
    // clerk's Esc once it was read. Up to 150 ms the keys were typed before the window could be read: none answers
    // it, they are named in it, an input box holds none of them, and the Esc has the last word. At 250 ms they may
    // come after it could be read, and act on it: an input box then holds both letters, never one without the
    // other; no window is ever answered sooner than it could be read.
    void teclaAntesDeVista_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("atrasoMs");
        for (int tipo : {Pergunta, Entrada, Impressora, Dialogo})
            for (int atraso : {1, 30, 80, 150, 250})
                QTest::addRow("%s, %d ms", NomeTipo[tipo], atraso) << tipo << atraso;
    }
    void teclaAntesDeVista()
    {
        QFETCH(int, tipo);
        QFETCH(int, atrasoMs);
        Tela t{Tipo(tipo)};
        QVERIFY(t.pronta());
        Vista vista;
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("xy\r"), 20, atrasoMs);
        // A second Esc for what letters typed into a window once it could be read may have opened over it.
        teclado.digita(QStringLiteral("\x1b\x1b"), 600, 900);
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QTRY_VERIFY(vista.vida >= 0);
        QVERIFY2(vista.vida >= 200, qPrintable(QStringLiteral("%1 ms: %2").arg(vista.vida).arg(vista.nomeado)));
        if (atrasoMs <= 150) {
            QVERIFY2(!*t.aceita, qPrintable(vista.nomeado));
            QVERIFY2(vista.nomeado.contains(QStringLiteral("não foi usado: \"xy\".")), qPrintable(vista.nomeado));
        }
        if (t.tipo == Entrada)
            QCOMPARE(t.valor, *t.aceita ? QStringLiteral("xy") : QString());
        QCOMPARE(t.campo->text(), QStringLiteral("ANTES"));
    }

    // A word whose first letter came before the box could be read, typed on at a person's pace, fast or slow, and
    // its Enter: no letter of it reaches the box's field, nor answers it; the whole word is named in it, and stays
    // named while the clerk, having read it, types the value again, which the box then takes whole.
    void palavraAntesDeVista_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("intervaloMs");
        for (int intervalo : {40, 150, 250, 400})
            QTest::addRow("%s, %d ms", NomeTipo[Entrada], intervalo) << int(Entrada) << intervalo;
        for (int intervalo : {150, 400})
            QTest::addRow("%s, %d ms", NomeTipo[Arquivo], intervalo) << int(Arquivo) << intervalo;
        QTest::addRow("%s, 250 ms", NomeTipo[Campo]) << int(Campo) << 250;
    }
    void palavraAntesDeVista()
    {
        QFETCH(int, tipo);
        QFETCH(int, intervaloMs);
        Tela t;
        t.tipo = Tipo(tipo);
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.campo);
        // While the box is up: every text its field showed, and what it named as it went.
        QStringList noCampo;
        QString nomeado;
        QElapsedTimer desde;
        QTimer olha;
        QObject::connect(&olha, &QTimer::timeout, &olha, [&] {
            QWidget* caixa = QApplication::activeModalWidget();
            if (!caixa || !caixa->isVisible())
                return;
            if (!desde.isValid())
                desde.start();
            if (auto* campo = qobject_cast<QLineEdit*>(caixa->focusWidget()); campo && !noCampo.contains(campo->text()))
                noCampo << campo->text();
            auto* entrada = qobject_cast<QInputDialog*>(caixa);
            nomeado = entrada ? entrada->labelText() : teste::naJanela(caixa);
            if (desde.elapsed() > 12000)
                caixa->close(); // left up past its keys: the test fails below
        });
        olha.start(2);
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("BOLETO\r"), intervaloMs, 60);
        teclado.digita(QStringLiteral("PIX"), 120, 1500);
        teclado.digita(QStringLiteral("\r"), 1, 500);
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 20000);
        QVERIFY2(*t.aceita, qPrintable(nomeado));
        QCOMPARE(t.valor, t.tipo == Arquivo ? QStringLiteral("PIX.xlsx") : QStringLiteral("PIX"));
        QVERIFY2(nomeado.contains(QStringLiteral("não foi usado: \"BOLETO\".")), qPrintable(nomeado));
        for (const QString& texto : std::as_const(noCampo))
            QVERIFY2(QStringList({QString(), QStringLiteral("P"), QStringLiteral("PI"), QStringLiteral("PIX")})
                         .contains(texto),
                     qPrintable(noCampo.join(QLatin1Char('|'))));
        QCOMPARE(t.campo->text(), QStringLiteral("ANTES"));
    }

    // A request to close the window (Alt+F4, which the window manager turns into one) or the Menu key, this long
    // after the window opened over the work, before the clerk could read it: neither answers it nor opens a menu
    // beneath it or in it; it is named in it, and the clerk's Enter once it was read answers it. Made once the window
    // could be read, a close answers as Esc does: it gives up, never takes the side that goes on.
    void fechoEMenuAntesDeVista_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("gesto"); // "Alt+F4" or "Menu"
        QTest::addColumn<int>("atrasoMs");  // after the window was shown
        for (int tipo : {Pergunta, Entrada, Impressora, Dialogo}) {
            for (const char* gesto : {"Alt+F4", "Menu"})
                for (int atraso : {1, 100, 190})
                    QTest::addRow("%s, %s, %d ms", NomeTipo[tipo], gesto, atraso)
                        << tipo << QString::fromLatin1(gesto) << atraso;
            QTest::addRow("%s, Alt+F4 lido", NomeTipo[tipo]) << tipo << QStringLiteral("Alt+F4") << 600;
        }
    }
    void fechoEMenuAntesDeVista()
    {
        QFETCH(int, tipo);
        QFETCH(QString, gesto);
        QFETCH(int, atrasoMs);
        const bool lido = atrasoMs >= 200;
        Tela t{Tipo(tipo)};
        QVERIFY(t.pronta());
        Vista vista;
        TecladoX teclado;
        QVERIFY(teclado.codigo(QStringLiteral("Menu")));
        vista.aoAbrir = [&] {
            if (gesto == QLatin1String("Menu"))
                teclado.teclas({QStringLiteral("Menu")}, 1, atrasoMs);
            else
                teclado.comAlt(QStringLiteral("F4"), atrasoMs);
            if (!lido)
                teclado.digita(QStringLiteral("\r"), 1, 900);
        };
        teclado.digita(QStringLiteral("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QVERIFY(!vista.menu);
        QCOMPARE(*t.aceita, !lido);
        if (!lido) {
            const QString nome = gesto == QLatin1String("Menu") ? QStringLiteral("Menu") : QStringLiteral("Fechar");
            QVERIFY2(vista.nomeado.contains(QStringLiteral("não foi usado: %1.").arg(nome)), qPrintable(vista.nomeado));
        }
        QCOMPARE(t.campo->text(), QStringLiteral("ANTES"));
        QVERIFY(t.w.isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), t.w.windowHandle());
    }

    // A list left dropped down, or the field's own menu left open, as a question comes up by itself (a notice the
    // program gives at an idle moment): the list or menu is closed, and the clerk's Enter once he read the question
    // answers it.
    void menuAbertoQuandoACaixaVem_data()
    {
        QTest::addColumn<bool>("lista"); // a drop-down's list; else the field's menu
        QTest::newRow("lista de um combo") << true;
        QTest::newRow("menu do campo") << false;
    }
    void menuAbertoQuandoACaixaVem()
    {
        QFETCH(bool, lista);
        Tela t;
        auto* combo = new QComboBox(&t.w);
        combo->addItems({QStringLiteral("A VISTA"), QStringLiteral("A PRAZO")});
        combo->move(0, 40);
        combo->show();
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        Vista vista;
        TecladoX teclado;
        vista.aoTerTeclado = [&] { teclado.digita(QStringLiteral("\r"), 1, 400); };
        bool abertoAntes = false;
        QTimer::singleShot(300, &t.w, [&] {
            abertoAntes = QApplication::activePopupWidget() != nullptr;
            t.aceita = t.abre();
        });
        if (lista) {
            combo->setFocus();
            combo->showPopup();
        } else {
            // The field's own menu runs until it is closed.
            t.campo->setFocus();
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), t.campo->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(t.campo, &menu);
        }
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY(abertoAntes);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QVERIFY(*t.aceita);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(combo->currentIndex(), 0);
    }

    // A fast typist's digits through a question opening, then his Enter 100 ms after the last digit, when the
    // question could be read: a person's pace is no scan still coming, so that Enter answers it; the digits typed
    // before it could be read are named in it.
    void digitosDePessoaNaoSaoLeitura_data()
    {
        QTest::addColumn<int>("intervaloMs");
        QTest::newRow("50 ms") << 50;
        QTest::newRow("60 ms") << 60;
    }
    void digitosDePessoaNaoSaoLeitura()
    {
        QFETCH(int, intervaloMs);
        Tela t;
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.campo);
        Vista vista;
        TecladoX teclado;
        teclado.digita(QStringLiteral("\r"));
        teclado.digita(QStringLiteral("12345678"), intervaloMs, 1);
        teclado.digita(QStringLiteral("\r"), 1, 100);
        teclado.digita(QStringLiteral("\x1b"), 1, 1500);
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QVERIFY2(*t.aceita, qPrintable(vista.nomeado));
        QVERIFY2(vista.nomeado.contains(QStringLiteral("não foi usado: \"123")), qPrintable(vista.nomeado));
    }

    // The window answered by the clerk once read (Sim, Não, Esc, the printer dialog's Enter), and "ab" typed 30 ms
    // behind the answer while the work goes on: whatever the answer, the letters reach no window, and are named on
    // the window the clerk is back in, which has the keyboard.
    void teclasAtrasDaResposta_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("resposta"); // as TecladoX types it
        QTest::addColumn<bool>("aceita");
        for (int tipo : {Pergunta, Entrada, Impressora, Dialogo}) {
            QTest::addRow("%s, Enter", NomeTipo[tipo]) << tipo << QStringLiteral("\r") << true;
            if (tipo == Pergunta)
                QTest::addRow("%s, n", NomeTipo[tipo]) << tipo << QStringLiteral("n") << false;
            QTest::addRow("%s, Esc", NomeTipo[tipo]) << tipo << QStringLiteral("\x1b") << false;
        }
    }
    void teclasAtrasDaResposta()
    {
        QFETCH(int, tipo);
        QFETCH(QString, resposta);
        QFETCH(bool, aceita);
        Tela t;
        t.tipo = Tipo(tipo);
        t.trabalhoMs = 500;
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.campo);
        Vista vista;
        TecladoX teclado;
        vista.aoTerTeclado = [&] {
            teclado.digita(resposta, 1, 400);
            teclado.digita(QStringLiteral("ab"), 20, 30);
        };
        teclado.digita(QStringLiteral("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QCOMPARE(*t.aceita, aceita);
        QTRY_VERIFY_WITH_TIMEOUT(teste::naJanela(&t.w).contains(QStringLiteral("não foi usado: \"ab\".")), 5000);
        QCOMPARE(t.campo->text(), QStringLiteral("ANTES"));
        QVERIFY(!QApplication::activeModalWidget());
        QTRY_COMPARE(QGuiApplication::focusWindow(), t.w.windowHandle());
    }

    // Letters typed into the printer dialog's list of queues once the clerk can read it, then Enter: the list looks
    // a queue up by its first letters, as any list does, and letters that begin no queue leave the one proposed.
    // Ctrl+Space on the queue chosen leaves it chosen. The dialog is never left with no queue: Enter prints on the
    // queue the list shows, and with none proposed and none looked up it is refused with the reason, the dialog
    // staying up, and never turns to a print into a file.
    void letrasNaListaDeFilas_data()
    {
        QTest::addColumn<QString>("padrao"); // the system's default printer
        QTest::addColumn<QString>("letras");
        QTest::addColumn<bool>("ctrlEspaco"); // typed after the letters
        QTest::addColumn<QString>("fila");    // where Enter prints; empty: refused
        const QString laser = QStringLiteral("Laser");
        const QString balcao = QStringLiteral("Balcao");
        QTest::newRow("nenhuma fila começa assim") << laser << QStringLiteral("xy") << false << laser;
        QTest::newRow("uma fila começa assim") << laser << QStringLiteral("ba") << false << balcao;
        QTest::newRow("a proposta começa assim") << laser << QStringLiteral("l") << false << laser;
        QTest::newRow("letras de atalho do diálogo") << laser << QStringLiteral("aeioc") << false << laser;
        QTest::newRow("Ctrl+Espaço na proposta") << laser << QString() << true << laser;
        QTest::newRow("Ctrl+Espaço na fila achada") << laser << QStringLiteral("b") << true << balcao;
        QTest::newRow("sem padrão, uma fila começa assim") << QString() << QStringLiteral("b") << false << balcao;
        QTest::newRow("sem padrão, nenhuma começa assim") << QString() << QStringLiteral("xy") << false << QString();
    }
    void letrasNaListaDeFilas()
    {
        QFETCH(QString, padrao);
        QFETCH(QString, letras);
        QFETCH(bool, ctrlEspaco);
        QFETCH(QString, fila);
        FilasImpressora::defineFilas({});
        FilasImpressora::defineServidor(
            {{{QStringLiteral("Balcao"), QString(), false}, {QStringLiteral("Laser"), QString(), false}}, padrao});
        Tela t;
        t.tipo = Impressora;
        QVERIFY(QTest::qWaitForWindowActive(&t.w));
        t.campo->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), t.campo);
        Vista vista;
        TecladoX teclado;
        QStringList avisos; // the boxes shown over the dialog
        QTimer olhaAvisos;
        QObject::connect(&olhaAvisos, &QTimer::timeout, &olhaAvisos, [&] {
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (m && (avisos.isEmpty() || avisos.constLast() != m->text()))
                avisos << m->text();
        });
        olhaAvisos.start(5);
        vista.aoTerTeclado = [&] {
            teclado.digita(letras, 60, 400);
            if (ctrlEspaco)
                QTimer::singleShot(600, vista.caixa.data(), [&] {
                    if (auto* lista = vista.caixa->findChild<QWidget*>(DialogoImpressora::NomeFilas))
                        QTest::keyClick(lista, Qt::Key_Space, Qt::ControlModifier);
                });
            teclado.digita(QStringLiteral("\r"), 1, ctrlEspaco ? 1000 : 300);
            // A refusal read, then the dialog left (behind a print, they reach nothing).
            teclado.digita(QStringLiteral("\x1b\x1b"), 700, 700);
        };
        teclado.digita(QStringLiteral("\r"));
        QTRY_VERIFY_WITH_TIMEOUT(t.aceita.has_value(), 10000);
        QVERIFY2(vista.preso.isEmpty(), qPrintable(vista.preso));
        QCOMPARE(*t.aceita, !fila.isEmpty());
        if (fila.isEmpty()) {
            QCOMPARE(avisos, QStringList{DialogoImpressora::SemPadrao});
        } else {
            QCOMPARE(avisos, QStringList());
            QCOMPARE(FilasImpressora::filaEscolhida(t.printer), fila);
        }
    }
};

QTEST_MAIN(TstCaixasX)
#include "tst_caixasx.moc"
