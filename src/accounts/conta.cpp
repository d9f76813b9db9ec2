/*
 * Maps rows of the CONTAS table to Conta and back. colunas turns each field into a column value,
 * writing invalid dates and unset optionals as nulls typed to match the column. daLinha reads a
 * row back and leaves optionals unset where the column is null. carrega, insere, insereComo,
 * atualiza, apagaDaVenda and aReceberEmAberto each issue statements through Banco. Failures come
 * back as std::nullopt or false rather than as errors.
 */
#include "conta.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

const QString Conta::Pagar = QStringLiteral("Pagar");
const QString Conta::Receber = QStringLiteral("Receber");
// BX holds "A" for an open account and "F" for a settled one; aReceberEmAberto filters on "A".
const QString Conta::Aberta = QStringLiteral("A");
const QString Conta::Baixada = QStringLiteral("F");

namespace {

const QString Tabela = QStringLiteral("CONTAS");

QVariant data(const QDate& d)
{
    // A valid date is stored as ISO text; an invalid one becomes a null string, never empty text.
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

template <class T> QVariant opcional(const std::optional<T>& v)
{
    // A present Money is stored in its database form; an absent one is a null LongLong, an absent
    // double a null Double, and any other absent value a null string.
    if constexpr (std::is_same_v<T, Money>)
        return v ? v->toDb() : QVariant(QMetaType(QMetaType::LongLong));
    else if constexpr (std::is_same_v<T, double>)
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
    else
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString));
}

// CODIGO is left out. insereComo adds it, and atualiza uses it only as the key, so an update never
// changes an account's code.
Banco::Colunas colunas(const Conta& c)
{
    return {{QStringLiteral("D1"), c.d1},
            {QStringLiteral("D2"), data(c.d2)},
            {QStringLiteral("D3"), data(c.d3)},
            {QStringLiteral("D4"), c.d4},
            {QStringLiteral("D5"), c.d5.toDb()},
            {QStringLiteral("D6"), c.d6},
            {QStringLiteral("D7"), c.d7},
            {QStringLiteral("D8"), opcional(c.d8)},
            {QStringLiteral("D9"), c.d9},
            {QStringLiteral("D10"), c.d10},
            {QStringLiteral("NOME"), opcional(c.nome)},
            {QStringLiteral("GRUPO"), c.grupo},
            {QStringLiteral("BX"), c.bx},
            {QStringLiteral("PG"), data(c.pg)},
            {QStringLiteral("VP"), opcional(c.vp)},
            {QStringLiteral("DVP"), c.dvp},
            {QStringLiteral("G1"), opcional(c.g1)},
            {QStringLiteral("G2"), opcional(c.g2)},
            {QStringLiteral("G3"), opcional(c.g3)},
            {QStringLiteral("VENDA"), c.venda}};
}

// Null becomes std::nullopt, which keeps "no value" apart from empty text.
std::optional<QString> opcionalTexto(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

Conta Conta::daLinha(const QSqlRecord& r)
{
    Conta c;
    c.codigo = Banco::texto(r.value(QStringLiteral("CODIGO")));
    c.d1 = Banco::texto(r.value(QStringLiteral("D1")));
    c.d2 = dataArmazenada(r.value(QStringLiteral("D2")));
    c.d3 = dataArmazenada(r.value(QStringLiteral("D3")));
    c.d4 = Banco::texto(r.value(QStringLiteral("D4")));
    c.d5 = Money::fromDb(r.value(QStringLiteral("D5")));
    c.d6 = Banco::texto(r.value(QStringLiteral("D6")));
    c.d7 = Banco::texto(r.value(QStringLiteral("D7")));
    c.d8 = opcionalTexto(r.value(QStringLiteral("D8")));
    c.d9 = Banco::texto(r.value(QStringLiteral("D9")));
    c.d10 = Banco::texto(r.value(QStringLiteral("D10")));
    c.nome = opcionalTexto(r.value(QStringLiteral("NOME")));
    c.grupo = Banco::texto(r.value(QStringLiteral("GRUPO")));
    c.bx = Banco::texto(r.value(QStringLiteral("BX")));
    c.pg = dataArmazenada(r.value(QStringLiteral("PG")));
    // VP, G1, G2 and G3 stay unset when their columns are null.
    const QVariant vp = r.value(QStringLiteral("VP"));
    if (!vp.isNull())
        c.vp = Money::fromDb(vp);
    c.dvp = Banco::texto(r.value(QStringLiteral("DVP")));
    const QVariant g1 = r.value(QStringLiteral("G1"));
    if (!g1.isNull())
        c.g1 = g1.toDouble();
    const QVariant g2 = r.value(QStringLiteral("G2"));
    if (!g2.isNull())
        c.g2 = g2.toDouble();
    const QVariant g3 = r.value(QStringLiteral("G3"));
    if (!g3.isNull())
        c.g3 = Money::fromDb(g3);
    c.venda = Banco::texto(r.value(QStringLiteral("VENDA")));
    return c;
}

std::optional<Conta> Conta::carrega(const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CONTAS WHERE CODIGO = ?"), {codigo});
    // carrega has three outcomes. A failed query gives std::nullopt, a missing code gives a
    // default Conta with an empty codigo, and a found code gives the loaded row.
    if (!q.isActive())
        return std::nullopt;
    if (!q.next())
        return Conta{};
    return daLinha(q.record());
}

std::optional<QString> Conta::proximoCodigo()
{
    return Banco::proximoCodigo(Tabela, QStringLiteral("CODIGO"), LarguraCodigo);
}

bool Conta::apagaDaVenda(const QString& venda)
{
    return Banco::exec(QStringLiteral("DELETE FROM CONTAS WHERE VENDA = ?"), {venda});
}

bool Conta::insere(Conta& conta)
{
    const std::optional<QString> codigo = proximoCodigo();
    // Nothing is inserted when no next code can be obtained.
    return codigo && insereComo(conta, *codigo);
}

bool Conta::insereComo(Conta& conta, const QString& codigo)
{
    const std::optional<bool> usado = Banco::existe(QStringLiteral("SELECT 1 FROM CONTAS WHERE CODIGO = ?"), {codigo});
    // The insert is refused when the code is already used, and also when that check itself fails.
    if (!usado || *usado)
        return false;
    Banco::Colunas valores{{QStringLiteral("CODIGO"), codigo}};
    valores += colunas(conta);
    if (!Banco::insere(Tabela, valores))
        return false;
    // codigo is set on the caller's account only after the row is stored, so a failed insert
    // leaves the account unchanged.
    conta.codigo = codigo;
    return true;
}

bool Conta::atualiza(const Conta& conta)
{
    const std::optional<int> n = Banco::atualiza(Tabela, colunas(conta), {{QStringLiteral("CODIGO"), conta.codigo}});
    // The result is true only when at least one row changed, so a code not in the table counts as
    // a failure.
    return n && *n > 0;
}

std::optional<Money> Conta::aReceberEmAberto(const QString& cliente)
{
    // The customer's stretch of the D9 index, never the state's: half of ten years of accounts are open.
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT COALESCE(SUM(D5), 0) FROM CONTAS WHERE D9 = ? AND +BX = ? AND +D1 = ?"),
                   {cliente, Aberta, Receber});
    // COALESCE makes a customer without open receivables sum to 0, not null. Only a failed query
    // gives std::nullopt.
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return Money::fromRaw(q.value(0).toLongLong());
}

} // namespace tavra
