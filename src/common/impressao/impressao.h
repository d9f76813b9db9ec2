#pragma once

#include "common/tabelatrabalho.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;
class QWidget;

namespace tavra {

// Where one run of a report goes.
enum class Destino {
    Visualizar, // preview window, from which the user may print
    Impressora, // the current printer, directly
    Pdf,        // a PDF file
    Planilha,   // a spreadsheet file (.xlsx)
};

// One condition of a report's selection: a field equal to a value, or between two values (dates).
struct Condicao
{
    enum class Tipo { Igual, Entre, MaiorOuIgual, MenorOuIgual };
    QString campo;
    Tipo tipo = Tipo::Igual;
    QVariant valor;
    QVariant ate;
};

// The selection of a report run, as a structure (never formula text). All conditions must hold.
struct Filtro
{
    QList<Condicao> condicoes;

    Filtro& igual(const QString& campo, const QVariant& valor)
    {
        condicoes.append({campo, Condicao::Tipo::Igual, valor, {}});
        return *this;
    }
    Filtro& entre(const QString& campo, const QVariant& de, const QVariant& ate)
    {
        condicoes.append({campo, Condicao::Tipo::Entre, de, ate});
        return *this;
    }
    Filtro& aPartirDe(const QString& campo, const QVariant& de)
    {
        condicoes.append({campo, Condicao::Tipo::MaiorOuIgual, de, {}});
        return *this;
    }
    Filtro& ate(const QString& campo, const QVariant& ate)
    {
        condicoes.append({campo, Condicao::Tipo::MenorOuIgual, ate, {}});
        return *this;
    }
    bool vazio() const { return condicoes.isEmpty(); }
};

// Page margins of a run, in millimetres (label sheets).
struct Margens
{
    double esquerda = 0;
    double direita = 0;
    double topo = 0;
    double base = 0;
};

// One run of a report template on a table of the database.
struct Relatorio
{
    QString modelo; // template name: "R1", "CARNE", ... (file modelo + ".json" in the data folder's
                    // templates, matched without regard to case); with a '/' it is a template's file path
    QString tabela; // the table the template reads (a work table or a live table)
    Filtro filtro;  // selection; empty = every row
    std::optional<Margens> margens;
    QVariantMap parametros; // extra values the template shows as {nome}
};

// Runs a template to a destination. arquivo is the output file for Pdf and Planilha (left empty, the
// user is asked where to save it). Each run uses only its own filter. Returns false (and shows no
// message itself) when the template or the table is missing, a name in the template or the filter is
// not a column of the table, or the output cannot be written; the screen says "Operação não
// realizada." or what its rule says. The shipped templates are installed into the data folder first.
bool ImprimeRelatorio(const Relatorio& relatorio, Destino destino, const QString& arquivo = QString());

// "Deseja visualizar a impressão?": Yes gives Visualizar, No gives Impressora, Cancel (when offered)
// gives no value.
std::optional<Destino> PerguntaVisualizar(bool comCancela = false);

// The two kinds of printer the program prints on. Page printers take drawn pages (coupons A and C, the
// payment receipt, the day closing in graphic mode, every report); the port takes the plain text of
// dot-matrix printers (coupon B, the day closing in DOS mode). Each kind keeps its own printer, so a
// page never goes to the dot-matrix printer and its text never to a page printer.
enum class TipoImpressora { Pagina, Porta };

// A print queue of the system and the make and model of its driver ("Local Raw Printer", "Generic
// CUPS-PDF Printer", "HP LaserJet ...").
struct FilaImpressora
{
    QString nome;
    QString modelo;
};

// The printer dialog, shown on the very printer object the next print of that kind is made on. It
// proposes what was last chosen for that kind (a PDF file after a PDF file) and keeps what the clerk
// sets: the printer, "print to file", copies, the page range. false when the clerk cancelled: the
// caller then prints nothing and does nothing else.
bool SelecionaImpressora(TipoImpressora tipo = TipoImpressora::Pagina);

// The two characters that select condensed print on dot-matrix printers (ESC SI).
QByteArray PrefixoCondensado();

// Plain text lines to the printer as a raw job, each line prefixed by PrefixoCondensado, accents
// removed, Windows-1252, CR LF. false when the printer cannot take it.
bool ImprimePorta(const QStringList& linhas);

// One line of a composed document: text items at column positions (in characters).
struct LinhaComposta
{
    QList<QPair<int, QString>> itens; // column, text
};
// Prints lines in Arial (or a metric-compatible face) bold at the given size on the page printer as the
// last printer dialog left it (false, after a warning in the log, when the job was not accepted).
// Column 1 is the left edge of the printable area; a column is the font's average character width.
// A piece whose column the line has already passed goes to that column of a new line; a piece with
// column 0 (or less) follows the previous piece directly. An empty line advances one line.
bool ImprimeComposto(const QList<LinhaComposta>& linhas, int tamanhoFonte);

// The same column layout as plain text, for the printer port: pieces padded with blanks to their
// column, a passed column starting a new line. primeiraColuna is the column of the text's first
// character: 3 for port lines, whose two prefix characters count as columns 1 and 2.
QStringList LinhasEmColunas(const LinhaComposta& linha, int primeiraColuna = 1);

// Where printed output goes, for tests: with a folder set, preview and printer runs write PDF files
// there (and port jobs their raw bytes) instead of opening windows or printers, and so does printing
// from a preview window already open; every output's path is recorded in order.
class Impressao
{
public:
    static void desviaParaPasta(const QString& pasta);
    static void restaura();
    static bool desviada();
    static QStringList saidas();
    static void limpaSaidas();

