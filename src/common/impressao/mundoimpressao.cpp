#include "mundoimpressao.h"

#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "motivoimpressao.h"
#include "porta.h"
#include "visualizaimpressao.h"

#include "common/banco.h"
#include "common/dialogoarquivo.h"
#include "common/motivoarquivo.h"
#include "common/motivofalha.h"
#include "common/processo.h"
#include "esperaimpressora.h"
#include "falhaimpressao.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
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

// A file of its own for a job's pages until the print system has them.
QString arquivoTemporario()
{
    QTemporaryFile f(QDir::temp().filePath(QStringLiteral("tavra-impressao-XXXXXX.pdf")));
    f.setAutoRemove(false);
    return f.open() ? f.fileName() : QString();
}

// The pages of a job drawn into a temporary file. The file goes with the printer that drew it, whatever became of
// the print (pages that failed, a queue that refused them, a printer that did not answer in time): no print leaves
// its pages behind in the temporary folder. The print system's own program has read them by then, or, still waiting
// on a server that hangs, hands over nothing the program has not given up on.
class PaginasTemporarias : public QPrinter
{
public:
    PaginasTemporarias() : QPrinter(QPrinter::HighResolution) {}
    ~PaginasTemporarias() override
    {
        if (!outputFileName().isEmpty())
            QFile::remove(outputFileName());
    }
};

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

bool MundoImpressao::preparaPaginas(QPrinter& printer, const QString& nome, std::unique_ptr<QPrinter>& desvio)
{
    using C = MotivoImpressao::Causa;
    const QString fila = printer.printerName();
    const QString escolhida = FilasImpressora::filaEscolhida(printer);
    if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid()) {
        const QString qual = escolhida.isEmpty() ? fila : escolhida;
        return MotivoImpressao::falha(qual.isEmpty() ? C::SemImpressora : C::FilaInexistente, qual,
                                      QStringLiteral("nenhuma impressora para %1").arg(nome));
    }
    // The pages go to the queue the clerk chose, or to none: a queue gone from the system since leaves the printer
    // object where it was (the print library ignores a name it does not find), on a printer nobody chose now.
    if (!escolhida.isEmpty() && fila != escolhida)
        return MotivoImpressao::falha(C::FilaInexistente, escolhida,
                                      QStringLiteral("a fila %1 escolhida para %2 não existe mais (a impressora "
                                                     "ficou em %3)")
                                          .arg(escolhida, nome, fila));
    // A queue nobody chose is the system's default, when there is one: with none, the print library has put the
    // printer on the first queue of its list, which is no printer the clerk ever meant.
    if (escolhida.isEmpty() && fila != FilasImpressora::padrao())
        return MotivoImpressao::falha(
            C::SemImpressora, fila,
            QStringLiteral("sem impressora padrão para %1 (a biblioteca propôs %2)").arg(nome, fila));
    if (!filaResponde(fila))
        return false;
    // The pages are drawn here into a file, on the window's thread; the print server, which may hang, gets the
    // file afterwards from a thread of its own (entregaPaginas).
    const QString temporario = arquivoTemporario();
    if (temporario.isEmpty()) {
        MotivoFalha::anota(MotivoArquivo::texto(MotivoArquivo::examinaPasta(QDir::tempPath()), QDir::tempPath()));
        return falhaImpressao(QStringLiteral("as páginas de %1 não puderam ser criadas na pasta temporária %2")
                                  .arg(nome, QDir::tempPath()));
    }
    desvio = std::make_unique<PaginasTemporarias>();
    desvio->setOutputFormat(QPrinter::PdfFormat);
    desvio->setOutputFileName(temporario);
    desvio->setFullPage(printer.fullPage());
    if (!desvio->setPageLayout(printer.pageLayout()))
        return MotivoImpressao::falha(C::TrabalhoRecusado, fila,
                                      QStringLiteral("o papel da impressora não coube nas páginas de %1").arg(nome));
    desvio->setPrintRange(printer.printRange());
    desvio->setFromTo(printer.fromPage(), printer.toPage());
    return true;
}

