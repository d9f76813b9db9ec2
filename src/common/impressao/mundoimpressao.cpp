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
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryFile>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unistd.h>

namespace tavra {

namespace {

MundoImpressao*& instalado()
{
    static MundoImpressao* m = nullptr;
    return m;
}

// The pages of jobs waiting for the print system are named after the copy of the program that drew them, so a copy
// killed halfway leaves nothing another start takes for its own.
const QString PrefixoPaginas = QStringLiteral("tavra-impressao-");

// A file of its own for a job's pages until the print system has them.
QString arquivoTemporario()
{
    QTemporaryFile f(
        QDir::temp().filePath(PrefixoPaginas + QString::number(::getpid()) + QStringLiteral("-XXXXXX.pdf")));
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

// The work run on a thread of its own while the window paints with a notice, within the program's limit: no value
// when it had not ended by then. The window then stops waiting but the work runs on, and seDesistiu gets what it
// gave once it ends, on that thread.
template <class T>
std::optional<T> noLimite(const QString& fila, const std::function<T()>& trabalho,
                          const std::function<void(const T&)>& seDesistiu)
{
    // Shared with the thread, which may outlive this call when the print server hangs.
    struct Estado
    {
        std::mutex m;
        bool pronto = false;
        bool desistiu = false;
        T valor{};
    };
    auto estado = std::make_shared<Estado>();
    EsperaImpressora::espera(
        [estado, trabalho, seDesistiu] {
            const T v = trabalho();
            {
                std::lock_guard<std::mutex> trava(estado->m);
                estado->valor = v;
                estado->pronto = true;
                if (!estado->desistiu)
                    return;
            }
            if (seDesistiu)
                seDesistiu(v);
        },
        nomeada(fila), MundoImpressao::limiteConsulta());
    std::lock_guard<std::mutex> trava(estado->m);
    if (estado->pronto)
        return estado->valor;
    estado->desistiu = true;
    return std::nullopt;
}

// One of the print system's programs run within the program's limit (noLimite).
std::optional<Saida> rodaNoLimite(const QString& fila, const QString& programa, const QStringList& argumentos,
                                  const QByteArray& bytes, const std::function<void(const Saida&)>& seDesistiu)
{
    return noLimite<Saida>(
        fila, [programa, argumentos, bytes] { return roda(programa, argumentos, bytes); }, seDesistiu);
}

// The option every job of the program carries, which the server keeps with the job: the copy of the program that
// handed it over, by machine and process. A job held by a copy gone (killed between the hold and the release) is
// withdrawn at the next start.
constexpr const char* OpcaoCopia = "tavra-copia";

QString copiaAtual()
{
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(::getpid());
}

bool processoVivo(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A job as the server tells it (IPP job-state and why).
struct EstadoTrabalho
{
    bool respondeu = false;
    int estado = 0; // ipp_jstate_t; 0: the server has no such job
    bool filaParada = false;
    QString mensagem; // the printer's last words about it
};

// The job's number for the server: lp's "Balcao-12" is job 12.
int numeroIpp(const QString& trabalho)
{
    return trabalho.section(QLatin1Char('-'), -1).toInt();
}

bool temValor(ipp_attribute_t* a, const char* valor)
{
    for (int i = 0; a && i < ippGetCount(a); ++i)
        if (const char* v = ippGetString(a, i, nullptr); v && qstrcmp(v, valor) == 0)
            return true;
    return false;
}

// Asks the server (the one lp talks to) how the job stands. Waits as long as the server takes: run it within the
// program's limit.
EstadoTrabalho consultaTrabalho(const QString& trabalho)
{
    EstadoTrabalho e;
    const int id = numeroIpp(trabalho);
    if (id <= 0)
        return e;
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        return e;
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const atributos[] = {"job-state", "job-state-reasons", "job-printer-state-reasons",
                                            "job-printer-state-message"};
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, atributos);
    ipp_t* resposta = cupsDoRequest(http, pedido, "/jobs/");
    const ipp_status_t status = resposta ? ippGetStatusCode(resposta) : cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        e.respondeu = true;
    } else if (resposta && status <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        e.respondeu = true;
        if (ipp_attribute_t* a = ippFindAttribute(resposta, "job-state", IPP_TAG_ENUM))
            e.estado = ippGetInteger(a, 0);
        e.filaParada = temValor(ippFindAttribute(resposta, "job-state-reasons", IPP_TAG_ZERO), "printer-stopped") ||
                       temValor(ippFindAttribute(resposta, "job-printer-state-reasons", IPP_TAG_ZERO), "paused");
        if (ipp_attribute_t* a = ippFindAttribute(resposta, "job-printer-state-message", IPP_TAG_TEXT))
            e.mensagem = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    }
    ippDelete(resposta);
    httpClose(http);
    return e;
}

// How a released job went, as the server tells it.
enum class DestinoTrabalho {
    Impresso,    // done, or printing (or next in line on a printer that works)
    Cancelado,   // cancelled or aborted by the server or at the printer
    Retido,      // held again
    Parado,      // waiting on a stopped queue (the printer unplugged, paused)
    Desconhecido // the server no longer says
};
struct Acompanhamento
{
    DestinoTrabalho fim = DestinoTrabalho::Desconhecido;
    QString mensagem;
};

// A job printing or next in line for this long after its release is taken as printed: a printer that refuses it
// (or is found unplugged) does so at once.
constexpr int AssentaMs = 1500;

// Asks the server about the released job until it tells how it went.
Acompanhamento acompanha(const QString& trabalho)
{
    QElapsedTimer tempo;
    tempo.start();
    for (;;) {
        const EstadoTrabalho e = consultaTrabalho(trabalho);
        if (!e.respondeu || e.estado == 0)
            return {DestinoTrabalho::Desconhecido, {}};
        switch (e.estado) {
        case IPP_JSTATE_COMPLETED:
            return {DestinoTrabalho::Impresso, {}};
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
            return {DestinoTrabalho::Cancelado, e.mensagem};
        case IPP_JSTATE_HELD:
            return {DestinoTrabalho::Retido, e.mensagem};
        case IPP_JSTATE_STOPPED:
            return {DestinoTrabalho::Parado, e.mensagem};
        case IPP_JSTATE_PENDING:
            if (e.filaParada)
                return {DestinoTrabalho::Parado, e.mensagem};
            break;
        default:
            break;
        }
        if (tempo.elapsed() >= AssentaMs && !e.filaParada)
            return {DestinoTrabalho::Impresso, {}};
        // A printer paused halfway that never says more: the window has long given up by then.
        if (tempo.elapsed() > 2 * MundoImpressao::limiteConsulta())
            return {DestinoTrabalho::Desconhecido, e.mensagem};
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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

using Desfecho = std::shared_ptr<MotivoImpressao::Desfecho>;

// A job the window gave up on, withdrawn once the server answers, whatever became of its release: told to the clerk
// as a print that may still come out, it comes out only if the server printed it before. One withdrawn before it
// printed is proven not printed (desfecho).
void retiraDepois(const QString& trabalho, const Desfecho& desfecho)
{
    if (trabalho.isEmpty())
        return;
    const EstadoTrabalho antes = consultaTrabalho(trabalho);
    const Saida s = roda(QStringLiteral("cancel"), {trabalho}, {});
    if (!retira(s)) {
        qWarning().noquote() << "impressão: o trabalho" << trabalho << "não pôde ser retirado:" << s.erro;
        return;
    }
    if (antes.respondeu && (antes.estado == IPP_JSTATE_PENDING || antes.estado == IPP_JSTATE_HELD ||
                            antes.estado == IPP_JSTATE_CANCELED || antes.estado == IPP_JSTATE_ABORTED))
        desfecho->provaNaoSaiu();
}

bool talvezImpresso(const QString& fila, const QString& registro, const Desfecho& desfecho)
{
    MotivoImpressao::guardaDesfecho(desfecho);
    return MotivoImpressao::falha(MotivoImpressao::Causa::TalvezImpresso, nomeada(fila), registro);
}

// Where lp itself did not end on its own (killed by the system), in place of what it would have said.
MotivoImpressao::Causa causaDoLp(const Saida& lp)
{
    return lp.terminou ? MotivoImpressao::causaDoSistema(lp.erro) : MotivoImpressao::Causa::LpInterrompido;
}

} // namespace

bool MundoImpressao::entregaTrabalho(const QString& fila, const QStringList& argumentos, const QByteArray& bytes,
                                     const QString& arquivo)
{
    using C = MotivoImpressao::Causa;
    if (!Banco::podeEsperar(QStringLiteral("entrega à impressora")))
        return false;
    // What becomes of a job the window gave up on, learnt once the server answers.
    const Desfecho desfecho = std::make_shared<MotivoImpressao::Desfecho>();
    // The job goes to the server held: it prints only once the program, having its number, releases it. A job
    // the program gave up on (the server silent past the limit, a release refused) is withdrawn by that number,
    // and the clerk is told it did not print only once the server has said it is gone.
    QStringList args{QStringLiteral("-H"), QStringLiteral("hold"), QStringLiteral("-o"),
                     QLatin1String(OpcaoCopia) + QLatin1Char('=') + copiaAtual()};
    args << argumentos;
    if (!fila.isEmpty())
        args << QStringLiteral("-d") << fila;
    if (!arquivo.isEmpty())
        args << QStringLiteral("--") << arquivo;
    const std::optional<Saida> envio = rodaNoLimite(
        fila, QStringLiteral("lp"), args, arquivo.isEmpty() ? bytes : QByteArray(), [desfecho](const Saida& lp) {
            const QString trabalho = numeroDoTrabalho(lp);
            // An lp that ended refusing made no job: nothing can come out.
            if (trabalho.isEmpty() && lp.terminou && lp.codigo != 0)
                desfecho->provaNaoSaiu();
            retiraDepois(trabalho, desfecho);
        });
    if (!envio)
        return talvezImpresso(fila,
                              QStringLiteral("a impressora %1 não respondeu à entrega em %2 s; o trabalho, "
                                             "retido, é retirado quando ela responder")
                                  .arg(nomeada(fila))
                                  .arg(limiteConsulta() / 1000.0),
                              desfecho);
    if (!envio->iniciou)
        return MotivoImpressao::falha(C::SemLp, fila, QStringLiteral("lp não iniciou: %1").arg(envio->erro));
    if (!envio->ok())
        return MotivoImpressao::falha(
            causaDoLp(*envio), fila,
            QStringLiteral("lp falhou (%1): %2")
                .arg(envio->terminou ? QString::number(envio->codigo) : QStringLiteral("interrompido"), envio->erro));
    const QString trabalho = numeroDoTrabalho(*envio);
    if (trabalho.isEmpty())
        return talvezImpresso(fila, QStringLiteral("lp não disse o número do trabalho: %1").arg(envio->texto),
                              desfecho);
    const std::optional<Saida> liberacao = rodaNoLimite(
        fila, QStringLiteral("lp"), {QStringLiteral("-i"), trabalho, QStringLiteral("-H"), QStringLiteral("resume")},
        {}, [trabalho, desfecho](const Saida&) { retiraDepois(trabalho, desfecho); });
    if (!liberacao)
        return talvezImpresso(fila,
                              QStringLiteral("a impressora %1 não respondeu à liberação de %2 em %3 s")
                                  .arg(nomeada(fila), trabalho)
                                  .arg(limiteConsulta() / 1000.0),
                              desfecho);
    // Released: the server is asked how the job went, as a printer that refuses it, or a queue that stops, does
    // so after the server took it.
    std::optional<Acompanhamento> fim;
    if (liberacao->ok()) {
        fim = noLimite<Acompanhamento>(
            fila, [trabalho] { return acompanha(trabalho); },
            [trabalho, desfecho](const Acompanhamento&) { retiraDepois(trabalho, desfecho); });
        if (!fim)
            return talvezImpresso(fila,
                                  QStringLiteral("a impressora %1 não disse em %2 s como ficou %3")
                                      .arg(nomeada(fila))
                                      .arg(limiteConsulta() / 1000.0)
                                      .arg(trabalho),
                                  desfecho);
        switch (fim->fim) {
        case DestinoTrabalho::Impresso:
            return true;
        case DestinoTrabalho::Desconhecido:
            return talvezImpresso(
                fila, QStringLiteral("a impressora %1 não diz mais como ficou %2").arg(nomeada(fila), trabalho),
                desfecho);
        case DestinoTrabalho::Cancelado:
            return MotivoImpressao::falha(
                C::TrabalhoCancelado, nomeada(fila),
                QStringLiteral("%1 foi cancelado pelo servidor: %2").arg(trabalho, fim->mensagem), fim->mensagem);
        case DestinoTrabalho::Retido:
        case DestinoTrabalho::Parado:
            break; // it could still print later: withdrawn first
        }
    }
    const std::optional<Saida> cancelamento =
        rodaNoLimite(fila, QStringLiteral("cancel"), {trabalho}, {}, [desfecho](const Saida& s) {
            if (retira(s))
                desfecho->provaNaoSaiu();
            else
                qWarning().noquote() << "impressão: um trabalho não pôde ser retirado:" << s.erro;
        });
    if (!cancelamento || !retira(*cancelamento))
        return talvezImpresso(
            fila,
            QStringLiteral("%1 não foi %2 e não foi retirado (%3)")
                .arg(trabalho, fim ? QStringLiteral("impresso") : QStringLiteral("liberado: ") + liberacao->erro,
                     cancelamento ? cancelamento->erro : QStringLiteral("sem resposta")),
            desfecho);
    if (fim)
        return MotivoImpressao::falha(
            fim->fim == DestinoTrabalho::Parado ? C::FilaParada : C::TrabalhoRetido, nomeada(fila),
            QStringLiteral("%1 ficou %2 e foi retirado: %3")
                .arg(trabalho,
                     fim->fim == DestinoTrabalho::Parado ? QStringLiteral("na fila parada") : QStringLiteral("retido"),
                     fim->mensagem));
    return MotivoImpressao::falha(
        causaDoLp(*liberacao), fila,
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

// A held job left by a copy of the program on another machine, which cannot be asked whether it runs, is taken as
// left behind once it has waited far longer than any print waits for its release.
constexpr qint64 RetidoAbandonadoS = 600;

// The held jobs of copies of the program gone, withdrawn.
void retiraRetidosSemDono()
{
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http)
        return;
    ipp_t* pedido = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "not-completed");
    static const char* const atributos[] = {"job-id", "job-state", "time-at-creation", OpcaoCopia};
    ippAddStrings(pedido, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, atributos);
    ipp_t* resposta = cupsDoRequest(http, pedido, "/");
    httpClose(http);
    if (!resposta)
        return;
    struct Trabalho
    {
        int id = 0;
        int estado = 0;
        qint64 criado = 0;
        QString copia;
    };
    QList<Trabalho> trabalhos;
    for (ipp_attribute_t* a = ippFirstAttribute(resposta); a; a = ippNextAttribute(resposta)) {
        if (ippGetGroupTag(a) != IPP_TAG_JOB || !ippGetName(a)) {
            if (trabalhos.isEmpty() || trabalhos.last().id != 0)
                trabalhos.append(Trabalho{});
            continue;
        }
        Trabalho& t = trabalhos.last();
        const QByteArray nome = ippGetName(a);
        if (nome == "job-id")
            t.id = ippGetInteger(a, 0);
        else if (nome == "job-state")
            t.estado = ippGetInteger(a, 0);
        else if (nome == "time-at-creation")
            t.criado = ippGetInteger(a, 0);
        else if (nome == OpcaoCopia)
            t.copia = QString::fromUtf8(ippGetString(a, 0, nullptr));
    }
    ippDelete(resposta);
    const QString maquina = QSysInfo::machineHostName();
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    for (const Trabalho& t : trabalhos) {
        if (t.id <= 0 || t.estado != IPP_JSTATE_HELD || t.copia.isEmpty())
            continue;
        const QString donoMaquina = t.copia.section(QLatin1Char(':'), 0, -2);
        const qint64 donoPid = t.copia.section(QLatin1Char(':'), -1).toLongLong();
        const bool semDono = donoMaquina == maquina ? !processoVivo(donoPid) || donoPid == ::getpid()
                                                    : agora - t.criado > RetidoAbandonadoS;
        if (!semDono)
            continue;
        const Saida s = roda(QStringLiteral("cancel"), {QString::number(t.id)}, {});
        if (retira(s))
            qInfo().noquote() << "impressão: trabalho retido deixado por" << t.copia << "retirado:" << t.id;
        else
            qWarning().noquote() << "impressão: trabalho retido deixado por" << t.copia
                                 << "não pôde ser retirado:" << s.erro;
    }
}

} // namespace

void MundoImpressao::limpaRestos()
{
    QDir pasta = QDir::temp();
    for (const QString& nome : pasta.entryList({PrefixoPaginas + QStringLiteral("*.pdf")}, QDir::Files)) {
        bool numero = false;
        const qint64 pid = nome.mid(PrefixoPaginas.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&numero);
        if (!numero || pid == ::getpid() || !processoVivo(pid))
            QFile::remove(pasta.filePath(nome));
    }
    std::thread(retiraRetidosSemDono).detach();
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
