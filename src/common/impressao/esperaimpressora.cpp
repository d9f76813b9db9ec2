/*
 * Runs a question to the print system on a background thread and waits for it. It first waits
 * silently for a short spell. After that, on the window's thread, it waits inside a local event
 * loop that drops user input while a notice label counts down the seconds left. A Fim object,
 * shared by the waiter and the thread, carries the finished flag, so a thread that outlives the
 * wait still writes into live memory. Aviso objects put a heading above the notice by saving the
 * previous heading and restoring it when destroyed, so they nest.
 */
#include "esperaimpressora.h"

#include "trabalhoimpressao.h"

#include "common/teclasespera.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace tavra {

namespace {

// The heading set by the innermost living Aviso; when empty, the notice shows only the waiting
// line.
QString& textoDoAviso()
{
    static QString t;
    return t;
}

// The end of the question, shared with the thread, which may outlive the wait.
struct Fim
{
    std::mutex m;
    std::condition_variable pronto;
    bool terminou = false;

    // A negative ms becomes zero, so a wait whose time is already used up just reports the current
    // state. The predicate also absorbs spurious wakeups.
    bool espera(int ms)
    {
        std::unique_lock<std::mutex> trava(m);
        return pronto.wait_for(trava, std::chrono::milliseconds(qMax(0, ms)), [this] { return terminou; });
    }
    bool terminado()
    {
        std::lock_guard<std::mutex> trava(m);
        return terminou;
    }
};

// Prefers the open modal dialog, then the active window, then the focused widget's window. With
// none, the wait goes on without a notice.
QWidget* janelaDoAviso()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    return QApplication::focusWidget() ? QApplication::focusWidget()->window() : nullptr;
}

QLabel* criaAviso(QWidget* janela)
{
    auto* a = new QLabel(janela);
    a->setObjectName(QStringLiteral("esperaImpressora"));
    a->setWordWrap(true);
    a->setAlignment(Qt::AlignCenter);
    a->setAutoFillBackground(true);
    a->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,192); color: black; "
                                    "border: 2px solid rgb(192,0,0); padding: 8px; font-weight: bold; }"));
    return a;
}

// The timer calls this every 10 ms, so an unchanged, visible text skips the relayout. The width
// stays between 200 and 460: a window 300 wide gives 280, and one 150 wide gives 200.
void poeTexto(QLabel* a, const QString& t)
{
    if (a->text() == t && a->isVisible())
        return;
    QWidget* janela = a->parentWidget();
    a->setText(t);
    a->setFixedWidth(qMax(qMin(janela->width() - 20, 460), 200));
    a->adjustSize();
    a->move((janela->width() - a->width()) / 2, qMax(0, (janela->height() - a->height()) / 2));
    a->show();
    a->raise();
}

} // namespace

QString EsperaImpressora::texto(const QString& fila, int esperadoMs, int limiteMs)
{
    // Rounds the time left up to whole seconds, never below 1: with a limit of 5000 and 3100
    // waited, (1900+999)/1000 gives 2 s.
    const int segundos = qMax(1, (limiteMs - esperadoMs + 999) / 1000);
    const QString nome = fila.isEmpty() ? QStringLiteral("padrão") : fila;
    const QString espera = QStringLiteral("Aguardando a impressora \"%1\": até %2 s.").arg(nome).arg(segundos);
    return textoDoAviso().isEmpty() ? espera : textoDoAviso() + QLatin1Char('\n') + espera;
}

EsperaImpressora::Aviso::Aviso(const QString& texto) : m_antes(textoDoAviso())
{
    textoDoAviso() = texto;
}

EsperaImpressora::Aviso::~Aviso()
{
    textoDoAviso() = m_antes;
}

bool EsperaImpressora::espera(const std::function<void()>& consulta, const QString& fila, int limiteMs)
{
    // The shared pointer keeps Fim alive inside the thread's lambda after this function has
    // returned.
    auto fim = std::make_shared<Fim>();
    TrabalhoImpressao::emSegundoPlano([consulta, fim] {
        consulta();
        std::lock_guard<std::mutex> trava(fim->m);
        fim->terminou = true;
        fim->pronto.notify_all();
    });
    // Most answers come at once: no notice, no event loop.
    if (fim->espera(qMin(MostraAposMs, limiteMs)))
        return true;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Without a QApplication, or off its thread, there is no notice and no loop, only the rest of
    // the wait on the condition variable.
    if (!app || QThread::currentThread() != app->thread())
        return fim->espera(limiteMs - MostraAposMs);

    // The window paints and its timers run; what the clerk types waits for the answer, and is judged once the
    // work that waits has its outcome on screen (TeclasEspera), as behind a save that waits for the store.
    TeclasEspera::esperaComecou();
    QElapsedTimer tempo;
    tempo.start();
    QPointer<QLabel> aviso;
    if (QWidget* janela = janelaDoAviso())
        aviso = criaAviso(janela);
    QEventLoop laco;
    QTimer relogio;
    relogio.setInterval(10);
    const auto confere = [&] {
        // Adds the MostraAposMs already spent in the silent wait to the loop's own elapsed time.
        const int esperado = int(tempo.elapsed()) + MostraAposMs;
        if (fim->terminado() || esperado >= limiteMs) {
            laco.quit();
            return;
        }
        if (aviso)
            poeTexto(aviso, texto(fila, esperado, limiteMs));
    };
    QObject::connect(&relogio, &QTimer::timeout, &laco, confere);
    relogio.start();
    // Called once before exec so the notice appears at once.
    confere();
    // A quit called before exec does not stop the later exec, so the same end conditions are
    // checked again here.
    if (!fim->terminado() && tempo.elapsed() + MostraAposMs < limiteMs)
        laco.exec(QEventLoop::ExcludeUserInputEvents);
    relogio.stop();
    // The QPointer is null if the label was destroyed along with its window meanwhile, and
    // deleting null does nothing.
    delete aviso.data();
    // Reads the flag at this moment, so an answer that lands just as the limit runs out still
    // counts.
    return fim->terminado();
}

} // namespace tavra
