#include "app/aplicacao.h"
#include "app/avisoatualizacao.h"
#include "app/programa.h"
#include "app/veri.h"
#include "common/aparencia.h"
#include "common/banco.h"
#include "common/colagemcodigos.h"
#include "common/esperaloja.h"
#include "common/impressao/mundoimpressao.h"
#include "common/impressao/trabalhoimpressao.h"
#include "common/janelas.h"
#include "common/mensagem.h"
#include "common/teclasespera.h"
#include "stock/movimento.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// What waits until the main menu is on the screen: the data folder's photos folder, support address and
// report templates (comparing every shipped template with the store's copy takes a while, and a print
// installs them itself when it comes first). The start-up benchmark (bench/inicio) sets
// TAVRA_INICIO_MEDIDO: the program then writes "menu pintado", its resident memory and the window system it runs
// on (Qt's platform) on its standard output once the main menu has been painted, and quits.
// The process's resident memory (VmRSS), in kB.
QByteArray memoriaResidenteKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmRSS:"))
                return linha.mid(6).simplified().split(' ').value(0);
    return "0";
}

class DepoisDoMenu : public QObject
{
public:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !m_pintado) {
            m_pintado = true;
            QTimer::singleShot(0, o, [] {
                tavra::shell::preparaPastaDados();
                // What a copy killed while printing left held on the print server, or in the temporary folder.
                tavra::MundoImpressao::limpaRestos();
                if (qEnvironmentVariableIsEmpty("TAVRA_INICIO_MEDIDO")) {
                    // Orders the bringing up to date of an older store could not tell posted or not.
                    tavra::Movimento::avisaPedidosNaoLigados([](const QString& t) { tavra::Mensagem::aviso(t); });
                    return;
                }
                // The window system it shows its windows through, last: on a Wayland session, X.
                std::printf("menu pintado %s kB %s\n", memoriaResidenteKb().constData(),
                            qPrintable(QGuiApplication::platformName()));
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
    if (const QString semTela = tavra::escolhePlataforma(); !semTela.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(semTela));
        return 1;
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("tavra"));
    tavra::aplicaAparencia(app);
    bool abriu = false;
    // The one paste rule of every window; installed first, its filter comes after those that hold keys back.
    tavra::ColagemCodigos::instala();
    // A store held by another terminal or program at the start is told while the start waits for it.
    tavra::EsperaLoja::instala();
    {
        tavra::shell::AvisoAtualizacao aviso;
        abriu = tavra::Banco::abre();
    }
    tavra::EsperaLoja::tiraAviso();
    if (!abriu) {
        tavra::Mensagem::erro(tavra::Banco::erroAbertura());
        return 1;
    }
    tavra::Mensagem::avisaDanoNaLoja();
    tavra::TeclasEspera::instala();
    tavra::registraTodasJanelas();
    QWidget* menu = tavra::shell::VERI::inicia();
    if (!menu) {
        tavra::Banco::fecha();
        return 1;
    }
    DepoisDoMenu depois;
    menu->installEventFilter(&depois);
    const int resultado = app.exec();
    // The print jobs still followed stop here, their subscriptions let go: the next start follows them on.
    tavra::TrabalhoImpressao::encerra();
    tavra::shell::fechaJanelasSemPerguntar();
    tavra::Banco::fecha();
    if (const QString restos = tavra::Banco::avisoRestosAfastados(); !restos.isEmpty())
        tavra::Mensagem::aviso(restos);
    return resultado;
}
