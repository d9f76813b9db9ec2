#include "app/aplicacao.h"
#include "app/programa.h"
#include "app/veri.h"
#include "common/aparencia.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// What waits until the main menu is on the screen: the data folder's photos folder, support address and
// report templates (comparing every shipped template with the store's copy takes a while, and a print
// installs them itself when it comes first). The start-up benchmark (bench/inicio) sets
// TAVRA_INICIO_MEDIDO: the program then writes "menu pintado" on its standard output once the main menu has
// been painted, and quits.
class DepoisDoMenu : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_pintado) {
            m_pintado = true;
            QTimer::singleShot(0, o, [] {
                tavra::shell::preparaPastaDados();
                if (qEnvironmentVariableIsEmpty("TAVRA_INICIO_MEDIDO"))
                    return;
                std::fputs("menu pintado\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    bool m_pintado = false;
};

} // namespace

int main(int argc, char* argv[])
{
    // The support window's browser refuses to start as root with its sandbox on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    tavra::aplicaAparencia(app);
    // A store kept by an older version gets its new indexes at this start: on years of sales that takes a
    // while, and the owner sees why the menu has not come up yet.
    std::unique_ptr<QLabel> aguarde;
    tavra::Banco::defineAvisoDemora([&aguarde] {
        aguarde = std::make_unique<QLabel>(QStringLiteral("Atualizando os dados da loja para esta versão do programa.\n"
                                                          "Isto acontece uma só vez e pode levar alguns minutos.\n"
                                                          "Aguarde e não desligue o computador."));
        aguarde->setObjectName(QStringLiteral("avisoAtualizacao"));
        aguarde->setWindowTitle(QStringLiteral("Tavra"));
        aguarde->setAlignment(Qt::AlignCenter);
        aguarde->setMargin(24);
        aguarde->adjustSize();
        if (const QScreen* tela = QGuiApplication::primaryScreen())
            aguarde->move(tela->availableGeometry().center() - aguarde->rect().center());
        aguarde->show();
        // The start goes on in this same thread: let the notice paint before it does.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        aguarde->repaint();
    });
    const bool abriu = tavra::Banco::abre();
    tavra::Banco::defineAvisoDemora({});
    aguarde.reset();
    if (!abriu) {
        tavra::Mensagem::erro(tavra::Banco::erroAbertura());
        return 1;
    }
    tavra::Mensagem::avisaDanoNaLoja();
    tavra::registraTodasJanelas();
    QWidget* menu = tavra::shell::VERI::inicia();
    if (!menu) {
        tavra::Banco::fecha();
        return 1;
    }
    DepoisDoMenu depois;
    menu->installEventFilter(&depois);
    const int resultado = app.exec();
    tavra::shell::fechaJanelasSemPerguntar();
    tavra::Banco::fecha();
    return resultado;
}
