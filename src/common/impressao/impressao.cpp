#include "impressao.h"

#include "dadosrelatorio.h"
#include "modelo.h"
#include "pdfempartes.h"
#include "planilha.h"
#include "renderizador.h"
#include "visualizaimpressao.h"

#include "common/banco.h"
#include "common/dadosloja.h"
#include "common/dialogoarquivo.h"
#include "common/gravacaoarquivo.h"
#include "common/mensagem.h"
#include "common/motivoarquivo.h"
#include "common/relogio.h"
#include "modelosanteriores.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>
#include <memory>

namespace tavra {

namespace {

// The printing service's state for the whole run of the program: where output is diverted (tests),
// the printer object of each kind as the clerk set it up, and the port device.
struct Estado
{
    QString pasta;
    QStringList saidas;
    int contador = 0;
    std::unique_ptr<QPrinter> pagina;
    std::unique_ptr<QPrinter> porta;
    std::function<bool(QPrinter&)> resposta;
    std::optional<QString> dispositivoPorta;
    std::function<QList<FilaImpressora>()> filas;
    QString filaPorta;
    QString filaPagina; // the queue last chosen for pages (empty: none yet, the system's default)
};

Estado& estado()
{
    static Estado e;
    return e;
}

bool falha(const QString& texto)
{
    qWarning().noquote() << "impressão:" << texto;
    return false;
}

void lojaEmpresa(ContextoTexto* c)
{
    if (const std::optional<DadosLoja> loja = DadosLoja::le()) {
        c->loja = loja->nome;
        c->telefoneLoja = loja->telefone;
    }
}

// Pages de..ate of a laid-out print into a PDF file, which counts as written only when it reads back
// whole with every page; a failure leaves an older file of that name as it was.
bool gravaPdfConferido(Renderizador& r, const Modelo& modelo, const QString& arquivo, const QString& titulo, int de = 1,
                       int ate = 0)
{
    const int total = r.paginas();
    const int primeira = qBound(1, de, qMax(1, total));
    const int ultima = ate <= 0 ? total : qBound(primeira, ate, total);
    const int paginas = qMax(1, ultima - primeira + 1);
    GravacaoArquivo gravacao(arquivo);
    QString erro;
    if (!gravacao.prepara(&erro))
        return falha(erro);
    if (!GravaPdf(r, modelo, gravacao.temporario(), titulo, 0, de, ate)) {
        MotivoArquivo::registra(arquivo);
        return falha(QStringLiteral("o PDF %1 não pôde ser gravado").arg(arquivo));
    }
    if (!gravacao.conclui([paginas](const QByteArray& c) { return GravacaoArquivo::pdfInteiro(c, paginas); }, &erro))
        return falha(erro);
    return true;
}

bool geraPdf(Renderizador& r, const Modelo& modelo, const QString& arquivo, const QString& titulo)
{
    if (!gravaPdfConferido(r, modelo, arquivo, titulo))
        return false;
    Impressao::registraSaida(arquivo);
    return true;
}

// Where a PDF or spreadsheet goes when the caller named no file: the diverted folder, or the user says.
QString arquivoSaida(const QString& arquivo, const QString& nome, const QString& extensao, const QString& filtro)
{
    if (!arquivo.isEmpty())
        return arquivo;
    if (Impressao::desviada())
        return Impressao::arquivoDesviado(nome, extensao);
    return DialogoArquivo::salvaComo(QApplication::activeWindow(), QStringLiteral("Salvar como"),
                                     QDir::home().filePath(nome + QLatin1Char('.') + extensao), filtro);
}

// Qt's printer dialog proposes the system's default queue even for a printer left on "print to file", and
// adds its file entry only as it is shown: the clerk who printed to a file gets that file proposed again,
// so Enter writes where the last print of that kind went.
class PropoeArquivo : public QObject
{
public:
    explicit PropoeArquivo(const QString& arquivo) : m_arquivo(arquivo) {}

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && !m_arquivo.isEmpty()) {
            auto* filas = objeto->findChild<QComboBox*>(QStringLiteral("printers"));
            auto* nome = objeto->findChild<QLineEdit*>(QStringLiteral("filename"));
            if (filas && nome && filas->count() > 0) {
                filas->setCurrentIndex(filas->count() - 1);
                nome->setText(m_arquivo);
            }
            m_arquivo.clear();
        }
        return false;
    }

private:
    QString m_arquivo;
};

