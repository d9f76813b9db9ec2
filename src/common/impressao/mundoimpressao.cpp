#include "mundoimpressao.h"

#include "dialogoimpressora.h"
#include "filasimpressora.h"
#include "motivoimpressao.h"
#include "porta.h"
#include "trabalhoimpressao.h"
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

namespace TI = TrabalhoImpressao;
using Desfecho = std::shared_ptr<MotivoImpressao::Desfecho>;
using C = MotivoImpressao::Causa;
using FimImp = MotivoImpressao::Fim;

// How long a job is followed to its end while the server says nothing at all: a server that comes back later is
// asked again at the next start.
constexpr int SeguimentoMs = 10 * 60 * 1000;

// The job's number for the server: lp's "Balcao-12" is job 12.
int numeroIpp(const QString& trabalho)
{
    return trabalho.section(QLatin1Char('-'), -1).toInt();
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

// The title a job is handed over with (lp's -t).
QString tituloDe(const QStringList& argumentos)
{
    const qsizetype i = argumentos.indexOf(QStringLiteral("-t"));
    return i >= 0 && i + 1 < argumentos.size() ? argumentos.at(i + 1) : QString();
}

// One job of this copy on the server: its number as lp told it, the title it was handed over with, the
// subscription to its events, and its late outcome once the window answered.
struct Trabalho
{
    QString fila;
    // The printer as the clerk is told of it, named once on the window's thread: the follow-up's own thread never
    // reads the default printer, which the window may be changing.
    QString nome;
    QString numero; // "Balcao-12"
    QString titulo;
    int assinatura = 0;
    Desfecho desfecho;
    int id() const { return numeroIpp(numero); }
};

// Withdraws the job, once the server says it is still this copy's: true once it is gone (one the server gave the
// number to since is not touched: this copy's is gone already).
bool retiraNosso(const Trabalho& t)
{
    const TI::Estado e = TI::consulta(t.id());
    if (!e.respondeu)
        return false;
    if (!TI::nosso(e, t.titulo))
        return true;
    const Saida s = roda(QStringLiteral("cancel"), {t.numero}, {});
    if (!retira(s))
        qWarning().noquote() << "impressão: o trabalho" << t.numero << "não pôde ser retirado:" << s.erro;
    return retira(s);
}

// How a job followed to its end went, in the clerk's words: the outcome and why.
std::pair<FimImp, QString> desfechoDe(const Trabalho& t, const TI::Desfecho& d)
{
    const QString& fila = t.nome;
    switch (d.fim) {
    case TI::Fim::Impresso:
        return {FimImp::Impresso, {}};
    case TI::Fim::NaoSaiu:
        return {FimImp::NaoSaiu, MotivoImpressao::texto(C::TrabalhoCancelado, fila, d.mensagem)};
    case TI::Fim::Talvez:
        return {FimImp::Talvez, MotivoImpressao::texto(C::FalhouImprimindo, fila, d.mensagem)};
    case TI::Fim::Esquecido:
        return {FimImp::Talvez, MotivoImpressao::texto(C::TrabalhoEsquecido, fila)};
    case TI::Fim::SemResposta:
        return {FimImp::Talvez, MotivoImpressao::texto(C::TalvezImpresso, fila)};
    case TI::Fim::Parado:
        break;
    }
    // Waiting on a stopped queue or held again: withdrawn, so a printer plugged in later prints nothing.
    if (!retiraNosso(t))
        return {FimImp::Talvez, MotivoImpressao::texto(C::TalvezImpresso, fila)};
    if (d.comecou)
        return {FimImp::Talvez, MotivoImpressao::texto(C::FalhouImprimindo, fila, d.mensagem)};
    return {FimImp::NaoSaiu, MotivoImpressao::texto(C::FilaParada, fila)};
}

// Once the server answers, for as long as the job lasts: told to the clerk as a print that may still come out,
// the job is followed to its end after the window answered. One never released is withdrawn.
void segueDepois(const Trabalho& t, bool liberado)
{
    if (t.numero.isEmpty())
        return;
    if (!liberado) {
        if (retiraNosso(t))
            t.desfecho->provaNaoSaiu();
        TI::cancelaAssinatura(t.assinatura);
        return;
    }
    const auto [fim, motivo] = desfechoDe(t, TI::segue(t.id(), t.assinatura, SeguimentoMs, TI::copiaAtual()));
    TI::cancelaAssinatura(t.assinatura);
    t.desfecho->conclui(fim, motivo);
}

// A print that may have come out, told as such: causa says why; its end, once the server tells it, goes to
// desfecho.
bool talvez(C causa, const QString& fila, const QString& registro, const Desfecho& desfecho,
            const QString& detalhe = QString())
{
    MotivoImpressao::guardaDesfecho(desfecho);
    return MotivoImpressao::falha(causa, nomeada(fila), registro, detalhe);
}

// Where lp itself did not end on its own (killed by the system), in place of what it would have said.
MotivoImpressao::Causa causaDoLp(const Saida& lp)
{
    return lp.terminou ? MotivoImpressao::causaDoSistema(lp.erro) : MotivoImpressao::Causa::LpInterrompido;
}

// The job handed to the server held, marked as this copy's: it prints only once released by its number. Its
// number in t; false (the cause noted) when the server made none, or did not tell it in time (the job, if it
// comes, is withdrawn once the server answers).
bool entregaRetido(Trabalho& t, const QStringList& argumentos, const QByteArray& bytes, const QString& arquivo)
{
    QStringList args{QStringLiteral("-H"), QStringLiteral("hold"), QStringLiteral("-o"),
                     QLatin1String(TI::OpcaoCopia) + QLatin1Char('=') + TI::copiaAtual()};
    args << argumentos;
    if (!t.fila.isEmpty())
        args << QStringLiteral("-d") << t.fila;
    if (!arquivo.isEmpty())
        args << QStringLiteral("--") << arquivo;
    const std::optional<Saida> envio = rodaNoLimite(t.fila, QStringLiteral("lp"), args,
                                                    arquivo.isEmpty() ? bytes : QByteArray(), [t](const Saida& lp) {
                                                        Trabalho tarde = t;
                                                        tarde.numero = numeroDoTrabalho(lp);
                                                        // An lp that ended refusing made no job: nothing can come out.
                                                        if (tarde.numero.isEmpty() && lp.terminou && lp.codigo != 0)
                                                            t.desfecho->provaNaoSaiu();
                                                        segueDepois(tarde, false);
                                                    });
    if (!envio)
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("a impressora %1 não respondeu à entrega em %2 s; o trabalho, retido, é retirado "
                                     "quando ela responder")
                          .arg(nomeada(t.fila))
                          .arg(MundoImpressao::limiteConsulta() / 1000.0),
                      t.desfecho);
    if (!envio->iniciou)
        return MotivoImpressao::falha(C::SemLp, t.fila, QStringLiteral("lp não iniciou: %1").arg(envio->erro));
    if (!envio->ok()) {
        return MotivoImpressao::falha(
            causaDoLp(*envio), t.fila,
            QStringLiteral("lp falhou (%1): %2")
                .arg(envio->terminou ? QString::number(envio->codigo) : QStringLiteral("interrompido"), envio->erro));
    }
    t.numero = numeroDoTrabalho(*envio);
    if (t.numero.isEmpty())
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("lp não disse o número do trabalho: %1").arg(envio->texto), t.desfecho);
    return true;
}

