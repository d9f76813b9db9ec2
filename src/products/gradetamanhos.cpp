#include "products/gradetamanhos.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QVariantList>

namespace tavra {

namespace {

QStringList colunasNomes()
{
    QStringList c;
    for (int n = 1; n <= GradeTamanhos::Posicoes; ++n)
        c << QStringLiteral("A%1").arg(n);
    return c;
}

} // namespace

QStringList GradeTamanhos::nomes()
{
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT %1 FROM GRADE ORDER BY A1 LIMIT 1").arg(colunasNomes().join(QLatin1Char(','))));
    QStringList r;
    if (!q.next())
        return r;
    for (int n = 0; n < Posicoes; ++n)
        r << Banco::texto(q.value(n));
    return r;
}

bool GradeTamanhos::grava(const QStringList& nomes)
{
    QVariantList valores;
    for (int n = 0; n < Posicoes; ++n)
        valores << (n < nomes.size() ? nomes.at(n) : QString());
    for (QVariant& v : valores)
        if (v.toString().isNull())
            v = QString(QLatin1String(""));
    const QStringList cols = colunasNomes();

    Transacao t;
    const QVariant linha = Banco::valor(QStringLiteral("SELECT rowid FROM GRADE ORDER BY A1 LIMIT 1"));
    bool ok = false;
    if (linha.isValid() && !linha.isNull()) {
        QStringList sets;
        for (const QString& c : cols)
            sets << c + QStringLiteral(" = ?");
        QVariantList comChave = valores;
        comChave << linha;
        ok = Banco::exec(QStringLiteral("UPDATE GRADE SET %1 WHERE rowid = ?").arg(sets.join(QLatin1Char(','))), comChave);
    } else {
        QStringList marcas;
        for (int n = 0; n < Posicoes; ++n)
            marcas << QStringLiteral("?");
        ok = Banco::exec(QStringLiteral("INSERT INTO GRADE (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))), valores);
    }
    return ok && t.confirma();
}

} // namespace tavra