    // Copies every template shipped with the program that the data folder's templates/ lacks (a
    // template a store adjusted is kept). ImprimeRelatorio calls it itself; false when a copy fails.
    static bool instalaModelos();
    // The data folder's templates/ folder.
    static QString pastaModelos();
    // The file a template name runs (installing the shipped templates first); empty when none.
    static QString caminhoModelo(const QString& modelo);

    // The printer object of each kind, as the last printer dialog left it. At first the page printer is
    // the system's default; the port's is the queue last chosen for it (kept in the data folder), else a
    // raw or text queue if there is one, else the system's default.
    static QPrinter& impressora(TipoImpressora tipo);
    // The system's print queues with their drivers. Tests set the list in its place (an empty function
    // gives the system's own again).
    static QList<FilaImpressora> filas();
    static void defineFilas(std::function<QList<FilaImpressora>()> lista);
    // Whether a driver passes plain text to the printer as it is (a raw queue, a text-only driver):
    // any other driver lays out pages, and the port's text would come out blank or garbled there.
    static bool driverDeTexto(const QString& modelo);
    // The queue the port's text goes to, as proposed or last chosen in its dialog (empty: the system's
    // default).
    static QString filaPorta();
    // What the printer dialog does when the clerk picks a queue. Tests pick the queues of their list this
    // way: a queue the system does not have is kept by its name alone.
    static void escolheFila(QPrinter& printer, const QString& fila);
    // Asked when the port's text is sent to a queue whose driver makes pages; %1 is the queue.
    static const QString PerguntaFilaDePagina;
    // The printer dialog on printer; paginas > 0 offers that page range (0: a document without pages
    // to choose, as a coupon). false on Cancel. On the port's printer, a queue whose driver makes pages
    // is used only after the clerk says so (No is as Cancel), and the queue chosen is kept for the next
    // start.
    static bool dialogo(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr);
    // The printer dialog for a print the clerk asked without one, on a page printer the last dialog left on
    // "print to file": it proposes the queue last chosen (else the system's default), never that file, which
    // belongs to another print. false on Cancel, the printer then left as it was.
    static bool dialogoParaFila(QPrinter& printer, int paginas = 0, QWidget* pai = nullptr);
    // Tests answer the printer dialog in its place: the function gets the printer object the dialog
    // would show and sets it up as the clerk would (a PDF file, copies, a page range); false stands for
    // Cancel. While it is set, a preview is not shown: its print is made at once, through the dialog.
    // An empty function restores the dialog.
    static void defineDialogo(std::function<bool(QPrinter&)> resposta);
    static bool dialogoRespondido();

    // Prints on a page printer: desenha draws with a painter begun on the device (the printer, or the
    // PDF file of the diverted folder while printing is diverted and no file was chosen in the dialog).
    // The job must be accepted: the queue exists, takes jobs and is not stopped, is no raw queue of a
    // dot-matrix printer, and the painter ends well; false otherwise. The page range goes back to
    // "all pages" afterwards.
    static bool imprimePaginas(QPrinter& printer, const QString& nome,
                               const std::function<bool(QPainter&, QPrinter&)>& desenha);
    // Whether a print queue takes jobs now: it exists, accepts jobs (cupsaccept) and is not stopped
    // (cupsenable). True when the system cannot tell (no print system tools).
    static bool filaPronta(const QString& fila);
    // True when the printer writes a PDF file ("print to file").
    static bool arquivoPdf(const QPrinter& printer);
    // A device or file the port output is written to instead of a raw job to the printer
    // (as "/dev/usb/lp0"); empty: the raw job. Starts as $TAVRA_PORTA.
    static QString porta();
    static void definePorta(const QString& caminho);

    // For the report layer: a new file in the folder the output goes to while it is diverted, and
    // the record of an output written.
    static QString arquivoDesviado(const QString& nome, const QString& extensao);
    static void registraSaida(const QString& caminho);
};

} // namespace tavra
