#include "dialogoimpressora.h"

#include "common/banco.h"
#include "mundoimpressao.h"

#include "common/mensagem.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace tavra {

namespace {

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

// The file a document is proposed in: its own name, in the folder of the file printed last.
QString arquivoDoDocumento(const QString& ultimo, const QString& documento)
{
    QString nome = documento.trimmed();
    nome.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    return QFileInfo(ultimo).absoluteDir().filePath(nome + QStringLiteral(".pdf"));
}

} // namespace

const QString DialogoImpressora::Nome = QStringLiteral("dialogoImpressora");

const QString DialogoImpressora::PerguntaFilaDePagina =
    QStringLiteral("A impressora \"%1\" imprime páginas (PDF ou laser): o texto pode sair em branco.\n"
                   "Imprimir nela assim mesmo?");

bool DialogoImpressora::dialogo(QPrinter& printer, int paginas, QWidget* pai, const QString& documento)
{
    if (!Banco::podeEsperar(QStringLiteral("diálogo da impressora")))
        return false;
    // Copies belong to one print: every print starts at one, whatever the one before asked for.
    printer.setCopyCount(1);
    // A file belongs to the document printed into it: the folder the clerk chose last is kept, the name is this
    // document's, so Enter never writes a receipt over the phone list.
    const QString arquivoAntes = printer.outputFileName();
    const bool emArquivo = FilasImpressora::arquivoPdf(printer);
    if (emArquivo && !documento.isEmpty())
        printer.setOutputFileName(arquivoDoDocumento(arquivoAntes, documento));
    const bool daPorta = FilasImpressora::daPorta(printer);
    // The queue chosen for pages is kept apart from "print to file": a print without a dialog goes there.
    const auto lembraFila = [daPorta, &printer] {
        if (!daPorta && printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
            FilasImpressora::defineFilaPagina(printer.printerName());
        return true;
    };
    if (MundoImpressao::atual().dialogo(printer, paginas, pai, [daPorta, &printer, lembraFila] {
            return (!daPorta || confirmaFilaPorta(printer)) && lembraFila();
        }))
        return true;
    if (emArquivo && FilasImpressora::arquivoPdf(printer))
        printer.setOutputFileName(arquivoAntes);
    return false;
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

bool SelecionaImpressora(TipoImpressora tipo, const QString& documento)
{
    return DialogoImpressora::dialogo(FilasImpressora::impressora(tipo), 0, nullptr, documento);
}

} // namespace tavra
