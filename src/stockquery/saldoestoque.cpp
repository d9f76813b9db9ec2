#include "stockquery/saldoestoque.h"

#include "common/banco.h"

#include <QPointer>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <memory>

namespace tavra {

namespace {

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
        for (int i = 1; i <= NumeroTamanhos; ++i)
            somas << QStringLiteral("TOTAL(X%1)").arg(i);
        const QString s = somas.join(QLatin1Char(','));
        return QStringLiteral("SELECT 1,%1 FROM ENTRA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT -1,%1 FROM VENDA WHERE REFERENCIA = ?"
                              " UNION ALL SELECT -1,%1 FROM SAI WHERE REFERENCIA = ?")
            .arg(s);
    }();
    return sql;
}

// Preparing the fifty-sum statement costs a fair part of running it, and the screens ask for one
// reference after another, so it is prepared once per connection and kept. The driver pointer tells a
// reopened database (a new connection, a new driver) from the one the statement was prepared on.
class PorTamanhoPreparado
{
public:
    QSqlQuery* executa(const QString& referencia)
    {
        QSqlDriver* driver = Banco::db().driver();
        if (!driver)
            return nullptr;
        if (m_driver != driver || !m_consulta)
            prepara(driver);
        if (m_consulta && roda(referencia))
            return m_consulta.get();
        // The connection may have been closed and opened again under the same driver: prepare anew.
        prepara(driver);
        return m_consulta && roda(referencia) ? m_consulta.get() : nullptr;
    }

private:
    void prepara(QSqlDriver* driver)
    {
        m_consulta.reset();
        m_driver = driver;
        auto q = std::make_unique<QSqlQuery>(Banco::db());
        q->setForwardOnly(true);
        if (q->prepare(sqlPorTamanho()))
            m_consulta = std::move(q);
    }

    bool roda(const QString& referencia)
    {
        for (int i = 0; i < 3; ++i)
            m_consulta->bindValue(i, referencia);
        return m_consulta->exec();
    }

    QPointer<QSqlDriver> m_driver;
    std::unique_ptr<QSqlQuery> m_consulta;
};

} // namespace

SaldoPorTamanho SaldoEstoque(const QString& referencia)
{
    static PorTamanhoPreparado preparado;
    SaldoPorTamanho saldo{};
    QSqlQuery* q = preparado.executa(referencia);
    if (!q) {
        qWarning("stock: the balance per size could not be read");
        return saldo;
    }
    while (q->next()) {
        const double sinal = q->value(0).toDouble();
        for (int i = 0; i < NumeroTamanhos; ++i)
            saldo[i] += sinal * q->value(i + 1).toDouble();
    }
    // Done with the rows: the statement lets go of the database until the next reference.
    q->finish();
    for (double& s : saldo)
        s = arredonda(s);
    return saldo;
}

double SaldoEstoque(const QString& referencia, int posicao)
{
    if (posicao < 1 || posicao > NumeroTamanhos)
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
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

} // namespace tavra