// Before the release: the job the number names is the one this copy handed over (the server, its spool wiped and
// restarted, may have given the number to another program's job), and the job's events are asked for, so its end
// is heard even from a server that keeps no finished jobs. false (the cause noted) when it is not.
bool confereDono(Trabalho& t)
{
    struct Conferencia
    {
        TI::Estado estado;
        int assinatura = 0;
    };
    const std::optional<Conferencia> c = noLimite<Conferencia>(
        t.fila,
        [id = t.id(), titulo = t.titulo] {
            Conferencia r{TI::consulta(id), 0};
            if (TI::nosso(r.estado, titulo))
                r.assinatura = TI::assina();
            return r;
        },
        [t](const Conferencia& r) {
            Trabalho tarde = t;
            tarde.assinatura = r.assinatura;
            segueDepois(tarde, false);
        });
    if (!c || !c->estado.respondeu) {
        if (c)
            TI::emSegundoPlano([t] { segueDepois(t, false); });
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("a impressora %1 não disse de quem é %2").arg(nomeada(t.fila), t.numero),
                      t.desfecho);
    }
    if (!TI::nosso(c->estado, t.titulo)) {
        TI::cancelaAssinatura(c->assinatura);
        return MotivoImpressao::falha(
            C::TrabalhoPerdido, nomeada(t.fila),
            QStringLiteral("%1 não é mais o trabalho retido (é de %2, \"%3\"): não foi liberado")
                .arg(t.numero, c->estado.copia.isEmpty() ? QStringLiteral("ninguém") : c->estado.copia,
                     c->estado.titulo));
    }
    t.assinatura = c->assinatura;
    return true;
}

