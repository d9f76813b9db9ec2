#include "app/aplicacao.h"
#include "common/banco.h"
#include "common/janelas.h"
#include "common/mensagem.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    tavra::aplicaAparencia(app);
    if (!tavra::Banco::abre()) {
        tavra::Mensagem::erro(QStringLiteral("Não foi possível abrir os dados da loja em %1.").arg(tavra::Banco::pasta()));
        return 1;
    }
    tavra::registraTodasJanelas();
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Software Tavra"));
    janela.resize(640, 480);
    janela.show();
    return app.exec();
}