// The queue last chosen for the port, kept in the data folder: the dot-matrix printer belongs to the
// store's counter, and a fresh start must not propose a page printer for its text.
QString arquivoFilaPorta()
{
    return Banco::caminho(QStringLiteral("fila-porta.txt"));
}

QString filaPortaGuardada()
{
    QFile f(arquivoFilaPorta());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

void guardaFilaPorta(const QString& fila)
{
    if (fila == filaPortaGuardada())
        return;
    QSaveFile f(arquivoFilaPorta());
    if (!f.open(QIODevice::WriteOnly) || f.write(fila.toUtf8() + '\n') < 0 || !f.commit())
        qWarning().noquote() << "impressão: a fila da porta não pôde ser guardada:" << f.errorString();
}

// What the port's dialog proposes at first: the queue last chosen, while it exists; else the first raw or
// text queue; else nothing (the system's default).
QString filaPropostaPorta()
{
    const QList<FilaImpressora> filas = Impressao::filas();
    const QString guardada = filaPortaGuardada();
    if (!guardada.isEmpty() &&
        std::any_of(filas.begin(), filas.end(), [&](const FilaImpressora& f) { return f.nome == guardada; }))
        return guardada;
    for (const FilaImpressora& f : filas)
        if (Impressao::driverDeTexto(f.modelo))
            return f.nome;
    return {};
}

// After the port's dialog: a queue that makes pages takes the text only when the clerk says so.
bool confirmaFilaPorta(const QPrinter& printer)
{
    if (Impressao::arquivoPdf(printer))
        return true;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        estado().filaPorta = printer.printerName();
    const QString fila = estado().filaPorta;
    if (fila.isEmpty())
        return true;
    for (const FilaImpressora& f : Impressao::filas()) {
        if (f.nome == fila && !Impressao::driverDeTexto(f.modelo) &&
            !Mensagem::pergunta(Impressao::PerguntaFilaDePagina.arg(fila)))
            return false;
    }
    guardaFilaPorta(fila);
    return true;
}

} // namespace

const QString Impressao::PerguntaFilaDePagina =
    QStringLiteral("A impressora \"%1\" imprime páginas (PDF ou laser): o texto pode sair em branco.\n"
                   "Imprimir nela assim mesmo?");

QList<FilaImpressora> Impressao::filas()
{
    if (estado().filas)
        return estado().filas();
    QList<FilaImpressora> r;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        r.append({info.printerName(), info.makeAndModel()});
    return r;
}

QString Impressao::filaPorta()
{
    return estado().filaPorta;
}

void Impressao::escolheFila(QPrinter& printer, const QString& fila)
{
    printer.setPrinterName(fila);
    if (&printer == estado().porta.get())
        estado().filaPorta = fila;
}

void Impressao::defineFilas(std::function<QList<FilaImpressora>()> lista)
{
    estado().filas = std::move(lista);
}

bool Impressao::driverDeTexto(const QString& modelo)
{
    return modelo.contains(QStringLiteral("raw"), Qt::CaseInsensitive) ||
           modelo.contains(QStringLiteral("text"), Qt::CaseInsensitive);
}

void Impressao::desviaParaPasta(const QString& pasta)
{
    estado().pasta = pasta;
    estado().saidas.clear();
    estado().contador = 0;
    if (!pasta.isEmpty())
        QDir().mkpath(pasta);
}

