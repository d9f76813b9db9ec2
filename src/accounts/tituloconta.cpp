/*
 * Maps a TituloConta to and from rows of the CONTAS table. colunas turns the fields into column
 * and value pairs for both insert and update, writing typed nulls for invalid dates and absent
 * optionals, and daLinha reads a row back, matching the hand-typed D1 and BX values against the
 * fixed lists. Fingerprint checks and deletion all read the row through leitura, so apaga removes
 * a row only while it still matches the fingerprint taken when it was loaded. insere takes a
 * number from proximoCodigo and passes it to insereComo, which refuses any number that is already
 * stored.
 */
#include "tituloconta.h"

#include "common/banco.h"
#include "common/numeracao.h"
#include "common/procedimentos.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

// The exact values stored in D1 and BX; comoDaLista maps variants read from a row onto these.
const QString TituloConta::Pagar = QStringLiteral("Pagar");
const QString TituloConta::Receber = QStringLiteral("Receber");
const QString TituloConta::Aberta = QStringLiteral("A");
const QString TituloConta::Baixada = QStringLiteral("F");

namespace {

const QString Tabela = QStringLiteral("CONTAS");

// Dates are written as ISO text; an invalid QDate becomes a null string-typed value rather than an
// empty string.
QVariant data(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(QMetaType(QMetaType::QString));
}

template <class T> QVariant opcional(const std::optional<T>& v)
{
    if constexpr (std::is_same_v<T, Money>)
        return v ? v->toDb() : QVariant(QMetaType(QMetaType::LongLong));
    else if constexpr (std::is_same_v<T, double>)
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
    else if constexpr (std::is_same_v<T, Percentual>) // kept as a plain number of percent
        return v ? QVariant(v->toDouble()) : QVariant(QMetaType(QMetaType::Double));
    else
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::QString));
}

// Shared by insereComo and atualiza; CODIGO is left out, so an update never renumbers an account,
// and insereComo adds that column itself.
Banco::Colunas colunas(const TituloConta& c)
{
    return {{QStringLiteral("D1"), c.operacao},
            {QStringLiteral("D2"), data(c.emissao)},
            {QStringLiteral("D3"), data(c.vencimento)},
            {QStringLiteral("D4"), c.documento},
            {QStringLiteral("D5"), c.valor.toDb()},
            {QStringLiteral("D6"), c.historico},
            {QStringLiteral("D7"), c.tipo},
            {QStringLiteral("D8"), opcional(c.vendedor)},
            {QStringLiteral("D9"), c.pessoa},
            {QStringLiteral("D10"), c.telefone},
            {QStringLiteral("NOME"), opcional(c.nome)},
            {QStringLiteral("GRUPO"), c.grupo},
            {QStringLiteral("BX"), c.bx},
            {QStringLiteral("PG"), data(c.pg)},
            {QStringLiteral("VP"), opcional(c.vp)},
            {QStringLiteral("DVP"), c.dvp},
            {QStringLiteral("G1"), opcional(c.diasAtraso)},
            {QStringLiteral("G2"), opcional(c.taxaDiaria)},
            {QStringLiteral("G3"), opcional(c.juros)},
            {QStringLiteral("VENDA"), c.venda}};
}

// Keeps a NULL column apart from an empty string, so vendedor and nome can tell none from blank.
std::optional<QString> opcionalTexto(const QVariant& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

} // namespace

namespace {

// A kind or state typed by hand (" pagar", "f") is the one of the list it names, as the listings and the
// closing count it; anything else stays as stored.
QString comoDaLista(const QString& guardado, const QStringList& lista)
{
    // The comparison ignores case and surrounding spaces, so " pagar" becomes "Pagar". With no
    // match the original text is returned untrimmed.
    const QString t = guardado.trimmed();
    for (const QString& item : lista)
        if (t.compare(item, Qt::CaseInsensitive) == 0)
            return item;
    return guardado;
}

} // namespace

TituloConta TituloConta::daLinha(const QSqlRecord& r)
{
    TituloConta c;
    c.codigo = Banco::texto(r.value(QStringLiteral("CODIGO")));
    c.operacao = comoDaLista(Banco::texto(r.value(QStringLiteral("D1"))), {Pagar, Receber});
    c.emissao = dataArmazenada(r.value(QStringLiteral("D2")));
    c.vencimento = dataArmazenada(r.value(QStringLiteral("D3")));
    c.documento = Banco::texto(r.value(QStringLiteral("D4")));
    c.valor = Money::fromDb(r.value(QStringLiteral("D5")));
    c.historico = Banco::texto(r.value(QStringLiteral("D6")));
    c.tipo = Banco::texto(r.value(QStringLiteral("D7")));
    c.vendedor = opcionalTexto(r.value(QStringLiteral("D8")));
    c.pessoa = Banco::texto(r.value(QStringLiteral("D9")));
    c.telefone = Banco::texto(r.value(QStringLiteral("D10")));
    c.nome = opcionalTexto(r.value(QStringLiteral("NOME")));
    c.grupo = Banco::texto(r.value(QStringLiteral("GRUPO")));
    c.bx = comoDaLista(Banco::texto(r.value(QStringLiteral("BX"))), {Aberta, Baixada});
    c.pg = dataArmazenada(r.value(QStringLiteral("PG")));
    // VP, G1, G2 and G3 stay none when their column is NULL, never zero.
    const QVariant vp = r.value(QStringLiteral("VP"));
    if (!vp.isNull())
        c.vp = Money::fromDb(vp);
    c.dvp = Banco::texto(r.value(QStringLiteral("DVP")));
    const QVariant g1 = r.value(QStringLiteral("G1"));
    if (!g1.isNull())
        c.diasAtraso = g1.toDouble();
    // The column keeps the rate as a plain number of percent.
    const QVariant g2 = r.value(QStringLiteral("G2"));
    // The double is turned into raw fixed units by Money::fromDouble, and those raw units become
    // the Percentual.
    if (!g2.isNull())
        c.taxaDiaria = Percentual::fromRaw(Money::fromDouble(g2.toDouble()).raw());
    const QVariant g3 = r.value(QStringLiteral("G3"));
    if (!g3.isNull())
        c.juros = Money::fromDb(g3);
    c.venda = Banco::texto(r.value(QStringLiteral("VENDA")));
    return c;
}

