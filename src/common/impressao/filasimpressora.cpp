/*
 * Keeps, in one static state for the whole run, the page and port printer objects, the queue
 * chosen for each, the print system's last answer, the folder of the last print to file, and the
 * colour choice. Printer objects are made on first use by impressora. The port's object is aimed
 * at a proposed queue: the one saved in the data folder if still listed, else the first raw or
 * text queue. filaPronta asks lpstat directly instead of using the stored answer. esquece puts
 * everything back as at the start.
 */
#include "filasimpressora.h"

#include "falhaimpressao.h"
#include "motivoimpressao.h"

#include "common/arquivosdaloja.h"
#include "common/banco.h"
#include "common/processo.h"

#include <QDebug>
#include <QPrinter>
#include <QProcess>
#include <algorithm>
#include <memory>

namespace tavra {

namespace {

// The printers and queues for the whole run of the program.
struct EstadoFilas
{
    std::unique_ptr<QPrinter> pagina;
    std::unique_ptr<QPrinter> porta;
    // When set, takes the place of servidor.filas as the queue list.
    std::function<QList<FilaImpressora>()> filas;
    QString filaPorta;
    QString filaPagina;
    ServidorImpressao servidor;
    QString pastaArquivo;
    bool emCores = true;
};

EstadoFilas& estadoFilas()
{
    static EstadoFilas e;
    return e;
}

// The queue last chosen for the port, kept in the data folder: the dot-matrix printer belongs to the
// store's counter, and a fresh start must not propose a page printer for its text.
QString arquivoFilaPorta()
{
    return Banco::caminho(QStringLiteral("fila-porta.txt"));
}

QString filaPortaGuardada()
{
    return QString::fromUtf8(ArquivosDaLoja::leProprio(arquivoFilaPorta()).value_or(QByteArray())).trimmed();
}

void guardaFila(const QString& fila)
{
    // Skips the write when the file already holds this queue, compared against the trimmed
    // content.
    if (fila == filaPortaGuardada())
        return;
    if (!ArquivosDaLoja::gravaProprio(arquivoFilaPorta(), fila.toUtf8() + '\n'))
        qWarning().noquote() << "impressão: a fila da porta não pôde ser guardada";
}

// What the port's dialog proposes at first: the queue last chosen, while it exists; else the first raw or
// text queue; else nothing (the system's default).
QString filaPropostaPorta()
{
    // The list comes from the stored answer or the tests' function; the system is not asked here.
    const QList<FilaImpressora> filas = FilasImpressora::filas();
    const QString guardada = filaPortaGuardada();
    if (!guardada.isEmpty() &&
        std::any_of(filas.begin(), filas.end(), [&](const FilaImpressora& f) { return f.nome == guardada; }))
        return guardada;
    // In list order, the first queue whose driver model mentions raw or text wins, such as "Local
    // Raw Printer".
    for (const FilaImpressora& f : filas)
        if (FilasImpressora::driverDeTexto(f.modelo))
            return f.nome;
    return {};
}

} // namespace

QList<FilaImpressora> FilasImpressora::filas()
{
    // An empty std::function tests false, so clearing it falls back to the system's answer.
    if (estadoFilas().filas)
        return estadoFilas().filas();
    return estadoFilas().servidor.filas;
}

QString FilasImpressora::padrao()
{
    return estadoFilas().servidor.padrao;
}

void FilasImpressora::defineServidor(const ServidorImpressao& resposta)
{
    estadoFilas().servidor = resposta;
}

bool FilasImpressora::servidorResponde()
{
    return estadoFilas().servidor.responde;
}

QString FilasImpressora::filaEscolhida(const QPrinter& printer)
{
    // Any object other than the port's, including a test's own printer, gets the page queue.
    return daPorta(printer) ? estadoFilas().filaPorta : estadoFilas().filaPagina;
}

QString FilasImpressora::pastaArquivo()
{
    return estadoFilas().pastaArquivo;
}

void FilasImpressora::definePastaArquivo(const QString& pasta)
{
    estadoFilas().pastaArquivo = pasta;
}

QString FilasImpressora::filaPorta()
{
    return estadoFilas().filaPorta;
}

void FilasImpressora::defineFilaPorta(const QString& fila)
{
    estadoFilas().filaPorta = fila;
}

void FilasImpressora::guardaFilaPorta(const QString& fila)
{
    guardaFila(fila);
}

QString FilasImpressora::filaPagina()
{
    return estadoFilas().filaPagina;
}

void FilasImpressora::defineFilaPagina(const QString& fila)
{
    estadoFilas().filaPagina = fila;
}

bool FilasImpressora::daPorta(const QPrinter& printer)
{
    // Matches by address only; while porta is null, no printer matches.
    return &printer == estadoFilas().porta.get();
}

void FilasImpressora::esquece()
{
    // Destroys the printer objects, so references handed out by impressora must be fetched again
    // afterwards.
    estadoFilas().pagina.reset();
    estadoFilas().porta.reset();
    estadoFilas().filaPorta.clear();
    estadoFilas().filaPagina.clear();
    estadoFilas().servidor = ServidorImpressao();
    estadoFilas().pastaArquivo.clear();
    estadoFilas().emCores = true;
}

bool FilasImpressora::emCores()
{
    return estadoFilas().emCores;
}

void FilasImpressora::defineEmCores(bool cores)
{
    estadoFilas().emCores = cores;
}

void FilasImpressora::defineFilas(std::function<QList<FilaImpressora>()> lista)
{
    estadoFilas().filas = std::move(lista);
}

bool FilasImpressora::imprimeCores(const QString& fila)
{
    const QList<FilaImpressora> lista = filas();
    // Needs an exact name match with cores set; an empty or unlisted queue gives false.
    return std::any_of(lista.begin(), lista.end(), [&](const FilaImpressora& f) { return f.nome == fila && f.cores; });
}

bool FilasImpressora::driverDeTexto(const QString& modelo)
{
    // A case-insensitive substring test, so "raw" or "text" anywhere in the model passes.
    return modelo.contains(QStringLiteral("raw"), Qt::CaseInsensitive) ||
           modelo.contains(QStringLiteral("text"), Qt::CaseInsensitive);
}

QPrinter& FilasImpressora::impressora(TipoImpressora tipo)
{
    std::unique_ptr<QPrinter>& p = tipo == TipoImpressora::Porta ? estadoFilas().porta : estadoFilas().pagina;
    // The page printer is left on the print library's default queue. The port's proposal is also
    // stored as filaPorta, so its dialog shows the same queue.
    if (!p) {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setDocName(QStringLiteral("Tavra"));
        if (tipo == TipoImpressora::Porta) {
            estadoFilas().filaPorta = filaPropostaPorta();
            if (!estadoFilas().filaPorta.isEmpty())
                p->setPrinterName(estadoFilas().filaPorta);
        }
    }
    return *p;
}

void FilasImpressora::defineImpressora(TipoImpressora tipo, std::unique_ptr<QPrinter> printer)
{
    (tipo == TipoImpressora::Porta ? estadoFilas().porta : estadoFilas().pagina) = std::move(printer);
}

bool FilasImpressora::arquivoPdf(const QPrinter& printer)
{
    // The PDF format without a file name does not count as a print to file.
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool FilasImpressora::filaPronta(const QString& fila)
{
    QProcess lpstat;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Forces the C locale so lpstat answers in English, the only wording matched below.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(ambiente);
    // If lpstat cannot be launched, or does not start within 5 s, the queue is taken as ready.
    if (!Processo::inicia(lpstat, QStringLiteral("lpstat"), {QStringLiteral("-p"), fila, QStringLiteral("-a"), fila}) ||
        !lpstat.waitForStarted(5000))
        return true; // no print system tools: nothing to ask
    using C = MotivoImpressao::Causa;
    // After 10 s lpstat is killed and reaped for up to 1 s, then reported as not answering.
    if (!lpstat.waitForFinished(10000)) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return MotivoImpressao::falha(C::SemResposta, fila, QStringLiteral("a fila %1 não respondeu").arg(fila));
    }
    const QString saida = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    if (lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0) {
        const QString erro = QString::fromLocal8Bit(lpstat.readAllStandardError()).trimmed();
        // lpstat names no other cause for a queue it cannot list than its absence, unless the system is down.
        const C causa = MotivoImpressao::causaDoSistema(erro);
        return MotivoImpressao::falha(causa == C::TrabalhoRecusado ? C::FilaInexistente : causa, fila,
                                      QStringLiteral("a fila %1 não existe: %2").arg(fila, erro));
    }
    // The queue name followed by a space is matched at the line's start, so the lines of "HP2"
    // never match a queue named "HP".
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.startsWith(fila + QStringLiteral(" not accepting")))
            return MotivoImpressao::falha(C::FilaRecusa, fila, QStringLiteral("a fila %1 recusa trabalhos").arg(fila));
        if (l.startsWith(QStringLiteral("printer %1 disabled").arg(fila)))
            return MotivoImpressao::falha(C::FilaParada, fila, QStringLiteral("a fila %1 está parada").arg(fila));
    }
    // With neither refusal nor stop found, the queue is ready.
    return true;
}

} // namespace tavra
