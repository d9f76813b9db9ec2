#pragma once

#include <QString>

namespace tavra {

// Why a file the program writes for the store (a PDF, a spreadsheet, a backup) could not be written, in the
// store's words with what to do: the disk has no room left, or the folder takes no writes. The operating
// system's own texts stay in the log.
namespace MotivoArquivo {

enum class Causa { Nenhuma, DiscoCheio, PastaSemGravacao };

// Looks at the folder a file was to be written in (or the nearest one of its parents that exists): whether it
// takes a new file, and whether the disk has room for one (for precisa bytes, when the size is known: a copy
// that failed half-way has given its room back).
Causa examinaPasta(const QString& pasta, qint64 precisa = 0);

// The text of a cause for that folder; oQueFazer ends the advice ("tente novamente.", "faça o backup
// novamente."). Empty for Causa::Nenhuma.
QString texto(Causa causa, const QString& pasta, const QString& oQueFazer = QStringLiteral("tente novamente."));

// The cause of the latest print or export whose file could not be written (GravacaoArquivo notes it), until
// it is told or the next output begins. The message "Operação não realizada." of the window that made it
// says it (Mensagem).
void registra(const QString& arquivo);
QString ultimo();
void esquece();

} // namespace MotivoArquivo

} // namespace tavra
