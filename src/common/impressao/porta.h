#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavra {

// The port: the plain text of dot-matrix printers, sent to the printer as a raw job, or written to a device
// or file standing for the printer's port.
class Porta
{
public:
    // A device or file the port output is written to instead of a raw job to the printer
    // (as "/dev/usb/lp0"); empty: the raw job. Starts as $TAVRA_PORTA.
    static QString porta();
    static void definePorta(const QString& caminho);
    // Back to $TAVRA_PORTA.
    static void esquece();
};

// The two characters that select condensed print on dot-matrix printers (ESC SI).
QByteArray PrefixoCondensado();

// Plain text lines to the printer as a raw job, each line prefixed by PrefixoCondensado, accents
// removed, Windows-1252, CR LF. false when the printer cannot take it. titulo names the job in the print
// system's queue (and a file printed in its place).
bool ImprimePorta(const QStringList& linhas, const QString& titulo = QStringLiteral("Cupom"));

} // namespace tavra