void Impressao::restaura()
{
    estado().pasta.clear();
    estado().saidas.clear();
    estado().contador = 0;
    estado().pagina.reset();
    estado().porta.reset();
    estado().resposta = {};
    estado().dispositivoPorta.reset();
    estado().filaPorta.clear();
    estado().filaPagina.clear();
}

bool Impressao::desviada()
{
    return !estado().pasta.isEmpty();
}

QStringList Impressao::saidas()
{
    return estado().saidas;
}

void Impressao::limpaSaidas()
{
    estado().saidas.clear();
}

QString Impressao::arquivoDesviado(const QString& nome, const QString& extensao)
{
    Estado& e = estado();
    QString base = nome;
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    return QDir(e.pasta).filePath(
        QStringLiteral("%1-%2.%3").arg(++e.contador, 3, 10, QLatin1Char('0')).arg(base, extensao));
}

void Impressao::registraSaida(const QString& caminho)
{
    if (desviada())
        estado().saidas.append(caminho);
}

QPrinter& Impressao::impressora(TipoImpressora tipo)
{
    std::unique_ptr<QPrinter>& p = tipo == TipoImpressora::Porta ? estado().porta : estado().pagina;
    if (!p) {
        p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setDocName(QStringLiteral("Tavra"));
        if (tipo == TipoImpressora::Porta) {
            estado().filaPorta = filaPropostaPorta();
            if (!estado().filaPorta.isEmpty())
                p->setPrinterName(estado().filaPorta);
        }
    }
    return *p;
}

bool Impressao::dialogo(QPrinter& printer, int paginas, QWidget* pai)
{
    // Copies belong to one print: every print starts at one, whatever the one before asked for.
    printer.setCopyCount(1);
    const bool daPorta = &printer == estado().porta.get();
    // The queue chosen for pages is kept apart from "print to file": a print without a dialog goes there.
    const auto lembraFila = [daPorta, &printer] {
        if (!daPorta && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            estado().filaPagina = printer.printerName();
        return true;
    };
    if (estado().resposta)
        return estado().resposta(printer) && (!daPorta || confirmaFilaPorta(printer)) && lembraFila();
    if (desviada())
        return true;
    // Taken before the dialog exists: building it already turns the printer to the queue it proposes.
    const QPrinter::OutputFormat formato = printer.outputFormat();
    const QString fila = printer.printerName();
    const QString arquivo = printer.outputFileName();
    PropoeArquivo proposta(arquivoPdf(printer) ? arquivo : QString());
    QPrintDialog dialogo(&printer, pai ? pai : QApplication::activeWindow());
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, paginas > 0);
    if (paginas > 0)
        dialogo.setMinMax(1, paginas);
    dialogo.installEventFilter(&proposta);
    if (dialogo.exec() == QDialog::Accepted && (!daPorta || confirmaFilaPorta(printer)))
        return lembraFila();
    // Cancel (or a page queue the clerk would not send the port's text to) changes nothing: the printer stays
    // as the last print left it.
    printer.setOutputFormat(formato);
    if (formato == QPrinter::PdfFormat)
        printer.setOutputFileName(arquivo);
    else
        printer.setPrinterName(fila);
    return false;
}

bool Impressao::dialogoParaFila(QPrinter& printer, int paginas, QWidget* pai)
{
    const QString arquivo = printer.outputFileName();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!estado().filaPagina.isEmpty())
        printer.setPrinterName(estado().filaPagina);
    if (dialogo(printer, paginas, pai))
        return true;
    // Cancelled: the next dialog of its own still proposes the file the clerk chose last.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    return false;
}

void Impressao::defineDialogo(std::function<bool(QPrinter&)> resposta)
{
    estado().resposta = std::move(resposta);
}

bool Impressao::dialogoRespondido()
{
    return bool(estado().resposta);
}

