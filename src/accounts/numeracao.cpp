/*
 * Finds a table's next number by reading its non-null keys from the highest text down. It keeps
 * the largest key that is made only of digits and no wider than the width, and stops at the first
 * such key of full width.
 */
#include "numeracao.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

std::optional<QString> Numeracao::proxima(const QString& tabela, const QString& coluna, int largura)
{
    QSqlQuery q(Banco::db());
    q.setForwardOnly(true);
    const QString c = Banco::identificador(coluna);
    if (!q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1 DESC")
                       .arg(c, Banco::identificador(tabela))) ||
        !q.exec())
        return std::nullopt;
    qint64 maior = 0;
    while (q.next()) {
        const QString chave = q.value(0).toString();
        if (chave.isEmpty() || chave.size() > largura)
            continue;
        bool digitos = true;
        for (const QChar ch : chave)
            digitos = digitos && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digitos)
            continue;
        maior = qMax(maior, chave.toLongLong());
        if (chave.size() == largura)
            break;
    }
    const QString r = QStringLiteral("%1").arg(maior + 1, largura, 10, QLatin1Char('0'));
    // When the highest key is all nines, for example 999999 at width 6, the next number 1000000 is
    // seven wide, so no number is left.
    if (r.size() > largura)
        return std::nullopt;
    return r;
}

} // namespace tavra