bool MundoImpressao::entregaPaginas(QPrinter& printer, QPrinter& paginas, const QString& nome)
{
    // What the print library told the server along with the pages: the paper by the printer's own name for
    // it (else the server would fit the page onto its default paper, moving every label), the page lying
    // across it, copies and collation.
    const QPageLayout folha = printer.pageLayout();
    QStringList argumentos{QStringLiteral("-t"), nome,
                           QStringLiteral("-n"), QString::number(qMax(1, printer.copyCount())),
                           QStringLiteral("-o"), QStringLiteral("media=") + folha.pageSize().key()};
    if (folha.orientation() == QPageLayout::Landscape)
        argumentos << QStringLiteral("-o") << QStringLiteral("landscape");
    if (printer.copyCount() > 1 && printer.collateCopies())
        argumentos << QStringLiteral("-o") << QStringLiteral("Collate=True");
    if (printer.duplex() == QPrinter::DuplexLongSide || printer.duplex() == QPrinter::DuplexAuto)
        argumentos << QStringLiteral("-o") << QStringLiteral("sides=two-sided-long-edge");
    else if (printer.duplex() == QPrinter::DuplexShortSide)
        argumentos << QStringLiteral("-o") << QStringLiteral("sides=two-sided-short-edge");
    // Colour or shades of grey, as the clerk chose in the dialog, which offers the choice for a colour printer
    // only: another keeps its own.
    if (FilasImpressora::imprimeCores(printer.printerName()))
        argumentos << QStringLiteral("-o")
                   << (FilasImpressora::emCores() ? QStringLiteral("print-color-mode=color")
                                                  : QStringLiteral("print-color-mode=monochrome"));
    return entregaTrabalho(printer.printerName(), argumentos, {}, paginas.outputFileName());
}

void MundoImpressao::saidaEscrita(const QString&) {}

bool MundoImpressao::consultaFila(const QString& fila)
{
    return FilasImpressora::filaPronta(fila);
}

namespace {

// The printer the clerk waits for, by its name: the queue asked about, else the system's default as it last
// answered (empty when it never did).
QString nomeada(const QString& fila)
{
    return fila.isEmpty() ? FilasImpressora::padrao() : fila;
}

bool semResposta(const QString& fila)
{
    return MotivoImpressao::falha(MotivoImpressao::Causa::SemResposta, fila,
                                  QStringLiteral("a impressora %1 não respondeu em %2 s")
                                      .arg(fila.isEmpty() ? QStringLiteral("padrão") : fila)
                                      .arg(MundoImpressao::limiteConsulta() / 1000.0));
}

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
    if (!Banco::podeEsperar(QStringLiteral("consulta à impressora")))
        return false;
    // The answer is shared with the thread, which may outlive this call when the print system hangs.
    auto resposta = std::make_shared<std::atomic<bool>>(false);
    MundoImpressao* mundo = &atual();
    if (EsperaImpressora::espera(
            [resposta, mundo, fila, paginas] {
                *resposta = (!paginas || aceitaPaginas(fila)) && mundo->consultaFila(fila);
            },
            nomeada(fila), limiteConsulta()))
        return *resposta;
    return semResposta(nomeada(fila));
}

bool MundoImpressao::servidorResponde(const QString& fila)
{
    if (!Banco::podeEsperar(QStringLiteral("consulta ao sistema de impressão")))
        return false;
    struct Resposta
    {
        std::mutex m;
        std::optional<ServidorImpressao> servidor;
    };
    auto resposta = std::make_shared<Resposta>();
    MundoImpressao* mundo = &atual();
    const bool terminou = EsperaImpressora::espera(
        [resposta, mundo] {
            ServidorImpressao s;
            const bool ok = mundo->consultaServidor(s);
            std::lock_guard<std::mutex> trava(resposta->m);
            if (ok)
                resposta->servidor = std::move(s);
        },
        nomeada(fila), limiteConsulta());
    if (!terminou)
        return semResposta(nomeada(fila));
    std::lock_guard<std::mutex> trava(resposta->m);
    // A system that cannot tell (none installed) leaves the last answer as it was: printing to a file goes on.
    if (resposta->servidor)
        FilasImpressora::defineServidor(*resposta->servidor);
    return true;
}