bool Impressao::arquivoPdf(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool Impressao::filaPronta(const QString& fila)
{
    QProcess lpstat;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    lpstat.setProcessEnvironment(ambiente);
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-p"), fila, QStringLiteral("-a"), fila});
    if (!lpstat.waitForStarted(5000))
        return true; // no print system tools: nothing to ask
    if (!lpstat.waitForFinished(10000)) {
        lpstat.kill();
        lpstat.waitForFinished(1000);
        return falha(QStringLiteral("a fila %1 não respondeu").arg(fila));
    }
    const QString saida = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    if (lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0)
        return falha(QStringLiteral("a fila %1 não existe").arg(fila));
    for (const QString& linha : saida.split(QLatin1Char('\n'))) {
        const QString l = linha.trimmed();
        if (l.startsWith(fila + QStringLiteral(" not accepting")))
            return falha(QStringLiteral("a fila %1 recusa trabalhos").arg(fila));
        if (l.startsWith(QStringLiteral("printer %1 disabled").arg(fila)))
            return falha(QStringLiteral("a fila %1 está parada").arg(fila));
    }
    return true;
}

bool Impressao::imprimePaginas(QPrinter& printer, const QString& nome,
                               const std::function<bool(QPainter&, QPrinter&)>& desenha)
{
    MotivoArquivo::esquece();
    // The page range and the copies the clerk chose hold for this print only.
    struct Restaura
    {
        QPrinter& p;
        ~Restaura()
        {
            p.setPrintRange(QPrinter::AllPages);
            p.setCopyCount(1);
        }
    } restaura{printer};

    QPrinter* alvo = &printer;
    std::unique_ptr<QPrinter> desvio;
    std::optional<GravacaoArquivo> gravacao;
    if (!arquivoPdf(printer)) {
        if (desviada()) {
            // Tests: the pages the printer would get, in a PDF file of the diverted folder.
            desvio = std::make_unique<QPrinter>(QPrinter::HighResolution);
            desvio->setOutputFileName(arquivoDesviado(nome, QStringLiteral("pdf")));
            desvio->setFullPage(printer.fullPage());
            desvio->setPageLayout(printer.pageLayout());
            desvio->setPrintRange(printer.printRange());
            desvio->setFromTo(printer.fromPage(), printer.toPage());
            alvo = desvio.get();
        } else {
            if (printer.outputFormat() != QPrinter::NativeFormat || !printer.isValid())
                return falha(QStringLiteral("nenhuma impressora para %1").arg(nome));
            const QString fila = printer.printerName();
            // A raw queue passes the bytes untouched to a dot-matrix printer: a page sent there would
            // come out as the PDF's source text.
            if (QPrinterInfo::printerInfo(fila).makeAndModel().contains(QStringLiteral("raw"), Qt::CaseInsensitive))
                return falha(QStringLiteral("a fila %1 só imprime texto").arg(fila));
            if (!filaPronta(fila))
                return false;
        }
    } else {
        // "Print to file": the pages go to a file beside the one chosen, which takes its place only once
        // it reads back whole. The printer keeps the name chosen, for the next dialog to propose.
        gravacao.emplace(printer.outputFileName());
        QString erro;
        if (!gravacao->prepara(&erro))
            return falha(erro);
    }
    // Copies chosen for a file are in the file, one whole copy after the other; a printer makes them itself.
    const int copias = gravacao ? qMax(1, printer.copyCount()) : 1;
    const QString escolhido = printer.outputFileName();
    struct VoltaArquivo
    {
        QPrinter& p;
        const QString& nome;
        bool ativo;
        ~VoltaArquivo()
        {
            if (ativo)
                p.setOutputFileName(nome);
        }
    } voltaArquivo{printer, escolhido, bool(gravacao)};
    if (gravacao)
        printer.setOutputFileName(gravacao->temporario());

    alvo->setDocName(nome);
    QPainter p;
    if (!p.begin(alvo))
        return falha(QStringLiteral("a impressora não aceitou %1").arg(nome));
    bool desenhou = true;
    for (int c = 0; c < copias && desenhou; ++c) {
        if (c > 0)
            alvo->newPage();
        desenhou = desenha(p, *alvo);
    }
    if (!p.end() || !desenhou || alvo->printerState() == QPrinter::Error || alvo->printerState() == QPrinter::Aborted) {
        if (gravacao)
            MotivoArquivo::registra(escolhido);
        return falha(QStringLiteral("a impressora não aceitou %1").arg(nome));
    }
    if (gravacao) {
        QString erro;
        const auto inteiro = [copias](const QByteArray& c) {
            return GravacaoArquivo::pdfInteiro(c) && GravacaoArquivo::paginasPdf(c) >= copias;
        };
        if (!gravacao->conclui(inteiro, &erro))
            return falha(erro);
        registraSaida(escolhido);
    } else if (alvo->outputFormat() == QPrinter::PdfFormat) {
        registraSaida(alvo->outputFileName());
    }
    return true;
}

QString Impressao::porta()
{
    if (!estado().dispositivoPorta)
        estado().dispositivoPorta = qEnvironmentVariable("TAVRA_PORTA");
    return *estado().dispositivoPorta;
}

void Impressao::definePorta(const QString& caminho)
{
    estado().dispositivoPorta = caminho;
}

QString Impressao::pastaModelos()
{
    return Banco::caminho(QStringLiteral("templates"));
}

namespace {

QByteArray hashDe(const QByteArray& conteudo)
{
    return QCryptographicHash::hash(conteudo, QCryptographicHash::Sha256).toHex();
}

// The templates this program copied into the data folder, by name, with the hash of what it copied: a
// copy still equal to it was not adjusted by the store and may be replaced by a newer version.
const QString RegistroInstalados = QStringLiteral(".modelos-instalados");

QHash<QString, QByteArray> leInstalados(const QDir& pasta)
{
    QHash<QString, QByteArray> r;
    QFile f(pasta.filePath(RegistroInstalados));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray& linha : f.readAll().split('\n')) {
        const QList<QByteArray> partes = linha.trimmed().split(' ');
        if (partes.size() == 2)
            r.insert(QString::fromUtf8(partes[0]).toUpper(), partes[1]);
    }
    return r;
}

bool gravaInstalados(const QDir& pasta, const QHash<QString, QByteArray>& instalados)
{
    QSaveFile f(pasta.filePath(RegistroInstalados));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QStringList nomes = instalados.keys();
    nomes.sort();
    for (const QString& n : std::as_const(nomes))
        f.write(n.toUtf8() + ' ' + instalados.value(n) + '\n');
    return f.commit();
}

bool copiaDoPrograma(const QByteArray& hashCopia, const QByteArray& registrado)
{
    if (!registrado.isEmpty() && hashCopia == registrado)
        return true;
    for (const QByteArrayView h : ModelosAnteriores) {
        if (h == hashCopia)
            return true;
    }
    return false;
}

} // namespace

