/*
 * Stores receipts in table RECI: CODIGO holds the number, and columns R2 to R21 (all but R14) hold
 * the fields. The date R4 and the amount R9 are converted between screen text and their table form
 * in both directions. A row is read back with a signature taken from the same query that deletion
 * checks, so a delete succeeds only on the row as it was loaded. Inserting takes the next free
 * number or checks the requested one inside a transaction. The search filters by date range and by
 * the payer's folded name.
 */
#include "documents/recibos.h"

#include "documents/valordocumento.h"

#include "common/banco.h"
#include "common/procedimentos.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// Numbers are five characters wide, the width proximoNumero() asks for.
constexpr int LarguraRecibo = 5;

const QString TabelaRecibos = QStringLiteral("RECI");

// Shared by the signature taken on load and the check made before a delete, so both read the same
// rows in the same order.
Banco::Leitura leituraRecibo(const QString& numero)
{
    return {{QStringLiteral("SELECT * FROM RECI WHERE CODIGO = ? ORDER BY rowid"), {numero}}};
}

std::optional<QByteArray> assinaturaRecibo(const QString& numero)
{
    return Banco::assinatura(leituraRecibo(numero));
}

// A column's value as the table keeps it.
QVariant paraTabelaRecibo(const QString& coluna, const QString& texto)
{
    if (coluna == QLatin1String("R4"))
        return dataIso(texto);
    if (coluna == QLatin1String("R9")) {
        const auto valor = ValorDocumento::le(texto);
        return valor ? valor->toDb() : QVariant();
    }
    return texto;
}

// A NULL amount shows as empty text and never as zero.
QString paraTelaRecibo(const QString& coluna, const QVariant& valor)
{
    if (coluna == QLatin1String("R4"))
        return dataTela(valor);
    if (coluna == QLatin1String("R9"))
        return valor.isNull() ? QString() : Money::fromDb(valor).toString();
    return Banco::texto(valor);
}

} // namespace

// Built once: 2 to 21 is twenty numbers, and leaving out 14 gives nineteen columns.
const QStringList& Recibos::colunas()
{
    static const QStringList c = [] {
        QStringList r;
        for (int i = 2; i <= 21; ++i)
            if (i != 14)
                r << QStringLiteral("R%1").arg(i);
        return r;
    }();
    return c;
}

std::optional<QString> Recibos::proximoNumero()
{
    return Banco::proximoCodigo(TabelaRecibos, QStringLiteral("CODIGO"), LarguraRecibo);
}

// Both a missing receipt and a failed read return no value; only *falhou tells them apart, and
// only when the caller passes it.
std::optional<Recibos::Carregado> Recibos::carrega(const QString& numero, bool* falhou)
{
    if (falhou)
        *falhou = false;
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT CODIGO, %1 FROM RECI WHERE CODIGO = ? ORDER BY rowid LIMIT 1").arg(colunas().join(", ")),
        {numero.trimmed()});
    if (!q.isActive()) {
        if (falhou)
            *falhou = true;
        return std::nullopt;
    }
    // Only the first row by rowid is read when several share the number.
    if (!q.next())
        return std::nullopt;
    Carregado c;
    c.valores.insert(QStringLiteral("CODIGO"), Banco::texto(q.value(0)));
    for (int i = 0; i < colunas().size(); ++i)
        c.valores.insert(colunas().at(i), paraTelaRecibo(colunas().at(i), q.value(i + 1)));
    // The signature comes from a second query; when it cannot be taken, the load counts as failed
    // even though the row was read.
    const auto assinatura = assinaturaRecibo(numero.trimmed());
    if (!assinatura) {
        if (falhou)
            *falhou = true;
        return std::nullopt;
    }
    c.assinatura = *assinatura;
    return c;
}

// Returns Falha for a blank or invalid date, a failed transaction, a blank number or any database
// error, and NumeroOcupado when the requested number is already stored.
Recibos::Resultado Recibos::insere(const QVariantMap& valores, bool proximoLivre, QString* numero,
                                   QByteArray* assinatura)
{
    if (!DataSQL(valores.value(QStringLiteral("R4")).toString()).isValid() ||
        valores.value(QStringLiteral("R4")).toString().trimmed().isEmpty())
        return Resultado::Falha;
    Transacao t;
    if (!t.iniciada())
        return Resultado::Falha;
    QString codigo;
    if (proximoLivre) {
        const auto livre = proximoNumero();
        if (!livre)
            return Resultado::Falha;
        codigo = *livre;
    } else {
        codigo = valores.value(QStringLiteral("CODIGO")).toString().trimmed();
        if (codigo.isEmpty())
            return Resultado::Falha;
        const auto ocupado = Banco::existe(QStringLiteral("SELECT 1 FROM RECI WHERE CODIGO = ?"), {codigo});
        if (!ocupado)
            return Resultado::Falha;
        if (*ocupado)
            return Resultado::NumeroOcupado;
    }
    Banco::Colunas linha{{QStringLiteral("CODIGO"), codigo}};
    for (const QString& c : colunas())
        linha.append({c, paraTabelaRecibo(c, valores.value(c).toString())});
    if (!Banco::insere(TabelaRecibos, linha))
        return Resultado::Falha;
    // The signature is taken inside the transaction, before the commit; the number and signature
    // are handed back only after the commit succeeds.
    const auto nova = assinaturaRecibo(codigo);
    if (!nova || !t.confirma())
        return Resultado::Falha;
    if (numero)
        *numero = codigo;
    if (assinatura)
        *assinatura = *nova;
    return Resultado::Feito;
}

// The DELETE runs only through Banco::apagaCarregado, which receives the signature taken when the
// receipt was loaded.
Banco::Conferencia Recibos::apaga(const QString& numero, const QByteArray& assinatura)
{
    return Banco::apagaCarregado(leituraRecibo(numero), assinatura, [&numero] {
        return Banco::exec(QStringLiteral("DELETE FROM RECI WHERE CODIGO = ?"), {numero});
    });
}

// Both dates are inclusive ISO strings. A blank payer matches every receipt, and the rows come
// back by date, then in the order they were inserted.
std::optional<QList<Recibos::Linha>> Recibos::pesquisa(const QDate& de, const QDate& ate, const QString& cliente)
{
    QString sql = QStringLiteral("SELECT R4, R2, CODIGO, R9, R13 FROM RECI WHERE R4 >= ? AND R4 <= ?");
    QVariantList valores{de.toString(Qt::ISODate), ate.toString(Qt::ISODate)};
    if (!cliente.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND R2_DOBRA = ?");
        valores << Banco::dobra(cliente.trimmed());
    }
    sql += QStringLiteral(" ORDER BY R4, rowid");
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<Linha> r;
    while (q.next())
        r.append({dataTela(q.value(0)), Banco::texto(q.value(1)), Banco::texto(q.value(2)), Money::fromDb(q.value(3)),
                  Banco::texto(q.value(4))});
    return r;
}

} // namespace tavra
