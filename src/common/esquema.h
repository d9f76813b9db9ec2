#pragma once

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace tavra {

// The declared type of a column. Money is an integer count of ten-thousandths (see Money), declared
// "MONEY" so that it is told apart from plain integers (SQLite stores the whole numbers as integers all
// the same; older stores declared it "INTEGER"); dates are ISO text (YYYY-MM-DD); quantities are real
// numbers; keys and flags are text.
namespace Tipo {
inline const QString Texto = QStringLiteral("TEXT");
inline const QString Dinheiro = QStringLiteral("MONEY");
inline const QString Inteiro = QStringLiteral("INTEGER");
inline const QString Quantidade = QStringLiteral("REAL");
inline const QString Numero = QStringLiteral("REAL");
inline const QString Data = QStringLiteral("TEXT");
// The lasting id of a row that other rows point at: an alias of the row's number that a dump and reload, a
// VACUUM or a copy keep as it is (the implicit row number of a table without one may be renumbered).
inline const QString Id = QStringLiteral("INTEGER PRIMARY KEY");
// An id of a row of another table (the table and its id column, as "SAI (LINHA)"). Foreign keys are not
// enforced on the store's connections: the declaration tells the reader of the schema, the program keeps it.
inline QString referencia(const QString& tabelaEColuna)
{
    return QStringLiteral("INTEGER REFERENCES ") + tabelaEColuna;
}
} // namespace Tipo

struct DefColuna
{
    QString nome;
    QString tipo;
};

// A trigger of the store's database: its name and its whole CREATE TRIGGER statement.
struct DefGatilho
{
    QString nome;
    QString sql;
};

// A column added to an older table whose meaning reaches rows stored before it: `preenche` gives those rows
// their value from what they already hold. Run once, right after the column is added, inside the upgrade's
// one transaction: a store brought up to date holds it filled, or the column is not there yet.
struct DefPreenchimento
{
    QString coluna;
    std::function<bool(QSqlDatabase&)> preenche;
};

// One table of the store's database, as the program expects it. Tables missing from a store's
// database are created, and columns missing from an older table are added, so data survives upgrades.
struct DefTabela
{
    QString nome;
    QList<DefColuna> colunas;
    // Each entry is the column list of one index, as "REFERENCIA" or "CODIGO, REFERENCIA".
    QStringList indices;
    // Rows a single-row settings table arrives with; inserted only while the table is empty.
    QList<QVariantMap> linhasIniciais;
    // Text columns looked up without regard to letter case. Each keeps an indexed copy, case folded
    // (column A1 -> A1_DOBRA), written by triggers made of SQLite's own functions whoever writes the row; a
    // look-up compares that copy with Banco::dobra() of the typed text. So the stock sqlite3 tool can
    // check and write the database like the program.
    QStringList dobradas = {};
    // Indexes an older version made (column lists, as in `indices`) that a wider one now stands for: dropped
    // where found, so that a save does not keep both.
    QStringList indicesAntigos = {};
    // Triggers by which the database itself keeps this table up to date from another one, whoever writes
    // there (this program, a second copy of it, an import, the sqlite3 tool): each its whole CREATE TRIGGER
    // statement. When one is missing or written otherwise, they are all made anew and the statements of
    // `refaz` run, which build the table again from the rows as they are (at the first start of an older
    // store, or after someone dropped a trigger). A start that changes nothing writes nothing.
    QList<DefGatilho> gatilhos = {};
    QStringList refaz = {};
    // The table the triggers are on and `refaz` reads: a rebuild over its rows tells the shop owner to wait.
    QString origem = {};
    // Columns an older store gets filled when they are added (see DefPreenchimento).
    QList<DefPreenchimento> preenchimentos = {};
};

// The declared type of a column of the program's tables (as in todasTabelas()), or empty text for a
// table or column it does not know. Lets checks tell money columns from the others.
QString tipoColuna(const QString& tabela, const QString& coluna);

// The folded copy of a column that a table keeps (see DefTabela::dobradas): "A1" -> "A1_DOBRA".
QString colunaDobrada(const QString& coluna);

// Columns named prefix+first .. prefix+last of one type ("X1".."X50").
QList<DefColuna> serie(const QString& prefixo, int primeiro, int ultimo, const QString& tipo);
// Columns of one type given by name.
QList<DefColuna> colunas(const QStringList& nomes, const QString& tipo);

// Every table of the program, in one list.
QList<DefTabela> todasTabelas();

// Called before a step that reads every row of a table that has rows (an index or a folded copy added to an
// older store): the caller tells the shop owner to wait.
using AntesDeDemorar = std::function<void()>;

// Creates one table when missing, or adds the columns it lacks, and creates its missing indexes. An id column
// (Tipo::Id) cannot be added to a table that has rows: an update step gives it with refazTabela.
bool criaTabela(QSqlDatabase& db, const DefTabela& t, const AntesDeDemorar& antesDeDemorar = {});

// Builds an older table again with the id and the references of `t` declared as `t` declares them (an id added before
// the others takes each row's own number, so that whatever pointed at the row by that number points at its id), every
// other column it has kept as it was, with its rows, indexes and triggers (inside the update's transaction). Only for
// declarations SQLite cannot add to a table in place.
bool refazTabela(QSqlDatabase& db, const DefTabela& t);

// Called now and then, on the same thread, from the first of those steps until the store is up to date,
// so that the notice shown by antesDeDemorar stays painted while a step runs. Empty: nothing is called.
void defineEnquantoDemora(std::function<void()> enquanto);

// The version of the store's tables and data, kept in the file itself twice: in SQLite's header (PRAGMA
// user_version), which an older release reads, and in a row of the table VERSAOLOJA, which the SQL text the sqlite3
// tool writes out of a store keeps (the header's version is lost when a store is loaded back from that text). Both
// are raised in the transaction that brings the store up to date, by the steps below. A store whose version is
// higher than this program's was brought up to date by a later release: this one refuses it by name and writes
// nothing to it (its tables may mean something else by now). A store made before the version was kept reads 0.
// Each step brings a store from the version before it to its own, inside the one transaction of the update, after
// every table, column, index and trigger of todasTabelas() is in place: a step fills or mends data the new
// columns need (links kept from now on, found for the rows stored before). A store that kept no version (made
// before it was kept, or loaded back from the text of a store whose release kept it in the header alone) gets
// each step that its shape shows it has not had. After every step the store's orders are checked whole (no posting
// above the movement's line it came from). The program's version is the last step's: a new step is one more line
// in passosVersao() with the next number.
struct PassoVersao
{
    int versao;
    QString oQue;
    std::function<bool(QSqlDatabase&)> executa; // empty: the tables alone make the step
    // Whether a store that kept no version had the step, by the tables it held before this start made the missing
    // ones (their names, upper case); empty when the step finds for itself what is left to do.
    std::function<bool(const QSet<QString>&)> feito = {};
};
const QList<PassoVersao>& passosVersao();
int versaoEsquema();
// The version a store's file holds (its header's, or its row's where the header lost it; 0: none kept), or -1
// when it cannot be read.
int versaoDoArquivo(QSqlDatabase& db);

enum class AtualizacaoEsquema { Feita, Falhou, VersaoPosterior };
// Creates what is missing and runs the steps the store has not had; Feita when every table is in place and the
// store is at this program's version. antesDeDemorar is called once at the most.
AtualizacaoEsquema atualizaEsquemaVersao(QSqlDatabase& db, const AntesDeDemorar& antesDeDemorar = {});
// The same; true when Feita.
bool atualizaEsquema(QSqlDatabase& db, const AntesDeDemorar& antesDeDemorar = {});

} // namespace tavra