bool Impressao::instalaModelos()
{
    QDir destino(pastaModelos());
    if (!destino.mkpath(QStringLiteral(".")))
        return falha(QStringLiteral("a pasta %1 não pôde ser criada").arg(destino.path()));
    QHash<QString, QString> existentes;
    for (const QString& f : destino.entryList(QDir::Files))
        existentes.insert(f.toUpper(), f);
    QHash<QString, QByteArray> instalados = leInstalados(destino);
    const QHash<QString, QByteArray> antes = instalados;
    bool ok = true;
    QDirIterator it(QStringLiteral(":/templates"), QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile embutido(it.filePath());
        if (!embutido.open(QIODevice::ReadOnly))
            continue;
        const QByteArray novo = embutido.readAll();
        const QString chave = it.fileName().toUpper();
        QString alvo = destino.filePath(it.fileName());
        if (existentes.contains(chave)) {
            // A store's adjusted template is never overwritten; one the program copied and nobody
            // changed follows the program's newer version.
            alvo = destino.filePath(existentes.value(chave));
            QFile atual(alvo);
            if (!atual.open(QIODevice::ReadOnly))
                continue;
            const QByteArray conteudo = atual.readAll();
            atual.close();
            if (conteudo == novo) {
                instalados.insert(chave, hashDe(novo));
                continue;
            }
            if (!copiaDoPrograma(hashDe(conteudo), instalados.value(chave)))
                continue;
        }
        QSaveFile saida(alvo);
        if (!saida.open(QIODevice::WriteOnly) || saida.write(novo) != novo.size() || !saida.commit()) {
            ok = falha(QStringLiteral("o modelo %1 não pôde ser instalado").arg(alvo));
            continue;
        }
        // The store must be able to adjust its copy.
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        instalados.insert(chave, hashDe(novo));
    }
    if (instalados != antes && !gravaInstalados(destino, instalados))
        ok = falha(QStringLiteral("o registro dos modelos instalados não pôde ser gravado"));
    return ok;
}