namespace {

// What one of the print system's programs (lp, cancel) did: whether it started, whether it ended on its own and how,
// and its words, in the C locale.
struct Saida
{
    bool iniciou = false;
    bool terminou = false;
    int codigo = -1;
    QString texto;
    QString erro; // its error output, or why it did not start
    bool ok() const { return terminou && codigo == 0; }
};

// Runs the program to its end, however long the server takes: a program stopped halfway withdraws nothing the
// server already has.
Saida roda(const QString& programa, const QStringList& argumentos, const QByteArray& bytes)
{
    Saida s;
    QProcess p;
    // The system's own words, in the C locale, tell the cause apart.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    s.iniciou = Processo::inicia(p, programa, argumentos) && p.waitForStarted(10000);
    if (!s.iniciou) {
        s.erro = p.errorString();
        return s;
    }
    if (!bytes.isEmpty())
        p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    s.terminou = p.exitStatus() == QProcess::NormalExit;
    s.codigo = p.exitCode();
    s.texto = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    s.erro = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return s;
}

// The program run on a thread of its own while the window paints with a notice, within the program's limit: no
// value when it had not ended by then. The window then stops waiting but the program runs on, and seDesistiu gets
// what it did once it ends, on that thread.
std::optional<Saida> rodaNoLimite(const QString& fila, const QString& programa, const QStringList& argumentos,
                                  const QByteArray& bytes, const std::function<void(const Saida&)>& seDesistiu)
{
    // Shared with the thread, which may outlive this call when the print server hangs.
    struct Estado
    {
        std::mutex m;
        bool pronto = false;
        bool desistiu = false;
        Saida saida;
    };
    auto estado = std::make_shared<Estado>();
    EsperaImpressora::espera(
        [estado, programa, argumentos, bytes, seDesistiu] {
            const Saida s = roda(programa, argumentos, bytes);
            {
                std::lock_guard<std::mutex> trava(estado->m);
                estado->saida = s;
                estado->pronto = true;
                if (!estado->desistiu)
                    return;
            }
            if (seDesistiu)
                seDesistiu(s);
        },
        nomeada(fila), MundoImpressao::limiteConsulta());
    std::lock_guard<std::mutex> trava(estado->m);
    if (estado->pronto)
        return estado->saida;
    estado->desistiu = true;
    return std::nullopt;
}

// The job's number, as lp tells it ("request id is Balcao-12 (1 file(s))"); empty when it did not.
QString numeroDoTrabalho(const Saida& lp)
{
    static const QRegularExpression pedido(QStringLiteral("request id is (\\S+)"));
    return pedido.match(lp.texto).captured(1);
}

// The job withdrawn by its number: true once the server said it is gone (withdrawn now, or before).
bool retira(const Saida& cancel)
{
    return cancel.ok() || cancel.erro.contains(QLatin1String("does not exist"), Qt::CaseInsensitive) ||
           cancel.erro.contains(QLatin1String("already canceled"), Qt::CaseInsensitive) ||
           cancel.erro.contains(QLatin1String("already cancelled"), Qt::CaseInsensitive) ||
           cancel.erro.contains(QLatin1String("already aborted"), Qt::CaseInsensitive);
}

// A job the window gave up on, withdrawn once the server answers, whatever became of its release: told to the clerk
// as a print that may still come out, it comes out only if the server printed it before.
void retiraDepois(const QString& trabalho)
{
    if (trabalho.isEmpty())
        return;
    const Saida s = roda(QStringLiteral("cancel"), {trabalho}, {});
    if (!retira(s))
        qWarning().noquote() << "impressão: o trabalho" << trabalho << "não pôde ser retirado:" << s.erro;
}

bool talvezImpresso(const QString& fila, const QString& registro)
{
    return MotivoImpressao::falha(MotivoImpressao::Causa::TalvezImpresso, nomeada(fila), registro);
}

} // namespace

