#include "dialogoimpressora.h"

#include "common/banco.h"
#include "mundoimpressao.h"

#include "common/mensagem.h"

#include "common/dialogoarquivo.h"
#include "common/textospadrao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tavra {

namespace {

QString nomeDaFila(QListWidgetItem* item)
{
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Where a print to a file is proposed: the folder chosen last in this run, else the user's documents (or home)
// folder, never the data folder.
QString pastaProposta()
{
    QStringList pastas{FilasImpressora::pastaArquivo(),
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath()};
    for (const QString& p : pastas) {
        if (p.isEmpty() || !QFileInfo(p).isDir())
            continue;
        const QString pasta = QDir::cleanPath(QFileInfo(p).absoluteFilePath());
        const QString dados = QDir::cleanPath(QFileInfo(Banco::pasta()).absoluteFilePath());
        if (pasta != dados && !pasta.startsWith(dados + QLatin1Char('/')))
            return pasta;
    }
    return QDir::homePath();
}

// The printer dialog on the screen: the queues the print system gave, print to a file, copies, pages. Nothing
// in it reads a folder: the file is chosen in the program's own file choice.
class JanelaImpressora : public QDialog
{
public:
    JanelaImpressora(QPrinter& printer, int paginas, QWidget* pai) : QDialog(pai), m_printer(printer)
    {
        setObjectName(DialogoImpressora::Nome);
        setWindowTitle(QStringLiteral("Imprimir"));
        auto* layout = new QVBoxLayout(this);
        poeFilas(layout);
        poeArquivo(layout);
        poeCopiasEPaginas(layout, paginas);
        poeBotoes(layout);

        preencheFilas();
        if (FilasImpressora::arquivoPdf(printer))
            m_caminho->setText(QDir::toNativeSeparators(printer.outputFileName()));
        m_arquivo->setChecked(FilasImpressora::arquivoPdf(printer) || m_filas->count() == 0);
        connect(m_arquivo, &QCheckBox::toggled, this, [this](bool sim) {
            // Switched to a file: the document's own name, in the folder chosen last.
            if (sim && m_caminho->text().isEmpty())
                m_caminho->setText(QDir::toNativeSeparators(
                    QDir(pastaProposta()).filePath(DialogoImpressora::arquivoDoDocumento(m_printer.docName()))));
            mostraModo();
        });
        connect(m_escolhe, &QPushButton::clicked, this, [this] { escolheArquivo(); });
        connect(m_filas, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
        connect(m_filas, &QListWidget::itemSelectionChanged, this, [this] {
            mantemFilaEscolhida();
            mostraModo();
        });
        mostraModo();
        (m_arquivo->isChecked() ? static_cast<QWidget*>(m_arquivo) : m_filas)->setFocus();
    }

    void accept() override
    {
        if (m_arquivo->isChecked()) {
            const QString caminho = QDir::fromNativeSeparators(m_caminho->text());
            if (caminho.isEmpty()) {
                Mensagem::aviso(QStringLiteral("Escolha o arquivo em que imprimir."));
                m_escolhe->setFocus();
                return;
            }
            if (arquivoDoBanco(caminho)) {
                Mensagem::aviso(DialogoImpressora::ArquivoDoBanco);
                m_escolhe->setFocus();
                return;
            }
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(caminho);
            // A file keeps the colours as laid out.
            m_printer.setColorMode(QPrinter::Color);
            FilasImpressora::definePastaArquivo(QFileInfo(caminho).absolutePath());
        } else {
            // The queue picked, not the list's current line: a list given the keyboard makes its first line
            // current without choosing it.
            const QString fila = nomeDaFila(m_filas->selectedItems().value(0));
            if (fila.isEmpty()) {
                Mensagem::aviso(DialogoImpressora::SemPadrao);
                m_filas->setFocus();
                return;
            }
            m_printer.setOutputFileName(QString());
            m_printer.setOutputFormat(QPrinter::NativeFormat);
            DialogoImpressora::escolheFila(m_printer, fila);
            if (FilasImpressora::imprimeCores(fila)) {
                const auto cor = QPrinter::ColorMode(m_cor->currentData().toInt());
                m_printer.setColorMode(cor);
                FilasImpressora::defineEmCores(cor == QPrinter::Color);
            }
        }
        m_printer.setCopyCount(m_copias->value());
        if (m_intervalo && m_intervalo->isChecked()) {
            m_printer.setPrintRange(QPrinter::PageRange);
            m_printer.setFromTo(qMin(m_de->value(), m_ate->value()), qMax(m_de->value(), m_ate->value()));
        } else {
            m_printer.setPrintRange(QPrinter::AllPages);
        }
        QDialog::accept();
    }

private:
    // The print system's queues, and the line that says when none is the default.
    void poeFilas(QVBoxLayout* layout)
    {
        auto* rotulo = new QLabel(QStringLiteral("&Impressora:"), this);
        m_filas = new QListWidget(this);
        m_filas->setObjectName(DialogoImpressora::NomeFilas);
        rotulo->setBuddy(m_filas);
        layout->addWidget(rotulo);
        layout->addWidget(m_filas);
        m_semPadrao = new QLabel(this);
        m_semPadrao->setObjectName(QStringLiteral("semPadrao"));
        m_semPadrao->setWordWrap(true);
        m_semPadrao->setStyleSheet(QStringLiteral("QLabel { color: rgb(160,0,0); }"));
        layout->addWidget(m_semPadrao);
    }

    // Print to a file, with the file chosen.
    void poeArquivo(QVBoxLayout* layout)
    {
        m_arquivo = new QCheckBox(QStringLiteral("Imprimir para &arquivo (PDF)"), this);
        m_arquivo->setObjectName(DialogoImpressora::NomeArquivo);
        layout->addWidget(m_arquivo);
        auto* linhaArquivo = new QHBoxLayout;
        m_caminho = new QLineEdit(this);
        m_caminho->setObjectName(DialogoImpressora::NomeCaminho);
        m_caminho->setReadOnly(true);
        m_caminho->setMinimumWidth(320);
        m_escolhe = new QPushButton(QStringLiteral("&Escolher arquivo..."), this);
        m_escolhe->setObjectName(DialogoImpressora::NomeEscolhe);
        m_escolhe->setAutoDefault(false);
        linhaArquivo->addWidget(m_caminho, 1);
        linhaArquivo->addWidget(m_escolhe);
        layout->addLayout(linhaArquivo);
    }

    // Copies and colour; the range of pages when the document has pages.
    void poeCopiasEPaginas(QVBoxLayout* layout, int paginas)
    {
        auto* grade = new QGridLayout;
        auto* rotuloCopias = new QLabel(QStringLiteral("&Cópias:"), this);
        m_copias = new QSpinBox(this);
        m_copias->setObjectName(DialogoImpressora::NomeCopias);
        m_copias->setRange(1, 999);
        m_copias->setValue(qMax(1, m_printer.copyCount()));
        rotuloCopias->setBuddy(m_copias);
        grade->addWidget(rotuloCopias, 0, 0);
        grade->addWidget(m_copias, 0, 1);
        m_rotuloCor = new QLabel(QStringLiteral("C&or:"), this);
        m_cor = new QComboBox(this);
        m_cor->setObjectName(DialogoImpressora::NomeCor);
        m_cor->addItem(QStringLiteral("Colorida"), int(QPrinter::Color));
        m_cor->addItem(QStringLiteral("Tons de cinza"), int(QPrinter::GrayScale));
        m_cor->setCurrentIndex(FilasImpressora::emCores() ? 0 : 1);
        m_rotuloCor->setBuddy(m_cor);
        grade->addWidget(m_rotuloCor, 0, 2);
        grade->addWidget(m_cor, 0, 3, 1, 2);
        if (paginas > 0) {
            m_intervalo = new QCheckBox(QStringLiteral("&Páginas de"), this);
            m_intervalo->setObjectName(DialogoImpressora::NomeIntervalo);
            m_de = new QSpinBox(this);
            m_de->setObjectName(DialogoImpressora::NomeDe);
            m_ate = new QSpinBox(this);
            m_ate->setObjectName(DialogoImpressora::NomeAte);
            for (QSpinBox* s : {m_de, m_ate})
                s->setRange(1, paginas);
            m_de->setValue(1);
            m_ate->setValue(paginas);
            grade->addWidget(m_intervalo, 1, 0);
            grade->addWidget(m_de, 1, 1);
            grade->addWidget(new QLabel(QStringLiteral("a"), this), 1, 2);
            grade->addWidget(m_ate, 1, 3);
            grade->addWidget(new QLabel(QStringLiteral("(de %1)").arg(paginas), this), 1, 4);
            const auto ativa = [this] {
                m_de->setEnabled(m_intervalo->isChecked());
                m_ate->setEnabled(m_intervalo->isChecked());
            };
            connect(m_intervalo, &QCheckBox::toggled, this, ativa);
            ativa();
        }
        grade->setColumnStretch(5, 1);
        layout->addLayout(grade);
    }

    void poeBotoes(QVBoxLayout* layout)
    {
        auto* botoes = new QDialogButtonBox(this);
        auto* imprime = botoes->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole);
        imprime->setObjectName(QStringLiteral("imprime"));
        imprime->setDefault(true);
        botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
            ->setObjectName(QStringLiteral("cancela"));
        connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(botoes);
    }

    // The queues as the print system gave them, the one proposed current: the queue chosen last for this
    // printer, else the system's default; with neither, none, and the clerk is told.
    void preencheFilas()
    {
        const QString escolhida = FilasImpressora::filaEscolhida(m_printer);
        const QString padrao = FilasImpressora::padrao();
        QListWidgetItem* proposta = nullptr;
        QListWidgetItem* doPadrao = nullptr;
        for (const FilaImpressora& f : FilasImpressora::filas()) {
            auto* item =
                new QListWidgetItem(f.nome == padrao ? QStringLiteral("%1 (padrão)").arg(f.nome) : f.nome, m_filas);
            item->setData(Qt::UserRole, f.nome);
            item->setToolTip(f.modelo);
            if (f.nome == escolhida)
                proposta = item;
            if (f.nome == padrao)
                doPadrao = item;
        }
        // The port's text goes to a dot-matrix printer: with the queue chosen for it gone, a queue that passes text
        // as it is (the default, or else the first) is proposed before one that makes pages.
        if (!proposta && FilasImpressora::daPorta(m_printer)) {
            for (int i = 0; i < m_filas->count(); ++i) {
                QListWidgetItem* item = m_filas->item(i);
                if (FilasImpressora::driverDeTexto(item->toolTip()) && (!proposta || item == doPadrao))
                    proposta = item;
            }
        }
        if (!proposta)
            proposta = doPadrao;
        if (proposta)
            m_filas->setCurrentItem(proposta);
        if (m_filas->count() == 0)
            m_semPadrao->setText(FilasImpressora::servidorResponde()
                                     ? QStringLiteral("Não há impressora instalada no sistema: imprima para arquivo "
                                                      "(PDF).")
                                     : QStringLiteral("O sistema de impressão deste computador não responde "
                                                      "(verifique se o CUPS está ativo): imprima para arquivo (PDF)."));
        else if (!proposta)
            m_semPadrao->setText(DialogoImpressora::SemPadrao);
    }

    // A queue once chosen stays chosen until another is: a line of the list is unmarked only by Ctrl with a click
    // or Space, which would leave the dialog with no printer and Enter refused. Letters typed look a queue up by
    // its first letters and leave the one chosen when none begins so.
    void mantemFilaEscolhida()
    {
        QListWidgetItem* atual = m_filas->currentItem();
        if (atual && m_filas->selectedItems().isEmpty())
            atual->setSelected(true);
    }

    void mostraModo()
    {
        const bool arquivo = m_arquivo->isChecked();
        // The lack of a default printer matters only to a print on a queue.
        m_semPadrao->setVisible(!m_semPadrao->text().isEmpty() && (!arquivo || m_filas->count() == 0));
        m_filas->setEnabled(!arquivo);
        // Colour is chosen only where the printer prints it.
        const bool cores = !arquivo && FilasImpressora::imprimeCores(nomeDaFila(m_filas->selectedItems().value(0)));
        m_rotuloCor->setVisible(cores);
        m_cor->setVisible(cores);
        m_caminho->setEnabled(arquivo);
        m_escolhe->setEnabled(arquivo);
    }

    void escolheArquivo()
    {
        QString inicio = QDir::fromNativeSeparators(m_caminho->text());
        if (inicio.isEmpty())
            inicio = QDir(pastaProposta()).filePath(DialogoImpressora::arquivoDoDocumento(m_printer.docName()));
        const QString escolhido = DialogoArquivo::salvaComo(this, QStringLiteral("Imprimir para arquivo"), inicio,
                                                            QStringLiteral("PDF (*.pdf)"));
        if (escolhido.isEmpty())
            return;
        if (arquivoDoBanco(escolhido)) {
            Mensagem::aviso(DialogoImpressora::ArquivoDoBanco);
            return;
        }
        m_caminho->setText(QDir::toNativeSeparators(escolhido));
        m_arquivo->setChecked(true);
        focusNextChild();
    }

    // One of the store's files, by its name or through a link to it.
    static bool arquivoDoBanco(const QString& caminho)
    {
        const QString real = QFileInfo(caminho).canonicalFilePath();
        return DialogoArquivo::arquivoDoBanco(caminho) || (!real.isEmpty() && DialogoArquivo::arquivoDoBanco(real));
    }

    QPrinter& m_printer;
    QListWidget* m_filas = nullptr;
    QLabel* m_semPadrao = nullptr;
    QCheckBox* m_arquivo = nullptr;
    QLineEdit* m_caminho = nullptr;
    QPushButton* m_escolhe = nullptr;
    QSpinBox* m_copias = nullptr;
    QLabel* m_rotuloCor = nullptr;
    QComboBox* m_cor = nullptr;
    QCheckBox* m_intervalo = nullptr;
    QSpinBox* m_de = nullptr;
    QSpinBox* m_ate = nullptr;
};

// After the port's dialog: a queue that makes pages takes the text only when the clerk says so.
bool confirmaFilaPorta(const QPrinter& printer)
{
    if (FilasImpressora::arquivoPdf(printer))
        return true;
    const QString fila = FilasImpressora::filaPorta();
    if (fila.isEmpty())
        return true;
    for (const FilaImpressora& f : FilasImpressora::filas()) {
        if (f.nome == fila && !FilasImpressora::driverDeTexto(f.modelo) &&
            !Mensagem::pergunta(DialogoImpressora::PerguntaFilaDePagina.arg(fila)))
            return false;
    }
    // Kept for the next start unless the printer object is on another queue: a queue gone from the system meanwhile
    // is named when the text is printed, and no other queue is taken for the clerk's choice. (A print library that
    // knows no queue at all keeps the name alone.)
    if (printer.printerName() == fila || printer.printerName().isEmpty())
        FilasImpressora::guardaFilaPorta(fila);
    return true;
}

} // namespace

const QString DialogoImpressora::Nome = QStringLiteral("dialogoImpressora");
const QString DialogoImpressora::NomeFilas = QStringLiteral("filas");
const QString DialogoImpressora::NomeArquivo = QStringLiteral("paraArquivo");
const QString DialogoImpressora::NomeCaminho = QStringLiteral("arquivo");
const QString DialogoImpressora::NomeEscolhe = QStringLiteral("escolheArquivo");
const QString DialogoImpressora::NomeCopias = QStringLiteral("copias");
const QString DialogoImpressora::NomeCor = QStringLiteral("cor");
const QString DialogoImpressora::NomeDe = QStringLiteral("de");
const QString DialogoImpressora::NomeAte = QStringLiteral("ate");
const QString DialogoImpressora::NomeIntervalo = QStringLiteral("intervalo");
const QString DialogoImpressora::SemPadrao =
    QStringLiteral("Não há impressora padrão no sistema: escolha uma impressora.");
const QString DialogoImpressora::ArquivoDoBanco =
    QStringLiteral("Os arquivos do banco de dados da loja não podem ser escolhidos aqui.");

QString DialogoImpressora::arquivoDoDocumento(const QString& documento)
{
    QString nome = documento.trimmed();
    nome.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('.')))
        nome.prepend(QStringLiteral("impressao"));
    return nome + QStringLiteral(".pdf");
}