QString Impressao::caminhoModelo(const QString& modelo)
{
    if (modelo.contains(QLatin1Char('/')))
        return QFileInfo::exists(modelo) ? modelo : QString();
    if (modelo.trimmed().isEmpty())
        return {};
    QString arquivo = modelo.trimmed();
    if (!arquivo.endsWith(QLatin1String(".json"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".json");
    const auto acha = [&arquivo] {
        const QDir pasta(pastaModelos());
        for (const QString& f : pasta.entryList(QDir::Files))
            if (f.compare(arquivo, Qt::CaseInsensitive) == 0)
                return pasta.filePath(f);
        return QString();
    };
    // Installing reads and compares every shipped template with the store's copy: once per data folder and
    // run of the program, and again when the template asked for is missing (removed from the folder).
    static QString instaladosEm;
    if (instaladosEm != pastaModelos() && instalaModelos())
        instaladosEm = pastaModelos();
    QString caminho = acha();
    if (caminho.isEmpty() && instalaModelos())
        caminho = acha();
    return caminho;
}

bool ImprimeRelatorio(const Relatorio& relatorio, Destino destino, const QString& arquivo)
{
    MotivoArquivo::esquece();
    const QString caminho = Impressao::caminhoModelo(relatorio.modelo);
    if (caminho.isEmpty())
        return falha(QStringLiteral("modelo não encontrado: \"%1\"").arg(relatorio.modelo));
    QString erro;
    auto modelo = Modelo::leArquivo(caminho, &erro);
    if (!modelo)
        return falha(erro);
    if (relatorio.margens) {
        const Margens& m = *relatorio.margens;
        modelo->margens = QMarginsF(m.esquerda, m.topo, m.direita, m.base);
    }
    DadosRelatorio dados;
    if (!dados.le(relatorio.tabela, relatorio.filtro, modelo->ordem, &erro))
        return falha(erro);
    if (!modelo->liga(dados.indices(), relatorio.parametros, &erro))
        return falha(QStringLiteral("%1: %2").arg(caminho, erro));

    const QString nome = QFileInfo(caminho).completeBaseName();
    if (destino == Destino::Planilha) {
        const QString alvo = arquivoSaida(arquivo, nome, QStringLiteral("xlsx"), QStringLiteral("Planilha (*.xlsx)"));
        if (alvo.isEmpty())
            return false;
        if (!Planilha::escreve(*modelo, dados, alvo, &erro))
            return falha(erro);
        Impressao::registraSaida(alvo);
        return true;
    }

    ContextoTexto base;
    lojaEmpresa(&base);
    base.hoje = Relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    Renderizador render(*modelo, dados, base);

    if (destino == Destino::Pdf) {
        const QString alvo = arquivoSaida(arquivo, nome, QStringLiteral("pdf"), QStringLiteral("PDF (*.pdf)"));
        return !alvo.isEmpty() && geraPdf(render, *modelo, alvo, nome);
    }
    QPrinter& printer = Impressao::impressora(TipoImpressora::Pagina);
    if (destino == Destino::Visualizar) {
        if (Impressao::dialogoRespondido()) {
            // Tests: the clerk prints from the preview at once, through the printer dialog.
            if (!Impressao::dialogo(printer, render.paginas()))
                return true;
            return ImprimeModelo(render, *modelo, printer, nome);
        }
        if (Impressao::desviada())
            return geraPdf(render, *modelo, Impressao::arquivoDesviado(nome, QStringLiteral("pdf")), nome);
        VisualizaImpressao previa(render, *modelo, nome, QApplication::activeWindow());
        previa.exec();
        return true;
    }
    // Printed at once, without a dialog ("Não" to the preview): on the queue last chosen, never into a file the
    // clerk chose for another print. When the last print of pages went to a file, the clerk says where this
    // one goes, a queue proposed; Cancel prints nothing.
    if (Impressao::arquivoPdf(printer) && !Impressao::dialogoParaFila(printer, render.paginas()))
        return true;
    if (Impressao::desviada() && !Impressao::arquivoPdf(printer))
        return geraPdf(render, *modelo, Impressao::arquivoDesviado(nome, QStringLiteral("pdf")), nome);
    return ImprimeModelo(render, *modelo, printer, nome);
}

bool ImprimeModelo(Renderizador& render, const Modelo& modelo, QPrinter& printer, const QString& nome)
{
    const int total = render.paginas();
    int de = 1;
    int ate = total;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        de = qBound(1, printer.fromPage(), total);
        ate = qBound(de, printer.toPage() > 0 ? printer.toPage() : total, total);
    }
    // Printed to a PDF file (the printer dialog's own choice), one copy in colour as laid out: written
    // as the report layer writes its PDFs, a long list in parts at the same time.
    if (Impressao::arquivoPdf(printer) && printer.copyCount() == 1 && printer.colorMode() == QPrinter::Color &&
        printer.pageOrder() == QPrinter::FirstPageFirst) {
        const QString arquivo = printer.outputFileName();
        printer.setPrintRange(QPrinter::AllPages);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool gravou = gravaPdfConferido(render, modelo, arquivo, nome, de, ate);
        QApplication::restoreOverrideCursor();
        if (!gravou)
            return falha(QStringLiteral("a impressora não aceitou %1").arg(nome));
        Impressao::registraSaida(arquivo);
        return true;
    }
    // The template's paper and orientation, whatever the printer's own default: a label sheet laid out
    // for Letter comes out on Letter. The printer keeps its own for the next print.
    const QPageLayout antes = printer.pageLayout();
    const bool paginaInteira = printer.fullPage();
    printer.setFullPage(true);
    Renderizador::preparaPagina(&printer, modelo);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = Impressao::imprimePaginas(printer, nome, [&](QPainter& p, QPrinter& dispositivo) {
        render.desenha(p, &dispositivo, de, ate);
        return true;
    });
    QApplication::restoreOverrideCursor();
    printer.setFullPage(paginaInteira);
    printer.setPageLayout(antes);
    return ok;
}

std::optional<Destino> PerguntaVisualizar(bool comCancela)
{
    const QString texto = QStringLiteral("Deseja visualizar a impressão?");
    if (!comCancela)
        return Mensagem::pergunta(texto) ? Destino::Visualizar : Destino::Impressora;
    switch (Mensagem::perguntaComCancela(texto)) {
    case Mensagem::Resposta::Sim:
        return Destino::Visualizar;
    case Mensagem::Resposta::Nao:
        return Destino::Impressora;
    default:
        return std::nullopt;
    }
}

bool SelecionaImpressora(TipoImpressora tipo)
{
    return Impressao::dialogo(Impressao::impressora(tipo));
}

} // namespace tavra
