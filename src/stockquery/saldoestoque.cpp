#include "stockquery/saldoestoque.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>
#include <cmath>

namespace tavra {

namespace {

// Quantities are kept to four decimals, like the amounts they are priced with; rounding the result
// there keeps 0.1 + 0.2 - 0.3 from showing up as a tiny stock.
double arredonda(double v)
{
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;
}

// One statement for the three tables: one row per table with the fifty sums, the outflows negated.
// Only the fixed table and column names below ever reach the SQL text.
const QString& sqlPorTamanho()
{
    static const QString sql = [] {
        QStringList positivos;
        QStringList negativos;
        for (int i = 1; i <= 50; ++i) {
            positivos << QStringLiteral("TOTAL(X%1)").arg(i);
            negativos << QStringLiteral("-TOTAL(X%1)").arg(i);
        }
        const QString p = positivos.join(QLatin1Char(','));
        const QString n = negativos.join(QLatin1Char(','));
        return QStringLiteral("SELECT %1 FROM ENTRA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT %2 FROM VENDA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT %2 FROM SAI WHERE REFERENCIA = ?")
            .arg(p, n);
    }();
    return sql;
}

} // namespace

SaldoPorTamanho SaldoEstoque(const QString& referencia)
{
    SaldoPorTamanho saldo{};
    QSqlQuery q = Banco::sql(sqlPorTamanho(), {referencia, referencia, referencia});
    while (q.next())
        for (int i = 0; i < 50; ++i)
            saldo[i] += q.value(i).toDouble();
    for (double& s : saldo)
        s = arredonda(s);
    return saldo;
}

double SaldoEstoque(const QString& referencia, int posicao)
{
    if (posicao < 1 || posicao > 50)
        return 0;
    return SaldoEstoque(referencia)[posicao - 1];
}

double SaldoEstoqueTotal(const QString& referencia)
{
    const QString sql = QStringLiteral("SELECT (SELECT TOTAL(QTDA) FROM ENTRA WHERE REFERENCIA = ?)"
                                       " - (SELECT TOTAL(QTDA) FROM VENDA WHERE REFERENCIA = ?)"
                                       " - (SELECT TOTAL(QTDA) FROM SAI WHERE REFERENCIA = ?)");
    return arredonda(Banco::valor(sql, {referencia, referencia, referencia}).toDouble());
}

QHash<QString, double> SaldoEstoqueTotalPorReferencia()
{
    // Grouping by REFERENCIA matches exactly the rows that "REFERENCIA = ?" matches for each reference,
    // so every figure equals SaldoEstoqueTotal; the index on (REFERENCIA, QTDA) makes each pass a
    // read of the index alone.
    static const struct
    {
        const char* tabela;
        double sinal;
    } passes[] = {{"ENTRA", 1}, {"VENDA", -1}, {"SAI", -1}};
    QHash<QString, double> saldos;
    saldos.reserve(8192);
    for (const auto& p : passes) {
        QSqlQuery q = Banco::sql(
            QStringLiteral("SELECT REFERENCIA, TOTAL(QTDA) FROM %1 WHERE REFERENCIA IS NOT NULL GROUP BY REFERENCIA")
                .arg(QLatin1String(p.tabela)));
        while (q.next())
            saldos[q.value(0).toString()] += p.sinal * q.value(1).toDouble();
    }
    for (double& s : saldos)
        s = arredonda(s);
    return saldos;
}

QString textoSaldo(double saldo)
{
    saldo = arredonda(saldo);
    QString t = QString::number(saldo, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace tavra
