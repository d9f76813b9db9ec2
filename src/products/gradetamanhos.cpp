/*
 * Reads and writes the size-grid names in the A1..An columns of the GRADE table, taking the first
 * row by A1 and then rowid as the grid. assinatura fingerprints every row through
 * Banco::assinatura. The checked grava runs its update or insert inside Banco::seIntacto, so the
 * write happens only while the stored fingerprint still matches the one the caller loaded. It then
 * reports the fingerprint read just after writing.
 */
#include "products/gradetamanhos.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

namespace {

QStringList colunasNomes()
{
    QStringList c;
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("A%1").arg(n);
    return c;
}

// The one row every screen reads the names from.
const QString Linha = QStringLiteral("SELECT rowid, %1 FROM GRADE ORDER BY A1, rowid LIMIT 1");

QString consulta()
{
    return Linha.arg(colunasNomes().join(QLatin1Char(',')));
}

// Every stored row of the grid, as a screen fingerprints them when it loads the names.
Banco::Leitura leituraGrade()
{
    return {{QStringLiteral("SELECT rowid, * FROM GRADE ORDER BY rowid"), {}}};
}

} // namespace

std::optional<QStringList> GradeTamanhos::le()
{
    QSqlQuery q = Banco::sql(consulta());
    if (!q.isActive())
        return std::nullopt;
    QStringList r;
    if (!q.next())
        return r;
    // Column 0 of the query is rowid, so the names start at index 1.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        r << Banco::texto(q.value(n));
    return r;
}

std::optional<QByteArray> GradeTamanhos::assinatura()
{
    return Banco::assinatura(leituraGrade());
}

bool GradeTamanhos::grava(const QStringList& nomes)
{
    const auto atual = assinatura();
    return atual && grava(nomes, *atual) == Resultado::Feito;
}

Resultado GradeTamanhos::grava(const QStringList& nomes, const QByteArray& carregada, QByteArray* nova)
{
    Banco::Colunas valores;
    const QStringList cols = colunasNomes();
    for (int n = 0; n < NumeroTamanhos; ++n) {
        const QString nome = n < nomes.size() ? nomes.at(n) : QString();
        // Names past the end of the list and null names are both stored as empty text, never as
        // NULL.
        valores.append({cols.at(n), nome.isNull() ? QString(QLatin1String("")) : nome});
    }

    QByteArray depois;
    const Resultado r = Banco::seIntacto(leituraGrade(), carregada, [&valores, &depois] {
        QSqlQuery q = Banco::sql(consulta());
        if (!q.isActive())
            return false;
        bool ok = false;
        if (q.next()) {
            const QVariant linha = q.value(0);
            // The select is finished before the update runs on the row it found.
            q.finish();
            // The update counts as done only when exactly one row changed.
            ok = Banco::atualiza(QStringLiteral("GRADE"), valores, {{QStringLiteral("rowid"), linha}}).value_or(0) == 1;
        } else {
            ok = Banco::insere(QStringLiteral("GRADE"), valores);
        }
        const auto lida = ok ? assinatura() : std::nullopt;
        if (lida)
            depois = *lida;
        return lida.has_value();
    });
    if (r == Resultado::Feito && nova)
        *nova = depois;
    return r;
}

} // namespace tavra