// The job released by its number. false (the cause noted) when the server refused it (it is withdrawn) or did not
// answer in time (followed to its end once it does).
bool libera(const Trabalho& t)
{
    const std::optional<Saida> liberacao = rodaNoLimite(
        t.fila, QStringLiteral("lp"), {QStringLiteral("-i"), t.numero, QStringLiteral("-H"), QStringLiteral("resume")},
        {}, [t](const Saida& s) { segueDepois(t, s.ok()); });
    if (!liberacao)
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("a impressora %1 não respondeu à liberação de %2 em %3 s")
                          .arg(nomeada(t.fila), t.numero)
                          .arg(MundoImpressao::limiteConsulta() / 1000.0),
                      t.desfecho);
    if (liberacao->ok())
        return true;
    const std::optional<bool> retirado = noLimite<bool>(
        t.fila, [t] { return retiraNosso(t); },
        [t](bool r) {
            if (r)
                t.desfecho->provaNaoSaiu();
        });
    TI::cancelaAssinatura(t.assinatura);
    if (!retirado || !*retirado)
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("%1 não foi liberado (%2) e não foi retirado").arg(t.numero, liberacao->erro),
                      t.desfecho);
    return MotivoImpressao::falha(
        causaDoLp(*liberacao), t.fila,
        QStringLiteral("%1 não foi liberado e foi retirado: %2").arg(t.numero, liberacao->erro));
}

// The released job followed until the server tells its end, within the program's limit: true when it completed.
// Otherwise the cause is noted: cancelled before the printer got it (nothing came out), failed after (it may have),
// waiting on a stopped queue (withdrawn), or still going when the window answers: then it is followed on, and its
// end goes to the print's late outcome.
bool acompanhaAteOFim(const Trabalho& t)
{
    const std::optional<std::pair<FimImp, QString>> fim = noLimite<std::pair<FimImp, QString>>(
        t.fila,
        [t] {
            const auto r = desfechoDe(t, TI::segue(t.id(), t.assinatura, SeguimentoMs, TI::copiaAtual()));
            TI::cancelaAssinatura(t.assinatura);
            return r;
        },
        [t](const std::pair<FimImp, QString>& r) { t.desfecho->conclui(r.first, r.second); });
    if (!fim)
        return talvez(C::TalvezImpresso, t.fila,
                      QStringLiteral("a impressora %1 não terminou %2 em %3 s: seguido até o fim")
                          .arg(nomeada(t.fila), t.numero)
                          .arg(MundoImpressao::limiteConsulta() / 1000.0),
                      t.desfecho);
    if (fim->first == FimImp::Impresso)
        return true;
    // The clerk's words were made by desfechoDe; the log says which job.
    MotivoImpressao::guardaDesfecho(fim->first == FimImp::Talvez ? t.desfecho : nullptr);
    const bool r = MotivoImpressao::falha(fim->first == FimImp::Talvez ? C::FalhouImprimindo : C::TrabalhoCancelado,
                                          nomeada(t.fila), QStringLiteral("%1: %2").arg(t.numero, fim->second));
    // The cause noted is the one desfechoDe told.
    MotivoFalha::toma();
    if (fim->first == FimImp::Talvez)
        MotivoFalha::anotaNoLugar(fim->second);
    else
        MotivoFalha::anota(fim->second);
    return r;
}

} // namespace

