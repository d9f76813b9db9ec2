#include "app/aplicacao.h"
#include "app/programa.h"
#include "app/veri.h"
#include "common/aparencia.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char* argv[])
{
    // The support window's browser refuses to start as root with its sandbox on.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    tavra::aplicaAparencia(app);
    if (!tavra::Banco::abre()) {
        tavra::Mensagem::erro(tavra::Banco::erroAbertura());
        return 1;
    }
    tavra::shell::preparaPastaDados();
    tavra::registraTodasJanelas();
    if (!tavra::shell::VERI::inicia()) {
        tavra::Banco::fecha();
        return 1;
    }
    const int resultado = app.exec();
    tavra::shell::fechaJanelasSemPerguntar();
    tavra::Banco::fecha();
    return resultado;
}
