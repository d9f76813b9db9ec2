#include "dialogoimpressora.h"

#include "common/banco.h"
#include "mundoimpressao.h"

#include "common/mensagem.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace tavra {

namespace {

// What answers the dialog in tests.
std::function<bool(QPrinter&)>& resposta()
{
    static std::function<bool(QPrinter&)> r;
    return r;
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

// After the port's dialog: a queue that makes pages takes the text only when the clerk says so.
bool confirmaFilaPorta(const QPrinter& printer)
{
    if (FilasImpressora::arquivoPdf(printer))
        return true;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        FilasImpressora::defineFilaPorta(printer.printerName());
    const QString fila = FilasImpressora::filaPorta();
    if (fila.isEmpty())
        return true;
    for (const FilaImpressora& f : FilasImpressora::filas()) {
        if (f.nome == fila && !FilasImpressora::driverDeTexto(f.modelo) &&
            !Mensagem::pergunta(DialogoImpressora::PerguntaFilaDePagina.arg(fila)))
            return false;
    }
    FilasImpressora::guardaFilaPorta(fila);
    return true;
}

} // namespace

const QString DialogoImpressora::Nome = QStringLiteral("dialogoImpressora");

const QString DialogoImpressora::PerguntaFilaDePagina =
    QStringLiteral("A impressora \"%1\" imprime páginas (PDF ou laser): o texto pode sair em branco.\n"
                   "Imprimir nela assim mesmo?");

bool DialogoImpressora::dialogo(QPrinter& printer, int paginas, QWidget* pai)
{
    if (!Banco::podeEsperar(QStringLiteral("diálogo da impressora")))
        return false;
    // Copies belong to one print: every print starts at one, whatever the one before asked for.
    printer.setCopyCount(1);
    const bool daPorta = FilasImpressora::daPorta(printer);
    // The queue chosen for pages is kept apart from "print to file": a print without a dialog goes there.
    const auto lembraFila = [daPorta, &printer] {
        if (!daPorta && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            FilasImpressora::defineFilaPagina(printer.printerName());
        return true;
    };
    return MundoImpressao::atual().dialogo(printer, paginas, pai, [daPorta, &printer, lembraFila] {
        return (!daPorta || confirmaFilaPorta(printer)) && lembraFila();
    });
}

bool DialogoImpressora::mostra(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    // Taken before the dialog exists: building it already turns the printer to the queue it proposes.
    const QPrinter::OutputFormat formato = printer.outputFormat();
    const QString fila = printer.printerName();
    const QString arquivo = printer.outputFileName();
    PropoeArquivo proposta(FilasImpressora::arquivoPdf(printer) ? arquivo : QString());
    QPrintDialog dialogo(&printer, pai ? pai : QApplication::activeWindow());
    dialogo.setObjectName(Nome);
    dialogo.setWindowTitle(QStringLiteral("Imprimir"));
    dialogo.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialogo.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange, paginas > 0);
    if (paginas > 0)
        dialogo.setMinMax(1, paginas);
    dialogo.installEventFilter(&proposta);
    if (dialogo.exec() == QDialog::Accepted && aceita())
        return true;
    // Cancel (or a page queue the clerk would not send the port's text to) changes nothing: the printer stays
    // as the last print left it.
    printer.setOutputFormat(formato);
    if (formato == QPrinter::PdfFormat)
        printer.setOutputFileName(arquivo);
    else
        printer.setPrinterName(fila);
    return false;
}

bool DialogoImpressora::dialogoParaFila(QPrinter& printer, int paginas, QWidget* pai)
{
    const QString arquivo = printer.outputFileName();
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!FilasImpressora::filaPagina().isEmpty())
        printer.setPrinterName(FilasImpressora::filaPagina());
    if (dialogo(printer, paginas, pai))
        return true;
    // Cancelled: the next dialog of its own still proposes the file the clerk chose last.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arquivo);
    return false;
}

void DialogoImpressora::escolheFila(QPrinter& printer, const QString& fila)
{
    printer.setPrinterName(fila);
    if (FilasImpressora::daPorta(printer))
        FilasImpressora::defineFilaPorta(fila);
}

void DialogoImpressora::defineDialogo(std::function<bool(QPrinter&)> resposta)
{
    tavra::resposta() = std::move(resposta);
}

const std::function<bool(QPrinter&)>& DialogoImpressora::respostaDefinida()
{
    return resposta();
}

bool SelecionaImpressora(TipoImpressora tipo)
{
    return DialogoImpressora::dialogo(FilasImpressora::impressora(tipo));
}

} // namespace tavra