bool MundoImpressao::entregaTrabalho(const QString& fila, const QStringList& argumentos, const QByteArray& bytes,
                                     const QString& arquivo)
{
    if (!Banco::podeEsperar(QStringLiteral("entrega à impressora")))
        return false;
    Trabalho t;
    t.fila = fila;
    t.nome = nomeada(fila);
    t.titulo = tituloDe(argumentos);
    // What becomes of a job the window answered for before its end, learnt once the server tells it.
    t.desfecho = std::make_shared<MotivoImpressao::Desfecho>(t.titulo);
    if (!entregaRetido(t, argumentos, bytes, arquivo) || !confereDono(t))
        return false;
    // From here the print may come out: the document's owner marks it so before the release. A mark that could not
    // be stored lets nothing go: the job is withdrawn, held as it is.
    if (!MotivoImpressao::liberando()) {
        noLimite<bool>(t.fila,
                       [t] {
                           TI::cancelaAssinatura(t.assinatura);
                           return retiraNosso(t);
                       },
                       {});
        return MotivoImpressao::falha(
            C::MarcaNaoGravada, t.nome,
            QStringLiteral("%1 não foi liberado: a marca do documento não foi gravada").arg(t.numero));
    }
    return libera(t) && acompanhaAteOFim(t);
}

bool MundoImpressao::consultaServidor(ServidorImpressao& resposta)
{
    // A raw queue passes bytes untouched: there is no colour to choose for a dot-matrix printer's text.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        resposta.filas.append({info.printerName(), info.makeAndModel(),
                               info.supportedColorModes().contains(QPrinter::Color) &&
                                   !FilasImpressora::driverDeTexto(info.makeAndModel())});
    resposta.padrao = QPrinterInfo::defaultPrinterName();
    // No queue listed: a system with none installed, or one that does not answer at all.
    if (resposta.filas.isEmpty()) {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
        resposta.responde = http != nullptr;
        httpClose(http);
    }
    return true;
}

namespace {

bool processoVivo(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

std::function<void(const QString&, FimImp)>& donoDeixados()
{
    static std::function<void(const QString&, FimImp)> f;
    return f;
}

FimImp fimDeixado(const TI::Desfecho& d)
{
    switch (d.fim) {
    case TI::Fim::Impresso:
        return FimImp::Impresso;
    case TI::Fim::NaoSaiu:
        return FimImp::NaoSaiu;
    default:
        return FimImp::Talvez;
    }
}

// The end of a job a copy killed after its release left, told to the owner of its document on the main thread.
void contaDeixado(const QString& titulo, FimImp fim)
{
    qInfo().noquote() << "impressão: trabalho deixado por uma cópia encerrada:" << titulo << int(fim);
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app,
            [titulo, fim] {
                if (donoDeixados())
                    donoDeixados()(titulo, fim);
            },
            Qt::QueuedConnection);
}

// What copies of the program gone left on the server: their held jobs withdrawn, the jobs they released followed to
// their end (the last of each title, which is what its document's mark depends on).
void recolheRestos()
{
    for (const TI::Deixado& d : TI::recolheDeixados()) {
        if (d.estado.concluido()) {
            contaDeixado(d.titulo, d.estado.estado == IPP_JSTATE_COMPLETED ? FimImp::Impresso
                                   : d.estado.comecou                      ? FimImp::Talvez
                                                                           : FimImp::NaoSaiu);
            continue;
        }
        TI::emSegundoPlano([d] {
            const TI::Desfecho r = TI::segue(d.id, 0, SeguimentoMs, d.estado.copia);
            // One waiting on a stopped queue prints once the printer is back, and one not followed to its end
            // before the program closed: the next start asks again.
            if (r.fim != TI::Fim::Parado && !TI::encerrando())
                contaDeixado(d.titulo, fimDeixado(r));
        });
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
    TI::emSegundoPlano(recolheRestos);
}

void MundoImpressao::aoFimDeixado(std::function<void(const QString&, MotivoImpressao::Fim)> dono)
{
    donoDeixados() = std::move(dono);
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
