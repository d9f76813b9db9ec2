#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace tavra {

// The two kinds of printer the program prints on. Page printers take drawn pages (coupons A and C, the
// payment receipt, the day closing in graphic mode, every report); the port takes the plain text of
// dot-matrix printers (coupon B, the day closing in DOS mode). Each kind keeps its own printer, so a
// page never goes to the dot-matrix printer and its text never to a page printer.
enum class TipoImpressora { Pagina, Porta };

// A print queue of the system and the make and model of its driver ("Local Raw Printer", "Generic
// CUPS-PDF Printer", "HP LaserJet ..."), and whether its printer prints in colour: only then may the clerk
// choose between colour and shades of grey.
struct FilaImpressora
{
    QString nome;
    QString modelo;
    bool cores = false;
};

// What the print system said of itself: its queues and its default printer (empty: none).
struct ServidorImpressao
{
    QList<FilaImpressora> filas;
    QString padrao;
    bool responde = true; // false: the print system could not be reached at all (not running, unreachable)
};

// The printers the program prints on and the queues it remembers for them: the printer object of each kind
// as the last printer dialog left it, the queue last chosen for pages, and the queue of the port (kept in the
// data folder for the next start).
class FilasImpressora
{
public:
    // The printer object of each kind, as the last printer dialog left it. At first the page printer is
    // the system's default; the port's is the queue last chosen for it (kept in the data folder), else a
    // raw or text queue if there is one, else the system's default.
    static QPrinter& impressora(TipoImpressora tipo);
    // Tests put a printer of their own in the place of that kind's (one whose driver refuses some papers
    // or margins, as a real driver does); it lasts until esquece.
    static void defineImpressora(TipoImpressora tipo, std::unique_ptr<QPrinter> printer);
    // Whether printer is the port's printer object.
    static bool daPorta(const QPrinter& printer);
    // The system's print queues with their drivers, as the print system last answered (never asked here, on
    // the window's thread). Tests set the list in its place (an empty function gives the system's own again).
    static QList<FilaImpressora> filas();
    static void defineFilas(std::function<QList<FilaImpressora>()> lista);
    // The system's default printer as it last answered (empty: none).
    static QString padrao();
    // The print system's last answer (MundoImpressao::servidorResponde).
    static void defineServidor(const ServidorImpressao& resposta);
    // Whether the print system could be reached when it last answered: a system with no queues listed may be one
    // that does not run.
    static bool servidorResponde();
    // The queue the clerk chose (or the program proposed) for a printer object: the page printer's or the port's.
    // A printer object on any other queue was put there by the print library, which takes the first queue of
    // the list when the system has no default: never where pages go unasked.
    static QString filaEscolhida(const QPrinter& printer);
    // The folder a print to a file was last chosen in this run (empty: none yet).
    static QString pastaArquivo();
    static void definePastaArquivo(const QString& pasta);
    // Whether the queue, as the print system last answered, prints in colour (the printer dialog then offers
    // colour or shades of grey, and the job says which).
    static bool imprimeCores(const QString& fila);
    // Colour or shades of grey, as the clerk last chose for a colour printer (at first, colour).
    static bool emCores();
    static void defineEmCores(bool cores);
    // Whether a driver passes plain text to the printer as it is (a raw queue, a text-only driver):
    // any other driver lays out pages, and the port's text would come out blank or garbled there.
    static bool driverDeTexto(const QString& modelo);
    // The queue the port's text goes to, as proposed or last chosen in its dialog (empty: the system's
    // default); guardaFilaPorta keeps it for the next start.
    static QString filaPorta();
    static void defineFilaPorta(const QString& fila);
    static void guardaFilaPorta(const QString& fila);
    // The queue last chosen for pages (empty: none yet, the system's default).
    static QString filaPagina();
    static void defineFilaPagina(const QString& fila);
    // Whether a print queue takes jobs now: it exists, accepts jobs (cupsaccept) and is not stopped
    // (cupsenable). True when the system cannot tell (no print system tools).
    static bool filaPronta(const QString& fila);
    // True when the printer writes a PDF file ("print to file").
    static bool arquivoPdf(const QPrinter& printer);
    // Every printer object and queue of this run forgotten, as at the start.
    static void esquece();
};

} // namespace tavra
