#include "mundoimpressao.h"

#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "motivoimpressao.h"
#include "porta.h"
#include "visualizaimpressao.h"

#include "common/dialogoarquivo.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace tavra {

namespace {

MundoImpressao*& instalado()
{
    static MundoImpressao* m = nullptr;
    return m;
}

} // namespace

bool MundoImpressao::dialogo(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    return DialogoImpressora::mostra(printer, paginas, pai, aceita);
}

QString MundoImpressao::arquivoSalvar(const QString& nome, const QString& extensao, const QString& filtro)
{
    return DialogoArquivo::salvaComo(QApplication::activeWindow(), QStringLiteral("Salvar como"),
                                     QDir::home().filePath(nome + QLatin1Char('.') + extensao), filtro);
}

bool MundoImpressao::visualiza(Renderizador& render, const Modelo& modelo, const QString& nome)
{
    VisualizaImpressao previa(render, modelo, nome, QApplication::activeWindow());
    previa.exec();
    return true;
}

QString MundoImpressao::arquivoPorta()
{
    return Porta::porta();
}

bool MundoImpressao::preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>&)
{
    using C = MotivoImpressao::Causa;
    const QString fila = printer.printerName();
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
        return MotivoImpressao::falha(fila.isEmpty() ? C::SemImpressora : C::FilaInexistente, fila,
                                      QStringLiteral("nenhuma impressora para %1").arg(nome));
    return filaResponde(fila);
}

void MundoImpressao::saidaEscrita(const QString&) {}

bool MundoImpressao::consultaFila(const QString& fila)
{
    return FilasImpressora::filaPronta(fila);
}

namespace {

// A raw queue passes the bytes untouched to a dot-matrix printer: a page sent there would come out as the
// PDF's source text. The port's own text is what such a queue is for.
bool aceitaPaginas(const QString& fila)
{
    if (!QPrinterInfo::printerInfo(fila).makeAndModel().contains(QStringLiteral("raw"), Qt::CaseInsensitive))
        return true;
    return MotivoImpressao::falha(MotivoImpressao::Causa::SoTexto, fila,
                                  QStringLiteral("a fila %1 só imprime texto").arg(fila));
}

} // namespace

bool MundoImpressao::filaResponde(const QString& fila, bool paginas)
{
    // The answer is shared with the thread, which may outlive this call when the print system hangs.
    struct Consulta
    {
        std::mutex m;
        std::condition_variable pronta;
        std::optional<bool> resposta;
    };
    auto consulta = std::make_shared<Consulta>();
    MundoImpressao* mundo = &atual();
    std::thread([consulta, mundo, fila, paginas] {
        const bool ok = (!paginas || aceitaPaginas(fila)) && mundo->consultaFila(fila);
        std::lock_guard<std::mutex> trava(consulta->m);
        consulta->resposta = ok;
        consulta->pronta.notify_all();
    }).detach();
    std::unique_lock<std::mutex> trava(consulta->m);
    if (consulta->pronta.wait_for(trava, std::chrono::milliseconds(limiteConsulta()),
                                  [&consulta] { return consulta->resposta.has_value(); }))
        return *consulta->resposta;
    return MotivoImpressao::falha(
        MotivoImpressao::Causa::SemResposta, fila,
        QStringLiteral("a impressora %1 não respondeu em %2 s").arg(fila).arg(limiteConsulta() / 1000.0));
}

namespace {

// Above the print system's own checks of a queue (lpstat: 5 s to start, 10 s to answer), well below its
// minute-long waits on a server that hangs.
constexpr int LimitePadrao = 20000;
std::atomic<int> g_limite{LimitePadrao};

} // namespace

void MundoImpressao::defineLimiteConsulta(int ms)
{
    g_limite = ms > 0 ? ms : LimitePadrao;
}

int MundoImpressao::limiteConsulta()
{
    return g_limite;
}

MundoImpressao& MundoImpressao::atual()
{
    static MundoImpressao proprio;
    return instalado() ? *instalado() : proprio;
}

void MundoImpressao::instala(MundoImpressao* mundo)
{
    instalado() = mundo;
}

} // namespace tavra
