#include "stockquery/listaestoque.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"
#include "products/consultaproduto.h"
#include "stockquery/saldoestoque.h"

#include <QSqlQuery>

namespace tavra {

ListaEstoque::Montagem ListaEstoque::monta(Tipo tipo, const Progresso& progresso)
{
    // One statement joins the product register (as the products' rules give it) with the grouped stock of every
    // reference: the list costs little more than reading the movements once. A cost or minimum that is empty or not an
    // amount counts as 0, so one odd product never stops the list.
    const QString resu = tipo == Tipo::Geral ? QStringLiteral("SALDO * CUSTO / 10000.0") : QStringLiteral("MINIMO");
    const QString condicao = tipo == Tipo::Geral ? QString() : QStringLiteral(" WHERE SALDO < MINIMO");
    const QString sql =
        QStringLiteral(
            "WITH M AS (%1), P AS (%4),"
            " L AS (SELECT P.GR, P.E2, P.E3, P.E1, P.CUSTO, P.MINIMO, COALESCE(M.SALDO, 0) AS SALDO"
            " FROM P LEFT JOIN M ON M.REFERENCIA = P.GR)"
            " INSERT INTO IMESTO (GR, E2, E3, E7, E1, QTDA, RESU)"
            " SELECT COALESCE(GR, ''), COALESCE(E2, ''), COALESCE(E3, ''), CUSTO, COALESCE(E1, ''), SALDO, %2"
            " FROM L%3 ORDER BY GR")
            .arg(sqlSaldoEstoqueTotalPorReferencia(), resu, condicao, ConsultaProduto::sqlReferenciasParaListas());

    // The rows are written by the statement itself rather than one by one through TabelaTrabalho:
    // on ten years of a store the row-by-row path doubles the time of the list (about 2x the plain
    // grouped pass over the movements, against 1.05x here). The transaction gives the same promise:
    // the table holds the whole new list or, on failure, the previous one.
    // The list is this copy's own, as every report's work table (TabelaTrabalho).
    Montagem r;
    if (!TabelaTrabalho::daConexao(QStringLiteral("IMESTO")))
        return r;
    Transacao t(Transacao::Escreve::SoDaConexao);
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM IMESTO")))
        return r;
    QSqlQuery insere = Banco::sql(sql);
    if (!insere.isActive())
        return r;
    r.linhas = insere.numRowsAffected();
    const auto examinadas = ConsultaProduto::quantas();
    if (!examinadas)
        return r;
    r.examinadas = *examinadas;
    r.ok = t.confirma();
    if (r.ok && progresso)
        progresso(r.examinadas);
    return r;
}

} // namespace tavra
