#include "stockquery/listaestoque.h"

#include "common/banco.h"
#include "common/money.h"
#include "stockquery/saldoestoque.h"

#include <QSqlError>
#include <QSqlQuery>

namespace tavra {

namespace {

// A minimum stock that is empty or not a number counts as no minimum (0).
double minimo(const QVariant& v)
{
    if (v.isNull())
        return 0;
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok)
        d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? d : 0;
}

} // namespace

ListaEstoque::Resultado ListaEstoque::monta(Tipo tipo, const Progresso& progresso)
{
    Resultado r;
    const QHash<QString, double> saldos = SaldoEstoqueTotalPorReferencia();

    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM IMESTO")))
        return r;
    QSqlQuery insere(Banco::db());
    if (!insere.prepare(QStringLiteral("INSERT INTO IMESTO (GR, E2, E3, E7, E1, QTDA, RESU) VALUES (?, ?, ?, ?, ?, ?, ?)")))
        return r;
    QSqlQuery ref = Banco::sql(QStringLiteral("SELECT GR, E2, E3, E7, E1, E5 FROM GRUPO ORDER BY GR"));
    if (!ref.isActive())
        return r;
    while (ref.next()) {
        ++r.examinadas;
        if (progresso)
            progresso(r.examinadas);
        const QVariant gr = ref.value(0);
        const double saldo = gr.isNull() ? 0.0 : saldos.value(gr.toString(), 0.0);
        const Money custo = Money::fromDb(ref.value(3));
        double resu = 0;
        if (tipo == Tipo::Geral) {
            resu = saldo * custo.toDouble();
        } else {
            const double min = minimo(ref.value(5));
            if (!(saldo < min))
                continue;
            resu = min;
        }
        insere.bindValue(0, Banco::texto(gr));
        insere.bindValue(1, Banco::texto(ref.value(1)));
        insere.bindValue(2, Banco::texto(ref.value(2)));
        insere.bindValue(3, custo.toDb());
        insere.bindValue(4, Banco::texto(ref.value(4)));
        insere.bindValue(5, saldo);
        insere.bindValue(6, resu);
        if (!insere.exec()) {
            qWarning().noquote() << "IMESTO:" << insere.lastError().text();
            return r;
        }
        ++r.linhas;
    }
    r.ok = t.confirma();
    return r;
}

} // namespace tavra
