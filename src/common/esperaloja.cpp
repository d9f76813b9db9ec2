#include "esperaloja.h"

#include "banco.h"
#include "sqlite.h"
#include "teclasespera.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace tavra {

namespace {

QPointer<QLabel>& aviso()
{
    static QPointer<QLabel> a;
    return a;
}

} // namespace

void EsperaLoja::instala()
{
    sqlite::defineEnquantoEspera(&EsperaLoja::enquantoEspera);
}

void EsperaLoja::desinstala()
{
    sqlite::defineEnquantoEspera({});
    delete aviso();
}

void EsperaLoja::tiraAviso()
{
    delete aviso();
}

namespace {

// The start's notice: no window of the program is on the screen yet, so it is one of its own, painted as the
// wait goes on (the window system maps it while the program handles none of the clerk's input), and gone once
// the waits have stopped for a moment, or when the start takes it away.
void avisoDaAbertura(const QString& texto)
{
    QLabel* a = aviso();
    if (!a || a->parentWidget()) {
        delete a;
        a = new QLabel;
        a->setObjectName(QStringLiteral("esperaLoja"));
        a->setWindowTitle(QStringLiteral("Tavra"));
        a->setAlignment(Qt::AlignCenter);
        a->setMargin(24);
        a->setAttribute(Qt::WA_DeleteOnClose);
        auto* fim = new QTimer(a);
        fim->setObjectName(QStringLiteral("fimEspera"));
        fim->setSingleShot(true);
        fim->setInterval(300);
        QObject::connect(fim, &QTimer::timeout, a, &QObject::deleteLater);
        aviso() = a;
    }
    a->findChild<QTimer*>(QStringLiteral("fimEspera"))->start();
    if (a->text() != texto) {
        a->setText(texto);
        a->adjustSize();
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            a->move(tela->availableGeometry().center() - a->rect().center());
    }
    a->show();
    a->raise();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

QString EsperaLoja::texto(int esperadoMs)
{
    const int segundos = qMax(1, (sqlite::esperaOcupadoMs() - esperadoMs + 999) / 1000);
    const QString quem = Banco::outroTerminalGravando()
                             ? QStringLiteral("Outro terminal está gravando")
                             : QStringLiteral("Os dados da loja estão em uso por outro programa");
    return QStringLiteral("%1: aguardando até %2 s para gravar.\n"
                          "Os códigos lidos agora entram em seguida; o que for digitado agora não será usado.")
        .arg(quem)
        .arg(segundos);
}

void EsperaLoja::enquantoEspera(int esperadoMs, bool desiste)
{
    if (desiste) {
        TeclasEspera::esperaRecusada();
        return;
    }
    TeclasEspera::esperaComecou();
    if (esperadoMs < MostraAposMs)
        return;
    QWidget* janela = QApplication::activeModalWidget();
    if (!janela)
        janela = QApplication::activeWindow();
    if (!janela && QApplication::focusWidget())
        janela = QApplication::focusWidget()->window();
    if (!janela || (aviso() && !aviso()->parentWidget() && janela == aviso()->window())) {
        // Nothing typed yet to keep: the start waits to open the store.
        QString t = texto(esperadoMs);
        t = t.left(t.indexOf(QLatin1Char('\n'))).replace(QStringLiteral("para gravar."), QStringLiteral("para abrir."));
        avisoDaAbertura(t);
        return;
    }
    QLabel* a = aviso();
    if (!a || a->window() != janela) {
        delete a;
        a = new QLabel(janela);
        a->setObjectName(QStringLiteral("esperaLoja"));
        a->setWordWrap(true);
        a->setAlignment(Qt::AlignCenter);
        a->setAutoFillBackground(true);
        a->setStyleSheet(QStringLiteral("QLabel { background: rgb(255,255,192); color: black; "
                                        "border: 2px solid rgb(192,0,0); padding: 8px; font-weight: bold; }"));
        aviso() = a;
        // Gone as soon as the program is back at its events: the wait is over then.
        QTimer::singleShot(0, a, &QObject::deleteLater);
    }
    const QString t = texto(esperadoMs);
    if (a->text() == t && a->isVisible())
        return;
    a->setText(t);
    const int largura = qMin(janela->width() - 20, 460);
    a->setFixedWidth(qMax(largura, 200));
    a->adjustSize();
    a->move((janela->width() - a->width()) / 2, qMax(0, (janela->height() - a->height()) / 2));
    a->show();
    a->raise();
    // The window's own events wait for the store: the notice is painted now, on the screen.
    a->repaint();
}

} // namespace tavra
