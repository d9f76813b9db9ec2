#include "app/avisoatualizacao.h"

#include "common/banco.h"
#include "common/esquema.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace tavra::shell {

namespace {

// Tells when the notice was painted on a window the screen shows: a window is painted only after the
// window system has exposed it, and a paint before that shows nothing.
class VigiaPintura : public QObject
{
public:
    bool pintado = false;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            const QWindow* w = static_cast<QWidget*>(o)->windowHandle();
            pintado = pintado || (w && w->isExposed());
        }
        return QObject::eventFilter(o, e);
    }
};

constexpr auto SemEntrada = QEventLoop::ExcludeUserInputEvents;

} // namespace

const QString AvisoAtualizacao::Texto = QStringLiteral("Atualizando os dados da loja para esta versão do programa.\n"
                                                       "Isto acontece uma só vez e pode levar alguns minutos.\n"
                                                       "Aguarde e não desligue o computador.");

AvisoAtualizacao::AvisoAtualizacao()
{
    Banco::defineAvisoDemora([this] { mostra(); });
    defineEnquantoDemora([this] { mantem(); });
}

AvisoAtualizacao::~AvisoAtualizacao()
{
    Banco::defineAvisoDemora({});
    defineEnquantoDemora({});
}

QWidget* AvisoAtualizacao::janela() const
{
    return m_janela.get();
}

void AvisoAtualizacao::mostra()
{
    if (m_janela)
        return;
    m_janela = std::make_unique<QLabel>(Texto);
    m_janela->setObjectName(QStringLiteral("avisoAtualizacao"));
    m_janela->setWindowTitle(QStringLiteral("Tavra"));
    m_janela->setAlignment(Qt::AlignCenter);
    m_janela->setMargin(24);
    m_janela->adjustSize();
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        m_janela->move(tela->availableGeometry().center() - m_janela->rect().center());
    VigiaPintura vigia;
    m_janela->installEventFilter(&vigia);
    m_janela->show();
    // The update runs on this thread right after: wait for the window system to map and expose the notice
    // and for its text to be painted (a few seconds at most, should the window system never answer).
    QElapsedTimer espera;
    espera.start();
    while (!vigia.pintado && espera.elapsed() < 3000) {
        QCoreApplication::processEvents(SemEntrada, 20);
        if (!vigia.pintado)
            QThread::msleep(2);
    }
    m_janela->removeEventFilter(&vigia);
    m_desde.start();
}

void AvisoAtualizacao::mantem()
{
    if (!m_janela || m_desde.elapsed() < 40)
        return;
    QCoreApplication::processEvents(SemEntrada);
    m_desde.restart();
}

} // namespace tavra::shell
