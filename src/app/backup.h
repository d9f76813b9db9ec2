#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace tavra::shell {

// The day's backup of the store: a consistent copy of the database (taken while the program runs) and
// the report templates, in the folder "Backup dd.mm.yyyy" of the data folder. The copy is made in a
// work folder first and the database copy is checked whole there (the one full check of the store: too
// slow for every start on years of data); an earlier backup of the same day is replaced only once the new
// one is complete and sound, so a failure or a damaged store leaves the earlier backup as it was.
class Backup
{
public:
    // Copies one file; the database file is copied with the database's own online backup.
    using CopiaArquivo = std::function<bool(const QString& origem, const QString& destino, QString* erro)>;

    Backup(const QString& pastaDados, const QDate& dia);

    QString pastaDestino() const;
    // Runs the backup; avanco is called after each file copied with the count so far.
    bool executa(const std::function<void(int)>& avanco = {});
    int arquivosCopiados() const { return m_copiados; }
    // Why the last run failed, in the user's words with what to do (a sentence or two, ending in a full stop).
    QString erro() const { return m_erro; }
    // The last run failed because the store itself is damaged (a copy of it would restore the damage).
    bool lojaDanificada() const { return m_lojaDanificada; }

    // The plain copy of one file (the database through the online backup, other files byte by byte);
    // entrePassos is called between the steps of the database copy.
    static bool copiaPadrao(const QString& origem, const QString& destino, QString* erro,
                            const std::function<void()>& entrePassos = {});
    // Replaces the copy step (tests make it fail half-way).
    void defineCopia(CopiaArquivo copia) { m_copia = std::move(copia); }
    // Called between the steps of a big database's copy, so the window that waits stays painted.
    void defineEntrePassos(std::function<void()> entrePassos) { m_entrePassos = std::move(entrePassos); }

private:
    bool copiaTudo(const QString& trabalho, const std::function<void(int)>& avanco);
    bool troca(const QString& trabalho);
    bool falha(const QString& motivo);
    bool falhaGravacao(const QString& pasta, const QString& semCausa, const QString& doSistema = QString(),
                       qint64 precisa = 0);
    bool confereCopia(const QString& copia);

    QString m_pasta;
    QDate m_dia;
    int m_copiados = 0;
    QString m_erro;
    bool m_lojaDanificada = false;
    CopiaArquivo m_copia;
    std::function<void()> m_entrePassos;
};

} // namespace tavra::shell
