#pragma once

#include "common/motivoarquivo.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace tavra {

// A file a print or an export writes for the store (a PDF, a spreadsheet), put in place only once it is
// whole: a full disk or a device that takes nothing must never pass for a receipt or a list that came
// out, and must never leave half a file where an older one was.
//
// The writer writes to temporario(), a new file beside the target; conclui() reads it back, has it
// checked as what was meant, makes sure it reached the disk and renames it over the target in one step.
// A target that is no regular file (a device such as a printer port) cannot be replaced: the bytes are
// written to it directly, every write, the flush and the close checked. Whatever fails, the target is
// left as it was and the temporary file is removed.
//
// Anexa is the other way of writing: the bytes added at the end of a file that keeps what it had (the
// dot-matrix printer's text sent to a file standing for its port), or written to a device from its start.
// What a full disk cut short is taken back out of the file, so no half coupon stays at its end.
class GravacaoArquivo
{
public:
    enum class Modo { Substitui, Anexa };

    explicit GravacaoArquivo(const QString& alvo, Modo modo = Modo::Substitui);
    ~GravacaoArquivo();
    GravacaoArquivo(const GravacaoArquivo&) = delete;
    GravacaoArquivo& operator=(const GravacaoArquivo&) = delete;

    // Makes the target's folder and the temporary file; false (with the reason in erro) when it cannot.
    bool prepara(QString* erro = nullptr);
    QString temporario() const { return m_temporario; }
    QString alvo() const { return m_alvo; }

    // What was written, checked by confere (the whole content; true when it is what was meant), then put
    // in place. false, the target untouched, when anything fails.
    [[nodiscard]] bool conclui(const std::function<bool(const QByteArray&)>& confere, QString* erro = nullptr);

    // In the Anexa mode: the bytes added to the target, every write, the flush and the close checked and
    // the file on the disk; false (with the reason in erro) and a file as it was when anything fails.
    bool anexa(const QByteArray& bytes, QString* erro = nullptr);

    // Why the last step failed, from the system's answer to that very write (a full disk, a folder or a file
    // that takes no writing); Nenhuma when the store has no words for it. The same cause is noted for the
    // failure's message (MotivoFalha).
    MotivoArquivo::Causa causa() const { return m_causa; }

    // A whole PDF: its header, its end mark and at least paginas pages (0: at least one).
    static bool pdfInteiro(const QByteArray& conteudo, int paginas = 0);
    // The number of pages of a PDF as a reader finds them (its page tree); 0 when it cannot be read.
    static int paginasPdf(const QByteArray& conteudo);
    // A whole spreadsheet (.xlsx): a zip archive with its closing directory.
    static bool xlsxInteiro(const QByteArray& conteudo);

private:
    // Notes the cause of a failed step from the system's error (0: none) and says what failed; false.
    // substituindo: the step was putting the new file in place of an existing one.
    bool falha(int erroSistema, QString* erro, const QString& texto, bool substituindo = false);

    QString m_alvo;
    Modo m_modo = Modo::Substitui;
    QString m_temporario;
    bool m_dispositivo = false;
    MotivoArquivo::Causa m_causa = MotivoArquivo::Causa::Nenhuma;
};

} // namespace tavra
