#pragma once

#include "common/money.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QCollatorSortKey>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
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
    // Whether another copy of the program (another terminal on this data folder) is writing to the store now.
    static bool outroTerminalGravando();

    // Whether this copy still holds SQLite's locks on the store (see sqlite::travasIntactas): anything in the
    // program that opened and closed one of the store's files dropped them, and a copy that lost them must never
    // save again: another copy may already have copied its log into the file and deleted it. Checked before every
    // save (Transacao, and again at every commit), at the start, when a modal window closes and at close. Once
    // lost, false until the program is opened again: every change is refused with TextoTravasPerdidas and
    // nothing is written at close.
    static bool travasIntactas();
    static const QString TextoTravasPerdidas;
    // What the clerk is told as soon as the loss is known (at the next idle moment), before any save: the figures
    // on the screen may be stale, and this copy neither saves nor copies anything more.
    static const QString AvisoTravasPerdidas;
    // A copy that could not take its own marks on the files SQLite has open (see sqlite::vigiaTravas) works as one
    // that lost its locks from the start, reading only; it says so at once, with AvisoSomenteLeitura.
    static bool somenteLeitura();
    static const QString AvisoSomenteLeitura;
    // A copy whose store was moved or replaced under it puts its log aside as soon as it knows
    // (sqlite::afastaLogPerdido), in a folder named PrefixoRestos and the time, and says where in
    // avisoTravasPerdidas(); what the clerk is told of it after fecha() when that notice did not say it, empty
    // otherwise.
    static const QString PrefixoRestos;
    static QString avisoRestosAfastados();
    // The one of the two notices that applies.
    static QString avisoTravasPerdidas();
    // Called once when the loss is known, wherever it was found (a save, a commit, a read, the watch): it may only
    // take note (post the message that tells it). Empty: nothing is called.
    static void defineAvisoTravasPerdidas(std::function<void()> aviso);

    // The kind of file system a folder is on ("ext4", "nfs", "cifs", "fuse.sshfs"...), empty when unknown.
    using LeitorSistemaArquivos = std::function<QString(const QString& pasta)>;
    static QString sistemaArquivos(const QString& pasta);
    // Replaces how abre() finds the data folder's file system (tests stand in a network drive, which they
    // cannot mount); an empty function puts the real one back.
    static void defineLeitorSistemaArquivos(LeitorSistemaArquivos leitor);
    // Whether a file system of that kind is a network drive, where the database cannot be kept safely.
    static bool emRede(const QString& sistema);
    // Called once, before the first step of bringing an older store up to date that reads every row of a
    // table (an index or a folded copy added to a table that already has rows): on years of data that takes
    // seconds, and the program tells the shop owner why it has not started yet. Empty: nothing is called.
    static void defineAvisoDemora(std::function<void()> aviso);

    // Whether SQLite has reported the store's file damaged (at the start or at any later statement, or the
    // backup's check): from then on nothing more is written to it, not even at close, and the file is left
    // as it is until a backup is put in its place.
    static bool danificado();
    // The whole store is checked at every start (abre), on a connection of its own in the background, while
    // the clerk works: until the check has passed the program writes nothing of its own accord (the planner's
    // statistics, the copy of the write-ahead log into the file); damage it finds is told at once and refuses
    // every change from then on. aguardaVerificacao waits for the check to end and takes its outcome at once
    // (what the program otherwise does when it next handles its events).
    static void aguardaVerificacao();
    // Whether the check passed (and no damage was met since).
    static bool verificado();
    // Tests of damage met later, by a statement (a disk that fails while the program runs), open the store
    // without that check; the program never does.
    static void defineVerificacaoAoAbrir(bool verifica);
    // The backup found the store damaged where SQLite had not yet met the damage.
    static void marcaDanificado();
    // Called once, as soon as the damage is known, to tell the shop owner. Called from inside the statement
    // that met it: it may only take note (post a message), never use the database. Empty: nothing is called.
    static void defineAvisoDano(std::function<void()> aviso);
    // The store damaged, in the shop owner's words with what to do, as long as the damage lasts; empty while
    // it is sound. Every other cause of a failed save or read (the disk full, the data folder not writable,
    // the store held by another program) is that failure's own, noted from SQLite's code for it and told by
    // its message (MotivoFalha).
    static QString motivoDano();

    // Whether this copy holds the store's write lock now: between the BEGIN of a save and its COMMIT or
    // ROLLBACK, while every other terminal's save waits for it.
    static bool seguraEscrita();
    // Whatever may wait on the world outside the program (a message box or question, the printer dialog, a
    // printer look-up or queue check, page drawing and spooling, a file choice, another process) asks here
    // first. While the store's write lock is held it gets false and refuses instead of waiting, so that a
    // printer that hangs or a clerk who walks away from a box never stops another terminal; the refusal is
    // logged and handed to the function defineAvisoEsperaNaEscrita set (the test kit's stops the test: it
    // is a fault of the program's, which moves the wait out of the save).
    static bool podeEsperar(const QString& oQue);
    using AvisoEspera = std::function<void(const QString& oQue)>;
    static void defineAvisoEsperaNaEscrita(AvisoEspera aviso);
    // The event loop is watched too, whatever reaches it: every turn of it (QEventLoop::exec, a dialog's or a
    // menu's exec, processEvents) that starts while the lock is held is such a wait; it cannot be refused once it
    // runs, so it is logged as the program's fault and handed to the function above, once per save.
    // Set up when the store opens.
    static void vigiaLacoDeEventos();
    // The program's own waits on the store while it holds the lock (the notice kept painted while an older
    // store is brought up to date): inside one, the event loop turns for painting only and is not refused.
    class EsperaPropria
    {
    public:
        EsperaPropria();
        ~EsperaPropria();
        EsperaPropria(const EsperaPropria&) = delete;
        EsperaPropria& operator=(const EsperaPropria&) = delete;
    };

    // The data folder (the program's own folder of old: database, templates, Fotos, backups, site.txt).
    static QString pasta();
    static QString caminho(const QString& nomeArquivo);
    static QString arquivoBanco();
    static QSqlDatabase db();

    // Prepares, binds (positional '?' in order) and runs a statement. The query is active on success;
    // on failure it is not active and the error has been logged.
    static QSqlQuery sql(const QString& texto, const QVariantList& valores = {});
    // Runs a statement that returns no rows; true on success.
    [[nodiscard]] static bool exec(const QString& texto, const QVariantList& valores = {});
    // First column of the first row, or an invalid QVariant when there is no row or on failure.
    static QVariant valor(const QString& texto, const QVariantList& valores = {});
    // The first column of every row as text, in the order returned; no value when it cannot be read.
    static std::optional<QStringList> textos(const QString& texto, const QVariantList& valores = {});

    // Column names and their values, in order, for the write helpers below.
    using Colunas = QList<QPair<QString, QVariant>>;
    enum class Gravacao { Inserida, Atualizada, Falhou };

    // A table or column name quoted for SQL (embedded quotes doubled). Names only: values are always bound.
    static QString identificador(const QString& nome);
    // The real name of a table or view of the database, matched without regard to letter case; empty when
    // there is none.
    static QString nomeTabela(const QString& tabela);
    // A value as it is bound: dates as ISO text, money as its stored integer, anything else as it is.
    static QVariant paraGravar(const QVariant& v);
    // Inserts one row; true on success.
    [[nodiscard]] static bool insere(const QString& tabela, const Colunas& valores);
    // Updates the rows whose columns equal those of `onde` (all of them: AND); the number of rows changed,
    // or no value on failure.
    [[nodiscard]] static std::optional<int> atualiza(const QString& tabela, const Colunas& valores,
                                                     const Colunas& onde);
    // Deletes the rows whose columns equal those of `onde` (all of them: AND; none named: every row); the
    // number of rows deleted, or no value on failure.
    [[nodiscard]] static std::optional<int> apaga(const QString& tabela, const Colunas& onde);
    // Updates the row with that key, or inserts it (key and values) when there is none.
    [[nodiscard]] static Gravacao grava(const QString& tabela, const Colunas& chave, const Colunas& valores);
    // Whether the statement returns a row; no value when it cannot be read (a failed read is never "not there").
    static std::optional<bool> existe(const QString& texto, const QVariantList& valores = {});
    // A fingerprint of every row and column the statement returns, in order; no value when it cannot be read.
    // A screen keeps it when it loads a record and compares it, inside the save's transaction, with the rows
    // as they are then: another screen or terminal that changed them in between makes them differ.
    static std::optional<QByteArray> assinatura(const QString& texto, const QVariantList& valores = {});

    // The fingerprint of one row already read, equal to assinatura() of a statement that reads just that
    // row with the same columns: a list keeps it for each row it shows without reading any row twice.
    static QByteArray assinaturaDaLinha(const QSqlRecord& linha);

    // One statement and its values.
    struct Consulta
    {
        QString texto;
        QVariantList valores;
    };
    // How many rows and the sum of their amounts, where the amounts are nearly all stored as whole numbers:
    // `resumo` returns COUNT, the SUM of the whole-number amounts and how many amounts are stored any other way
    // (a text, a fraction left by an older program); only when there are such are they read with `outros`, one
    // amount a row, and added as a list shows them. No value when a read fails.
    struct SomaDinheiro
    {
        qint64 linhas = 0;
        Money total;
    };
    static std::optional<SomaDinheiro> somaDinheiro(const Consulta& resumo, const Consulta& outros);

    // The statements that read every stored row of one record: its own row(s) first, then the rows that
    // belong to it (a supplier's contacts, a customer's dependants).
    using Leitura = QList<Consulta>;
    // The fingerprint of all those rows; for one statement, the same as assinatura(texto, valores).
    static std::optional<QByteArray> assinatura(const Leitura& leitura);

    // The rows of one record of a table: every column of the rows whose `coluna` holds `chave`, in the
    // order they were stored.
    static Leitura registro(const QString& tabela, const QString& coluna, const QVariant& chave);
    // Their fingerprint, as a screen keeps it when it loads the record: assinatura(registro(...)).
    static std::optional<QByteArray> assinaturaDe(const QString& tabela, const QString& coluna, const QVariant& chave);

    // Whether the stored rows are still those a screen loaded (`carregada`: the fingerprint kept at load; no
    // value when it loaded nothing under that key, and then none may be stored). Run it inside the
    // transaction that saves or deletes. Feito: they are, the save may go on; AlteradoEmOutraTela: changed
    // since (or, unloaded, stored meanwhile); ExcluidoEmOutraTela: deleted since; Falhou: unreadable.
    static Resultado intacto(const Leitura& leitura, const std::optional<QByteArray>& carregada);
    // Saves or deletes only if unchanged: in one transaction, reads the rows again, compares them with
    // the fingerprint kept at load and, only while they are still those, runs `escreve` and commits. A
    // change made meanwhile on another screen or terminal is thus never overwritten nor wiped out.
    // Feito: written. Any other answer (as intacto(); Falhou also when `escreve` or the commit fails):
    // nothing was changed.
    static Resultado seIntacto(const Leitura& leitura, const std::optional<QByteArray>& carregada,
                               const std::function<bool()>& escreve);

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
    // The folding of text compared without letter case: capitals (A-Z and the accented ones of Portuguese)
    // to small letters, accents kept
    // ("JOÃO" -> "joão"). The database's dobra() and the folded copies of columns fold the same way.
    static QString dobra(const QString& s);
    // The same folding as an SQL expression over `expressao` made only of SQLite's own functions, for
    // what must work without this program (triggers that keep folded copies).
    static QString dobraSql(const QString& expressao);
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
    // What the transaction writes: the store's file, or only this connection's own tables (a report's work
    // tables), which are no part of the file and so may still be filled once the store is known damaged: a
    // clerk about to restore a backup can still print what reads fine. Only the store's takes the store's
    // write lock: a report's work tables, filled from years of rows, never keep another terminal waiting.
    enum class Escreve { Loja, SoDaConexao };
    explicit Transacao(Escreve escreve = Escreve::Loja);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    bool iniciada() const { return m_ativa; }
    // Writes what the transaction changed so far into the store's log without committing it: a full disk or a
    // folder that refuses writes shows now, before the clerk hands over something that depends on the save (a
    // receipt). false (and everything undone) when the write fails or the transaction never began.
    [[nodiscard]] bool escreve();
    // Commits; false (and everything undone) when the commit fails or the transaction never began.
    [[nodiscard]] bool confirma();
    void desfaz();

private:
    bool m_ativa = false;
    Escreve m_escreve = Escreve::Loja;
};

} // namespace tavra