std::optional<TituloConta> TituloConta::carrega(const QString& codigo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM CONTAS WHERE CODIGO = ?"), {codigo});
    // A failed query gives none; a missing row gives a default account, whose empty codigo is the
    // "no such account" answer.
    if (!q.isActive())
        return std::nullopt;
    if (!q.next())
        return TituloConta{};
    return daLinha(q.record());
}

namespace {

// A single read shared by assinatura, intacta and apaga, so all of them fingerprint the same row.
Banco::Leitura leitura(const QString& codigo)
{
    return Banco::registro(Tabela, QStringLiteral("CODIGO"), codigo);
}

} // namespace

std::optional<QByteArray> TituloConta::assinatura(const QString& codigo)
{
    return Banco::assinatura(leitura(codigo));
}

Resultado TituloConta::intacta(const QString& codigo, const QByteArray& assinatura)
{
    return Banco::intacto(leitura(codigo), assinatura);
}

Resultado TituloConta::apaga(const QString& codigo, const QByteArray& assinatura)
{
    // The delete runs only when seIntacto lets it through; its success is whether Banco::apaga
    // returned a value.
    return Banco::seIntacto(leitura(codigo), assinatura, [&codigo] {
        return Banco::apaga(Tabela, {{QStringLiteral("CODIGO"), codigo}}).has_value();
    });
}

std::optional<QString> TituloConta::proximoCodigo()
{
    // The next number after the highest stored and the highest ever given: a deleted account's number stays
    // its own, with whatever the cash book, a receipt or a paper says about it.
    return proximoNumeroDado(Tabela, QStringLiteral("CODIGO"), LarguraCodigo, QStringLiteral("NUMEROCONTAS"));
}

bool TituloConta::apagaDaVenda(const QString& venda)
{
    return Banco::exec(QStringLiteral("DELETE FROM CONTAS WHERE VENDA = ?"), {venda});
}

bool TituloConta::insere(TituloConta& conta)
{
    // With no number available, the function returns false before the table is touched.
    const std::optional<QString> codigo = proximoCodigo();
    return codigo && insereComo(conta, *codigo);
}

bool TituloConta::insereComo(TituloConta& conta, const QString& codigo)
{
    // A failed check (none) is refused the same way as a number that is already in use.
    const std::optional<bool> usado = Banco::existe(QStringLiteral("SELECT 1 FROM CONTAS WHERE CODIGO = ?"), {codigo});
    if (!usado || *usado)
        return false;
    Banco::Colunas valores{{QStringLiteral("CODIGO"), codigo}};
    valores += colunas(conta);
    // Nothing else is written for the number: the store notes it as given only once its account is deleted.
    if (!Banco::insere(Tabela, valores))
        return false;
    // codigo is written back only after the row is stored, so a failed insert leaves the caller's
    // account unnumbered.
    conta.codigo = codigo;
    return true;
}

bool TituloConta::atualiza(const TituloConta& conta)
{
    // Zero rows changed, for example an account deleted meanwhile, counts as a failure just like a
    // failed statement.
    const std::optional<int> n = Banco::atualiza(Tabela, colunas(conta), {{QStringLiteral("CODIGO"), conta.codigo}});
    return n && *n > 0;
}

std::optional<Money> TituloConta::aReceberEmAberto(const QString& cliente)
{
    // The customer's stretch of the D9 index, never the state's: half of ten years of accounts are open.
    QSqlQuery q =
        Banco::sql(QStringLiteral("SELECT COALESCE(SUM(D5), 0) FROM CONTAS WHERE D9 = ? AND +BX = ? AND +D1 = ?"),
                   {cliente, Aberta, Receber});
    // SUM over no rows is NULL, and COALESCE turns that into 0, so a customer with no open
    // accounts gets zero rather than none; the sum is read back as raw Money units.
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return Money::fromRaw(q.value(0).toLongLong());
}

std::optional<qint64> TituloConta::maiorVenda(int largura)
{
    // Same table as Tabela, written out here.
    return maiorNumeroGravado(QStringLiteral("CONTAS"), QStringLiteral("VENDA"), largura);
}

std::optional<bool> TituloConta::temVenda(const QString& venda)
{
    // LIMIT 1 stops at the first match, since only whether a row exists matters.
    return Banco::existe(QStringLiteral("SELECT 1 FROM CONTAS WHERE VENDA = ? LIMIT 1"), {venda});
}

} // namespace tavra
