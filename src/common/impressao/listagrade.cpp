/*
 * Lists the size names of the grid: each non-blank column A1 to A50 of GRADE's first row goes,
 * with its position, into the IMGRADE work table, which the GRADE template then prints to the
 * chosen destination.
 */
#include "listagrade.h"

#include "common/banco.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tavra {

bool imprimeListaGrade(Destino destino, const QString& arquivo)
{
    {
        TabelaTrabalho lista(QStringLiteral("IMGRADE"));
        // The grid is the first row of GRADE, as every screen that shows size names reads it.
        QSqlQuery q = Banco::sql(QStringLiteral("SELECT * FROM GRADE ORDER BY A1 COLLATE PTBR"));
        if (!q.isActive())
            return false;
        if (q.next()) {
            for (int i = 1; i <= 50; ++i) {
                const QString tamanho = Banco::texto(q.value(QStringLiteral("A%1").arg(i))).trimmed();
                if (tamanho.isEmpty())
                    continue;
                // POSICAO is padded to two digits, so column 7 gives "07" and sorting by text
                // keeps the column order.
                if (!lista.adiciona({{QStringLiteral("POSICAO"), QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))},
                                     {QStringLiteral("TAMANHO"), tamanho}}))
                    return false;
            }
        }
        q.finish();
        if (!lista.conclui())
            return false;
    }
    // An empty filter takes every row of IMGRADE, and no value means no label move.
    return ImprimeRelatorio({QStringLiteral("GRADE"), QStringLiteral("IMGRADE"), {}, std::nullopt, {}}, destino, arquivo);
}

} // namespace tavra
