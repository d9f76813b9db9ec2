#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

// Reading the store back as a person checking it would: how many rows a table holds, and a second copy of
// the program on the same data folder.
namespace tavra::teste {

// How many rows the table holds (those where `onde` holds, its values bound in order). A table that cannot
// be read ends the test run at once: a count of 0 would pass a test that should fail.
int linhas(const QString& tabela, const QString& onde = QStringLiteral("1"), const QVariantList& valores = {});
// The whole number a query answers (a COUNT, a SUM); a query that cannot run ends the test run at once.
qint64 numero(const QString& sql, const QVariantList& valores = {});
// Puts the planner's statistics of one table in place of those it has: `linhas` is "index=stat" rows
// separated by ';', as sqlite_stat1 keeps them. The planner reads them at once. False when they could not be
// written.
bool defineEstatisticas(const QString& tabela, const QString& linhas);
// The statements the program runs while `acao` runs, those `quais` keeps, in the order run (for the plan
// tests: each is then asked how SQLite searches).
QStringList consultasDe(const std::function<void()>& acao, const std::function<bool(const QString&)>& quais);

// A second copy of the program on the same data folder: its own connection to the same file, which waits
// esperaMs for a lock another holds (the driver's own wait when negative).
class OutraInstancia
{
public:
    explicit OutraInstancia(int esperaMs = -1);
    ~OutraInstancia();
    OutraInstancia(const OutraInstancia&) = delete;
    OutraInstancia& operator=(const OutraInstancia&) = delete;

    bool ok() const { return m_ok; }
    // Runs a statement on the other copy's connection; false when it could not.
    bool exec(const QString& sql);
    QSqlDatabase db() const;
    static QString nome() { return QStringLiteral("outra"); }

private:
    bool m_ok = false;
};

} // namespace tavra::teste
