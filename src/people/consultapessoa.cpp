#include "people/consultapessoa.h"

#include "common/banco.h"

#include <QSqlQuery>

namespace tavra {

QStringList ConsultaPessoa::nomesFornecedores()
{
    // Only the few people classified as suppliers are sorted, not the whole customer register.
    QStringList r;
    QSqlQuery q = Banco::sql(QStringLiteral(
        "SELECT COALESCE(A1, '') AS N FROM CADA WHERE upper(A26) = 'FORNECEDOR' ORDER BY N COLLATE PTBR"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace tavra