const QString DialogoImpressora::PerguntaFilaDePagina =
    QStringLiteral("A impressora \"%1\" imprime páginas (PDF ou laser): o texto pode sair em branco.\n"
                   "Imprimir nela assim mesmo?");

namespace {

// The print system asked before the dialog or the printer object touches it on the window's thread; past the
// program's limit the clerk is told which printer did not answer.
bool servidorResponde(const QString& fila)
{
    if (MundoImpressao::servidorResponde(fila))
        return true;
    Mensagem::aviso(Textos::VerifiqueImpressora);
    return false;
}

bool naImpressora(QPrinter& printer, int paginas, QWidget* pai, const QString& documento)
{
    // Copies belong to one print: every print starts at one, whatever the one before asked for.
    printer.setCopyCount(1);
    // A file belongs to the document printed into it: the folder the clerk chose last is kept, the name is this
    // document's, so Enter never writes a receipt over the phone list; switched to a file, the dialog proposes
    // the same name.
    printer.setDocName(documento);
    const QString arquivoAntes = printer.outputFileName();
    const bool emArquivo = FilasImpressora::arquivoPdf(printer);
    if (emArquivo && !documento.isEmpty())
        printer.setOutputFileName(
            QFileInfo(arquivoAntes).absoluteDir().filePath(DialogoImpressora::arquivoDoDocumento(documento)));
    const bool daPorta = FilasImpressora::daPorta(printer);
    if (MundoImpressao::atual().dialogo(printer, paginas, pai,
                                        [daPorta, &printer] { return !daPorta || confirmaFilaPorta(printer); }))
        return true;
    if (emArquivo && FilasImpressora::arquivoPdf(printer))
        printer.setOutputFileName(arquivoAntes);
    return false;
}

} // namespace

