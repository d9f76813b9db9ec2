#pragma once

#include <QCollatorSortKey>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

namespace tavra {

// The store's data: one SQLite database in the data folder, holding every table of the program.
// Every statement goes through here with bound values; no typed text is ever pasted into SQL.
class Banco
{
public:
    // Opens (creating when missing) the database of the data folder and brings its tables up to date.
    // pasta empty: $TAVRA_DIR if set, else the user's data folder. Returns false when it cannot open.
    static bool abre(const QString& pasta = QString());
    // Why the last abre() failed, in words for the shop owner (empty after a successful open).
    static QString erroAbertura();
    static void fecha();
    static bool aberto();

    // The data folder (the program's own folder of old: database, templates, Fotos, backups, site.txt).
    static QString pasta();
    static QString caminho(const QString& nomeArquivo);
    static QString arquivoBanco();
    static QSqlDatabase db();

    // Prepares, binds (positional '?' in order) and runs a statement. The query is active on success;
    // on failure it is not active and the error has been logged.
    static QSqlQuery sql(const QString& texto, const QVariantList& valores = {});
    // Runs a statement that returns no rows; true on success.
    static bool exec(const QString& texto, const QVariantList& valores = {});
    // First column of the first row, or an invalid QVariant when there is no row or on failure.
    static QVariant valor(const QString& texto, const QVariantList& valores = {});

    // A column value as the text a screen shows: Null reads as empty text.
    static QString texto(const QVariant& v);

    // The next key of a numbered table: the numeric maximum of the keys made of digits only and no wider
    // than the key, plus one, zero-padded to the width ("0001" for an empty table of width 4). Other keys
    // are ignored, so the key proposed is never one already stored. No value when the width is exhausted
    // (the save must then be refused) or the table cannot be read.
    static std::optional<QString> proximoCodigo(const QString& tabela, const QString& coluna, int largura);

    // A LIKE pattern that finds the texts beginning with what the user typed, with the typed wildcard
    // characters taken literally. Use it as: dobra(COLUNA) LIKE ? ESCAPE '\'
    static QString padraoPrefixo(const QString& digitado);
    // The folding the database applies in dobra(): case folded, accents kept ("JOÃO" -> "joão").
    static QString dobra(const QString& s);
    // Compares two texts the way the store's lists sort them (Portuguese, case ignored, accents count).
    static int compara(const QString& a, const QString& b);
    // A key for sorting many texts at once in compara's order: keys compare as compara does, except
    // that texts compara tells apart only by their folding (dobra) have equal keys.
    static QCollatorSortKey chaveOrdem(const QString& s);

    // The name of the collation to use in ORDER BY and comparisons of names: "COLLATE PTBR".
    static constexpr const char* Colacao = "PTBR";
};

// One unit of work over several rows: all of it is stored, or none of it. Rolls back unless confirmed.
class Transacao
{
public:
    Transacao();
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    bool iniciada() const { return m_ativa; }
    // Commits; false (and everything undone) when the commit fails or the transaction never began.
    bool confirma();
    void desfaz();

private:
    bool m_ativa = false;
};

} // namespace tavra