bool MundoImpressao::entregaTrabalho(const QString& fila, const QStringList& argumentos, const QByteArray& bytes,
                                     const QString& arquivo)
{
    using C = MotivoImpressao::Causa;
    if (!Banco::podeEsperar(QStringLiteral("entrega à impressora")))
        return false;
    // The job goes to the server held: it prints only once the program, having its number, releases it. A job
    // the program gave up on (the server silent past the limit, a release refused) is withdrawn by that number,
    // and the clerk is told it did not print only once the server has said it is gone.
    QStringList args{QStringLiteral("-H"), QStringLiteral("hold")};
    args << argumentos;
    if (!fila.isEmpty())
        args << QStringLiteral("-d") << fila;
    if (!arquivo.isEmpty())
        args << QStringLiteral("--") << arquivo;
    const std::optional<Saida> envio =
        rodaNoLimite(fila, QStringLiteral("lp"), args, arquivo.isEmpty() ? bytes : QByteArray(),
                     [](const Saida& lp) { retiraDepois(numeroDoTrabalho(lp)); });
    if (!envio)
        return talvezImpresso(fila, QStringLiteral("a impressora %1 não respondeu à entrega em %2 s; o trabalho, "
                                                   "retido, é retirado quando ela responder")
                                        .arg(nomeada(fila))
                                        .arg(limiteConsulta() / 1000.0));
    if (!envio->iniciou)
        return MotivoImpressao::falha(C::SemLp, fila, QStringLiteral("lp não iniciou: %1").arg(envio->erro));
    if (!envio->ok())
        return MotivoImpressao::falha(MotivoImpressao::causaDoSistema(envio->erro), fila,
                                      QStringLiteral("lp falhou: %1").arg(envio->erro));
    const QString trabalho = numeroDoTrabalho(*envio);
    if (trabalho.isEmpty())
        return talvezImpresso(fila, QStringLiteral("lp não disse o número do trabalho: %1").arg(envio->texto));
    const std::optional<Saida> liberacao = rodaNoLimite(
        fila, QStringLiteral("lp"), {QStringLiteral("-i"), trabalho, QStringLiteral("-H"), QStringLiteral("resume")},
        {}, [trabalho](const Saida&) { retiraDepois(trabalho); });
    if (!liberacao)
        return talvezImpresso(fila, QStringLiteral("a impressora %1 não respondeu à liberação de %2 em %3 s")
                                        .arg(nomeada(fila), trabalho)
                                        .arg(limiteConsulta() / 1000.0));
    if (liberacao->ok())
        return true;
    const std::optional<Saida> cancelamento =
        rodaNoLimite(fila, QStringLiteral("cancel"), {trabalho}, {}, [](const Saida& s) {
            if (!retira(s))
                qWarning().noquote() << "impressão: um trabalho não pôde ser retirado:" << s.erro;
        });
    if (!cancelamento || !retira(*cancelamento))
        return talvezImpresso(fila, QStringLiteral("%1 não foi liberado (%2) nem retirado (%3)")
                                        .arg(trabalho, liberacao->erro,
                                             cancelamento ? cancelamento->erro : QStringLiteral("sem resposta")));
    return MotivoImpressao::falha(
        MotivoImpressao::causaDoSistema(liberacao->erro), fila,
        QStringLiteral("%1 não foi liberado e foi retirado: %2").arg(trabalho, liberacao->erro));
}

bool MundoImpressao::consultaServidor(ServidorImpressao& resposta)
{
    // A raw queue passes bytes untouched: there is no colour to choose for a dot-matrix printer's text.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        resposta.filas.append({info.printerName(), info.makeAndModel(),
                               info.supportedColorModes().contains(QPrinter::Color) &&
                                   !FilasImpressora::driverDeTexto(info.makeAndModel())});
    resposta.padrao = QPrinterInfo::defaultPrinterName();
    return true;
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
