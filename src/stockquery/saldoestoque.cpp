#include "stockquery/saldoestoque.h"

#include "common/banco.h"
#include "stock/movimento.h"

#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <functional>
#include <map>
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

LeituraQuantidades leituraVendidas = nullptr;
// The per-size statements, one per stretch of sizes asked for, built once for the reads handed over
// (emptied when they change). The key is the first position times 100 plus the last.
QHash<int, QString> guardadoPorTamanho;

// The reads the balance is made of, each the SELECT of `colunas(sinal)` over one kind of movement's rows
// followed by `resto`: entries add ("" as sign), sales and exits subtract ("-"). Orders are kept as exits
// and count as such from their save; once the exit posted from an order is stored, that exit takes the
// pieces out instead, and the order's rows are given back (added), so the goods leave once.
QStringList parcelas(const std::function<QString(const QString& sinal)>& colunas, const QString& resto)
{
    const QString menos = QStringLiteral("-");
    QStringList p{Movimento::sqlQuantidades(TipoMovimento::Entrada, colunas(QString()), resto)};
    if (leituraVendidas)
        p << leituraVendidas(colunas(menos), resto);
    p << Movimento::sqlQuantidades(TipoMovimento::Saida, colunas(menos), resto);
    p << Movimento::sqlPedidosLancados(colunas(QString()), resto);
    return p;
}

// One statement for the movements: one row per kind with the sums of the sizes from `primeira` to
// `ultima`, led by the sign the kind's quantities take. Each sum costs about as much as reading the row,
// so a screen that shows half of the grid sums only that half. Only the owners' fixed texts ever reach the
// SQL text; the reference is bound.
QString sqlPorTamanho(int primeira, int ultima)
{
    QString& guardado = guardadoPorTamanho[primeira * 100 + ultima];
    if (!guardado.isEmpty())
        return guardado;
    QStringList somas;
    for (int i = primeira; i <= ultima; ++i)
        somas << QStringLiteral("TOTAL(X%1)").arg(i);
    const QString s = somas.join(QLatin1Char(','));
    guardado = parcelas([&s](const QString& sinal) { return sinal + QStringLiteral("1,") + s; },
                        QStringLiteral("WHERE REFERENCIA = ?"))
                   .join(QLatin1String(" UNION ALL "));
    return guardado;
}

// Preparing the fifty-sum statement costs a fair part of running it, and the screens ask for one
// reference after another, so it is prepared once per connection and kept. The driver pointer tells a
// reopened database (a new connection, a new driver) from the one the statement was prepared on.
class PorTamanhoPreparado
{
public:
    QSqlQuery* executa(const QString& referencia, int primeira, int ultima)
    {
        QSqlDriver* driver = Banco::db().driver();
        if (!driver)
            return nullptr;
        const QString sql = sqlPorTamanho(primeira, ultima);
        if (m_driver != driver || !m_consulta || m_sql != sql) {
            m_sql = sql;
            prepara(driver);
        }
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
        if (q->prepare(m_sql))
            m_consulta = std::move(q);
    }

    bool roda(const QString& referencia)
    {
        for (int i = 0; i < int(m_sql.count(QLatin1Char('?'))); ++i)
            m_consulta->bindValue(i, referencia);
        return m_consulta->exec();
    }

    QPointer<QSqlDriver> m_driver;
    QString m_sql;
    std::unique_ptr<QSqlQuery> m_consulta;
};

} // namespace

void defineQuantidadesVendidas(LeituraQuantidades leitura)
{
    leituraVendidas = leitura;
    guardadoPorTamanho.clear();
}

Achado<SaldoPorTamanho> LeSaldoEstoque(const QString& referencia)
{
    return LeSaldoEstoque(referencia, 1, NumeroTamanhos);
}

