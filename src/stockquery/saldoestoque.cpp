#include "stockquery/saldoestoque.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>
#include <cmath>

namespace tavra
{

namespace
{

// Quantities are kept to four decimals, like the amounts they are priced with; rounding the result
// there keeps 0.1 + 0.2 - 0.3 from showing up as a tiny stock.
double arredonda(double v)
{
    const double r = std::round(v * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r;
}

// One statement for the three tables: one row per table with the fifty sums, led by the sign the
// table's quantities take (outflows subtract). Only the fixed names below ever reach the SQL text.
const QString& sqlPorTamanho()
{
    static const QString sql = [] {
        QStringList somas;
        for (int i = 1; i <= 50; ++i)
            somas << QStringLiteral("TOTAL(X%1)").arg(i);
        const QString s = somas.join(QLatin1Char(','));
        return QStringLiteral("SELECT 1,%1 FROM ENTRA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT -1,%1 FROM VENDA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT -1,%1 FROM SAI WHERE REFERENCIA = ?")
            .arg(s);
    }();
    return sql;
}

} // namespace

SaldoPorTamanho SaldoEstoque(const QString& referencia)
{
    SaldoPorTamanho saldo{};
    QSqlQuery q = Banco::sql(sqlPorTamanho(), {referencia, referencia, referencia});
    while (q.next()) {
        const double sinal = q.value(0).toDouble();
        for (int i = 0; i < 50; ++i)
            saldo[i] += sinal * q.value(i + 1).toDouble();
    }
    for (double& s : saldo)
        s = arredonda(s);
    return saldo;
}

double SaldoEstoque(const QString& referencia, int posicao)
{
    if (posicao < 1 || posicao > 50) return 0;
    return SaldoEstoque(referencia)[posicao - 1];
}

double SaldoEstoqueTotal(const QString& referencia)
{
    const QString sql = QStringLiteral("SELECT (SELECT TOTAL(QTDA) FROM ENTRA WHERE REFERENCIA = ?)"
                                       " - (SELECT TOTAL(QTDA) FROM VENDA WHERE REFERENCIA = ?)"
                                       " - (SELECT TOTAL(QTDA) FROM SAI WHERE REFERENCIA = ?)");
    return arredonda(Banco::valor(sql, {referencia, referencia, referencia}).toDouble());
}

const QString& sqlSaldoEstoqueTotalPorReferencia()
{
    // Grouping by REFERENCIA matches exactly the rows that "REFERENCIA = ?" matches for each reference,
    // so every figure equals SaldoEstoqueTotal; with the index on (REFERENCIA, QTDA) each pass reads
    // the index alone, and only the few thousand per-table sums are added up afterwards.
    static const QString sql = QStringLiteral(
        "SELECT REFERENCIA, ROUND(TOTAL(T), 4) AS SALDO FROM ("
        "SELECT REFERENCIA, TOTAL(QTDA) AS T FROM ENTRA WHERE REFERENCIA IS NOT NULL GROUP BY REFERENCIA"
        " UNION ALL SELECT REFERENCIA, -TOTAL(QTDA) FROM VENDA WHERE REFERENCIA IS NOT NULL GROUP BY "
        "REFERENCIA"
        " UNION ALL SELECT REFERENCIA, -TOTAL(QTDA) FROM SAI WHERE REFERENCIA IS NOT NULL GROUP BY REFERENCIA"
        ") GROUP BY REFERENCIA");
    return sql;
}

QHash<QString, double> SaldoEstoqueTotalPorReferencia()
{
    QHash<QString, double> saldos;
    QSqlQuery q = Banco::sql(sqlSaldoEstoqueTotalPorReferencia());
    while (q.next())
        saldos.insert(q.value(0).toString(), arredonda(q.value(1).toDouble()));
    return saldos;
}

QString textoSaldo(double saldo)
{
    saldo = arredonda(saldo);
    QString t = QString::number(saldo, 'f', 4);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace tavra
