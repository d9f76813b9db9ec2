/*
 * Keeps the four label margin adjustments in table MARGEM: carrega reads the first row and parses
 * each column through le, and grava writes the four current fields back as that row.
 */
#include "labels/margensetiqueta.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"

namespace tavra {

namespace {

const QString Tabela = QStringLiteral("MARGEM");

} // namespace

std::optional<int> MargensEtiqueta::le(const QString& texto)
{
    // Blanks around the text are dropped, so " 7 " reads 7. A leading '+' is refused even though
    // toInt accepts it, so "+5", "100" and "-1" all give no value.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0 || n > Maxima || t.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return n;
}

std::optional<MargensEtiqueta> MargensEtiqueta::carrega()
{
    MargensEtiqueta m;
    // Only the first row by rowid is read, so any further rows never count.
    QSqlQuery q = Banco::sql(QStringLiteral("SELECT M1, M2, M3, M4 FROM MARGEM ORDER BY rowid LIMIT 1"));
    if (!q.isActive())
        return std::nullopt;
    // A table without a row gets one holding the default zeros, so later loads find it.
    if (!q.next()) {
        m.grava();
        return m;
    }
    // A stored text that le refuses, such as "150", counts as 0 rather than failing the whole
    // load.
    m.topo = le(Banco::texto(q.value(0))).value_or(0);
    m.esquerda = le(Banco::texto(q.value(1))).value_or(0);
    m.direita = le(Banco::texto(q.value(2))).value_or(0);
    m.base = le(Banco::texto(q.value(3))).value_or(0);
    return m;
}

bool MargensEtiqueta::grava() const
{
    // One row only: whatever stood there is replaced.
    TabelaTrabalho margens(Tabela, TabelaTrabalho::Alcance::Compartilhada);
    return margens.adiciona({{QStringLiteral("M1"), QString::number(topo)},
                             {QStringLiteral("M2"), QString::number(esquerda)},
                             {QStringLiteral("M3"), QString::number(direita)},
                             {QStringLiteral("M4"), QString::number(base)}}) &&
           margens.conclui();
}

} // namespace tavra