Achado<SaldoPorTamanho> LeSaldoEstoque(const QString& referencia, int primeira, int ultima)
{
    if (primeira < 1 || ultima > NumeroTamanhos || primeira > ultima)
        return Achado<SaldoPorTamanho>::falha();
    // One prepared statement per stretch of sizes: the whole grid, and the halves the group table shows.
    static std::map<int, PorTamanhoPreparado> preparados;
    QSqlQuery* q = preparados[primeira * 100 + ultima].executa(referencia, primeira, ultima);
    if (!q)
        return Achado<SaldoPorTamanho>::falha();
    SaldoPorTamanho saldo{};
    while (q->next()) {
        const double sinal = q->value(0).toDouble();
        for (int i = primeira; i <= ultima; ++i)
            saldo[size_t(i - 1)] += sinal * q->value(i - primeira + 1).toDouble();
    }
    // A read broken off half way is no balance.
    const bool lido = q->lastError().type() == QSqlError::NoError;
    // Done with the rows: the statement lets go of the database until the next reference.
    q->finish();
    if (!lido)
        return Achado<SaldoPorTamanho>::falha();
    for (double& s : saldo)
        s = arredonda(s);
    return saldo;
}

SaldoPorTamanho SaldoEstoque(const QString& referencia)
{
    const Achado<SaldoPorTamanho> saldo = LeSaldoEstoque(referencia);
    if (saldo.falhou())
        qWarning("stock: the balance per size could not be read");
    return saldo.valorOu({});
}

double SaldoEstoque(const QString& referencia, int posicao)
{
    if (posicao < 1 || posicao > NumeroTamanhos)
        return 0;
    const Achado<SaldoPorTamanho> saldo = LeSaldoEstoque(referencia, posicao, posicao);
    if (saldo.falhou())
        qWarning("stock: the balance per size could not be read");
    return saldo.valorOu({})[size_t(posicao - 1)];
}

Achado<double> LeSaldoEstoqueTotal(const QString& referencia)
{
    const QStringList p = parcelas([](const QString& sinal) { return sinal + QStringLiteral("TOTAL(QTDA) AS S"); },
                                   QStringLiteral("WHERE REFERENCIA = ?"));
    QString sql = QStringLiteral("SELECT TOTAL(S) FROM (%1)").arg(p.join(QLatin1String(" UNION ALL ")));
    // TOTAL always answers one row: no value is a read that failed.
    const QVariant total = Banco::valor(sql, QVariantList(p.size(), referencia));
    if (!total.isValid())
        return Achado<double>::falha();
    return arredonda(total.toDouble());
}

double SaldoEstoqueTotal(const QString& referencia)
{
    const Achado<double> total = LeSaldoEstoqueTotal(referencia);
    if (total.falhou())
        qWarning("stock: the balance of a reference could not be read");
    return total.valorOu(0);
}

QString sqlSaldoEstoqueTotalPorReferencia()
{
    // Grouping by REFERENCIA matches exactly the rows that "REFERENCIA = ?" matches for each reference,
    // so every figure equals SaldoEstoqueTotal; with the index on (REFERENCIA, QTDA) each pass reads
    // the index alone, and only the few thousand per-kind sums are added up afterwards.
    const QStringList p =
        parcelas([](const QString& sinal) { return QStringLiteral("REFERENCIA, %1TOTAL(QTDA) AS T").arg(sinal); },
                 QStringLiteral("WHERE REFERENCIA IS NOT NULL GROUP BY REFERENCIA"));
    return QStringLiteral("SELECT REFERENCIA, ROUND(TOTAL(T), 4) AS SALDO FROM (%1) GROUP BY REFERENCIA")
        .arg(p.join(QLatin1String(" UNION ALL ")));
}

Achado<QHash<QString, double>> SaldoEstoqueTotalPorReferencia()
{
    QHash<QString, double> saldos;
    QSqlQuery q = Banco::sql(sqlSaldoEstoqueTotalPorReferencia());
    if (!q.isActive())
        return Achado<QHash<QString, double>>::falha();
    while (q.next())
        saldos.insert(q.value(0).toString(), arredonda(q.value(1).toDouble()));
    if (q.lastError().type() != QSqlError::NoError)
        return Achado<QHash<QString, double>>::falha();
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
