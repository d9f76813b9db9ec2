#include "stockquery/estoquereferencia.h"

#include "common/banco.h"
#include "stockquery/saldoestoque.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra
{

namespace
{

QString nome(const QStringList& nomes, int posicao)
{
    return nomes.value(posicao - 1);
}

} // namespace

QStringList nomesTamanhos()
{
    QStringList nomes;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRADE"));
    const bool temLinha = q.next();
    for (int i = 1; i <= 50; ++i)
        nomes << (temLinha ? Banco::texto(q.value(QStringLiteral("A%1").arg(i))) : QString());
    return nomes;
}

QString normalizaReferencia(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return texto;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return texto;
    QString digitos = t;
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0')))
        digitos.remove(0, 1);
    return digitos.rightJustified(4, QLatin1Char('0'));
}

DetalheEstoque detalhaEstoque(const QString& referencia, const QStringList& nomes)
{
    DetalheEstoque d;
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT E2 FROM GRUPO WHERE GR = ?"), {referencia});
    if (!q.next()) return d;
    d.encontrado = true;
    d.descricao = Banco::texto(q.value(0));
    const SaldoPorTamanho saldos = SaldoEstoque(referencia);
    for (int n = 1; n <= 50; ++n) {
        const double s = saldos[n - 1];
        if (s == 0) continue;
        d.linhas.append({n, nome(nomes, n), s});
        d.total += s;
    }
    return d;
}

QList<LinhaEstoque> linhasVerEstoque(const QString& codigo, const QStringList& nomes)
{
    QList<LinhaEstoque> linhas;
    const QString referencia = codigo.left(4);
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRUPO WHERE GR = ?"), {referencia});
    if (!q.next()) return linhas;
    const SaldoPorTamanho saldos = SaldoEstoque(referencia);
    for (int n = 1; n <= 50; ++n) {
        if (Banco::texto(q.value(QStringLiteral("A%1").arg(n))) != QLatin1String("SIM")) continue;
        linhas.append({n, nome(nomes, n), saldos[n - 1]});
    }
    return linhas;
}

} // namespace tavra