bool DialogoImpressora::dialogo(QPrinter& printer, int paginas, QWidget* pai, const QString& documento)
{
    if (!Banco::podeEsperar(QStringLiteral("diálogo da impressora")))
        return false;
    if (!servidorResponde(FilasImpressora::filaEscolhida(printer)))
        return false;
    return naImpressora(printer, paginas, pai, documento);
}

bool DialogoImpressora::dialogo(TipoImpressora tipo, int paginas, QWidget* pai, const QString& documento)
{
    if (!Banco::podeEsperar(QStringLiteral("diálogo da impressora")))
        return false;
    if (!servidorResponde(tipo == TipoImpressora::Porta ? FilasImpressora::filaPorta() : FilasImpressora::filaPagina()))
        return false;
    return naImpressora(FilasImpressora::impressora(tipo), paginas, pai, documento);
}

bool DialogoImpressora::mostra(QPrinter& printer, int paginas, QWidget* pai, const std::function<bool()>& aceita)
{
    const QPrinter::OutputFormat formato = printer.outputFormat();
    const QString fila = printer.printerName();
    const QString escolhida = FilasImpressora::filaEscolhida(printer);
    const QString arquivo = printer.outputFileName();
    JanelaImpressora janela(printer, paginas, pai ? pai : QApplication::activeWindow());
    if (janela.exec() == QDialog::Accepted) {
        if (aceita())
            return true;
        // A page queue the clerk would not send the port's text to: the printer stays as the last print left it.
        printer.setCopyCount(1);
        printer.setPrintRange(QPrinter::AllPages);
        if (printer.outputFormat() != formato)
            printer.setOutputFormat(formato);
        if (formato == QPrinter::PdfFormat)
            printer.setOutputFileName(arquivo);
        else if (printer.printerName() != fila)
            printer.setPrinterName(fila);
        DialogoImpressora::escolheFila(printer, escolhida, false);
    }
    // Cancel changes nothing: the dialog sets the printer only once accepted.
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

void DialogoImpressora::escolheFila(QPrinter& printer, const QString& fila, bool naImpressora)
{
    // The name the clerk picked is the choice, whether or not the printer object could be put on it: a queue gone
    // from the system since the list was made leaves the object on another, where nothing may go.
    if (naImpressora)
        printer.setPrinterName(fila);
    if (FilasImpressora::daPorta(printer))
        FilasImpressora::defineFilaPorta(fila);
    else
        FilasImpressora::defineFilaPagina(fila);
}

bool SelecionaImpressora(TipoImpressora tipo, const QString& documento)
{
    return DialogoImpressora::dialogo(tipo, 0, nullptr, documento);
}

} // namespace tavra
