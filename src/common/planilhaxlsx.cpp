/*
 * Writes an .xlsx with libxlsxwriter into GravacaoArquivo's temporary file, which conclui then
 * puts in place of the file asked for. Any failure returns false, with its reason in erro when one
 * is given.
 */
#include "planilhaxlsx.h"

#include "gravacaoarquivo.h"
#include "motivoarquivo.h"

#include <cerrno>

#include <QFile>
#include <xlsxwriter.h>

namespace tavra {

bool gravaPlanilha(const QString& arquivo, const std::function<void(lxw_workbook*)>& preenche, QString* erro)
{
    const auto falha = [erro](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    GravacaoArquivo gravacao(arquivo);
    QString motivo;
    if (!gravacao.prepara(&motivo))
        return falha(motivo);
    lxw_workbook* wb = workbook_new(QFile::encodeName(gravacao.temporario()).constData());
    if (!wb)
        return falha(QStringLiteral("não foi possível criar %1").arg(arquivo));
    preenche(wb);
    const lxw_error r = workbook_close(wb);
    if (r != LXW_NO_ERROR) {
        // The errno left by the failed close gives the cause noted for the failure's message.
        MotivoArquivo::anota(errno, arquivo);
        return falha(QStringLiteral("a planilha %1 não pôde ser gravada: %2")
                         .arg(arquivo, QString::fromLatin1(lxw_strerror(r))));
    }
    if (!gravacao.conclui(GravacaoArquivo::xlsxInteiro, &motivo))
        return falha(QStringLiteral("a planilha %1 não pôde ser gravada: %2").arg(arquivo, motivo));
    return true;
}

} // namespace tavra
