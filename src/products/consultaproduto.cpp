/*
 * Reads the product register, table GRUPO, for the stock screens. carrega maps one row to Dados by
 * column position. lista, the reference look-ups and the counts are built as SQL run through
 * Banco. When this file's statics are initialized, it registers a check with CodigoProduto that
 * accepts a code only for a stored reference that comes in that size.
 */
#include "products/consultaproduto.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

// The reference a look-up of one key finds.
Achado<QString> primeiraReferencia(const QString& sql, const QVariant& valor)
{
    // A query that did not run is a failure; no row is an empty Achado.
    QSqlQuery q = Banco::sql(sql, {valor});
    if (!q.isActive())
        return Achado<QString>::falha();
    if (!q.next())
        return {};
    return Banco::texto(q.value(0));
}

// The product register tells every field of a count or an amount which texts are the store's codes: a reference
// it keeps, in a size the reference comes in. Set wherever the register is part of the program.
[[maybe_unused]] const bool codigosDaLoja = [] {
    // The lambda passed here is what CodigoProduto consults. The variable exists only so that it
    // runs, hence [[maybe_unused]].
    CodigoProduto::defineConsulta([](const QString& referencia, int tamanho) {
        const Achado<ConsultaProduto::Dados> d = ConsultaProduto::carrega(referencia);
        // Sizes are counted from 1, so tamanho 3 reads tamanhos[2]. A missing reference or a read
        // failure counts as not a store code.
        return d && tamanho >= 1 && tamanho <= NumeroTamanhos && d->tamanhos.at(std::size_t(tamanho - 1));
    });
    return true;
}();

} // namespace

Achado<ConsultaProduto::Dados> ConsultaProduto::carrega(const QString& referencia)
{
    // Column order GR, E2, E3, E7, then A1 onward, so size n+1 is at result index 4+n.
    QStringList cols{QStringLiteral("GR"), QStringLiteral("E2"), QStringLiteral("E3"), QStringLiteral("E7")};
    for (int n = 1; n <= NumeroTamanhos; ++n)
        cols << QStringLiteral("A%1").arg(n);
    QSqlQuery q = Banco::sql(
        QStringLiteral("SELECT %1 FROM GRUPO WHERE GR = ? LIMIT 1").arg(cols.join(QLatin1Char(','))), {referencia});
    if (!q.isActive())
        return Achado<Dados>::falha();
    if (!q.next())
        return {};
    Dados d;
    d.referencia = Banco::texto(q.value(0));
    d.descricao = Banco::texto(q.value(1));
    d.codigoFornecedor = Banco::texto(q.value(2));
    // A null cost leaves custo empty instead of reading as zero.
    if (!q.value(3).isNull())
        d.custo = Money::fromDb(q.value(3));
    for (int n = 0; n < NumeroTamanhos; ++n)
        d.tamanhos[n] = Banco::texto(q.value(4 + n)) == QLatin1String("SIM");
    return d;
}

std::optional<QList<ConsultaProduto::Resumo>> ConsultaProduto::lista(Filtro filtro, const QString& inicio)
{
    // An empty start text drops the filter, so every reference is listed.
    if (inicio.isEmpty())
        filtro = Filtro::Todos;
    QString sql = QStringLiteral("SELECT GR, E2, E9, E11 FROM GRUPO");
    QVariantList valores;
    if (filtro == Filtro::Grupo)
        sql += QStringLiteral(" WHERE dobra(E1) LIKE ? ESCAPE '\\'");
    else if (filtro == Filtro::Descricao)
        sql += QStringLiteral(" WHERE dobra(E2) LIKE ? ESCAPE '\\'");
    // The value is added only when a WHERE was added, so the values match the placeholders.
    if (filtro != Filtro::Todos)
        valores << Banco::padraoPrefixo(inicio);
    // GR breaks ties between equal descriptions, giving a fixed order.
    sql += QStringLiteral(" ORDER BY E2 COLLATE PTBR, GR");
    QSqlQuery q = Banco::sql(sql, valores);
    if (!q.isActive())
        return std::nullopt;
    QList<Resumo> r;
    while (q.next())
        r.append(
            {Banco::texto(q.value(0)), Banco::texto(q.value(1)), Money::fromDb(q.value(2)), Money::fromDb(q.value(3))});
    return r;
}

Achado<QString> ConsultaProduto::referenciaDoFornecedor(const QString& codigoFornecedor)
{
    return primeiraReferencia(QStringLiteral("SELECT GR FROM GRUPO WHERE E3 = ? ORDER BY GR LIMIT 1"),
                              codigoFornecedor);
}

Achado<QString> ConsultaProduto::referenciaDaDescricao(const QString& descricao)
{
    // Both sides are folded with dobra, and a null description compares as an empty text.
    return primeiraReferencia(
        QStringLiteral("SELECT GR FROM GRUPO WHERE dobra(COALESCE(E2, '')) = ? ORDER BY GR LIMIT 1"),
        Banco::dobra(descricao.trimmed()));
}

const QString& ConsultaProduto::sqlReferenciasParaListas()
{
    // Built once on first call; the returned reference stays valid for the rest of the program.
    static const QString sql =
        QStringLiteral("SELECT GR, E2, E3, E1,"
                       " CASE WHEN typeof(E7) IN ('integer', 'real') THEN E7 ELSE 0 END AS CUSTO,"
                       " CASE WHEN typeof(E5) IN ('integer', 'real') THEN E5 ELSE 0 END AS MINIMO"
                       " FROM GRUPO");
    return sql;
}

std::optional<int> ConsultaProduto::quantas()
{
    const QVariant n = Banco::valor(QStringLiteral("SELECT COUNT(*) FROM GRUPO"));
    // An invalid value from Banco::valor is taken as a failed read.
    if (!n.isValid())
        return std::nullopt;
    return n.toInt();
}

std::optional<QStringList> ConsultaProduto::descricoes()
{
    // COALESCE makes null descriptions appear as a single empty entry.
    return Banco::textos(QStringLiteral("SELECT DISTINCT COALESCE(E2, '') AS D FROM GRUPO ORDER BY D COLLATE PTBR"));
}

ConsultaProduto::CodigoLido ConsultaProduto::leCodigo(const QString& texto)
{
    // Always read in the Referencia form.
    return CodigoProduto::le(texto, CodigoProduto::Forma::Referencia);
}

QString ConsultaProduto::referenciaNaoCadastrada(const QString& codigo)
{
    // The code is trimmed before it is placed in the message.
    return QStringLiteral("Referência não cadastrada: %1.").arg(codigo.trimmed());
}

QString ConsultaProduto::tamanhoInvalido(const QString& codigo)
{
    return CodigoProduto::tamanhoInvalido(codigo);
}

} // namespace tavra
