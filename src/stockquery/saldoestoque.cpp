#include "stockquery/saldoestoque.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QStringList>

namespace tavra {

namespace {

QString somasDasPosicoes()
{
    QStringList s;
    for (int i = 1; i <= 50; ++i)
        s << QStringLiteral("TOTAL(X%1)").arg(i);
    return s.join(QLatin1Char(','));
}

void acumula(const QString& tabela, const QString& referencia, double sinal, SaldoPorTamanho& saldo)
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM %2 WHERE REFERENCIA = ?").arg(somasDasPosicoes(), tabela),
                             {referencia});
    if (q.next())
        for (int i = 0; i < 50; ++i)
            saldo[i] += sinal * q.value(i).toDouble();
}

} // namespace

SaldoPorTamanho SaldoEstoque(const QString& referencia)
{
    SaldoPorTamanho saldo{};
    acumula(QStringLiteral("ENTRA"), referencia, 1, saldo);
    acumula(QStringLiteral("VENDA"), referencia, -1, saldo);
    acumula(QStringLiteral("SAI"), referencia, -1, saldo);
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
    return Banco::valor(sql, {referencia, referencia, referencia}).toDouble();
}

} // namespace tavra
