#pragma once

#include <QString>

namespace tavra {

// Why a file the program writes for the store (a PDF, a spreadsheet, a backup) could not be written, in the
// store's words with what to do: the disk has no room left, or the folder takes no writes. The operating
// system's own texts stay in the log.
namespace MotivoArquivo {

// ArquivoDaLoja: the target is one of the store's own files (ArquivosDaLoja), never written by anything but SQLite.
enum class Causa { Nenhuma, DiscoCheio, PastaSemGravacao, ArquivoSemGravacao, ArquivoDaLoja };

// The cause of a write the system refused, by the error it gave that write (errno); Nenhuma when the store
// has no words for it.
Causa causaDe(int erro);

// Looks at the folder a file was to be written in (or the nearest one of its parents that exists): whether it
// takes a new file, and whether the disk has room for one (for precisa bytes, when the size is known: a copy
// that failed half-way has given its room back).
Causa examinaPasta(const QString& pasta, qint64 precisa = 0);

// The text of a cause for that folder (for ArquivoSemGravacao, that file); oQueFazer ends the advice ("tente
// novamente.", "faça o backup novamente."). Empty for Causa::Nenhuma.
QString texto(Causa causa, const QString& pasta, const QString& oQueFazer = QStringLiteral("tente novamente."));

// A print or an export could not write `arquivo`, the system answering `erro`: its cause is noted for the
// message of that failure (MotivoFalha), in place of whatever was noted before; the cause is returned. A cause
// already known is noted as it is; with Nenhuma nothing is (and what was noted before is gone). A device (or a link
// to one) is named itself, never as a folder: only a full one is told.
Causa anota(int erro, const QString& arquivo);
void anota(Causa causa, const QString& arquivo);

} // namespace MotivoArquivo

} // namespace tavra
