#include "orders/fichapedido.h"

#include "common/banco.h"
#include "orders/pedidocliente.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/quantidade.h"

#include <QHash>

namespace tavra {

QString FichaPedido::tamanhos(const std::array<double, NumeroTamanhos>& pecas, const QStringList& nomes)
{
    QStringList partes;
    for (int n = 0; n < NumeroTamanhos; ++n) {
        if (pecas[n] == 0)
            continue;
        const QString nome = nomes.value(n).trimmed();
        partes << QStringLiteral("%1: %2").arg(nome.isEmpty() ? QStringLiteral("T%1").arg(n + 1) : nome,
                                               numeroSimples(pecas[n]));
    }
    return partes.join(QStringLiteral("  "));
}

std::optional<int> FichaPedido::prepara(const QString& codigo)
{
    const auto pedido = PedidoCliente::carrega(codigo);
    if (!pedido)
        return std::nullopt;
    // An order keeps the size names it was saved with; a stock exit has none and shows today's grid.
    QStringList nomes = pedido->tamanhosGravados();
    bool semNomes = true;
    for (const QString& n : std::as_const(nomes))
        semNomes = semNomes && n.isEmpty();
    if (semNomes)
        nomes = GradeTamanhos::nomes();

    Transacao t;
    if (!t.iniciada() || !Banco::exec(QStringLiteral("DELETE FROM IMPEDIDO")))
        return std::nullopt;
    QHash<QString, QString> descricoes;
    int ordem = 0;
    for (const Movimento::Linha& l : pedido->linhas()) {
        if (!descricoes.contains(l.referencia)) {
            const auto produto = ConsultaProduto::carrega(l.referencia);
            descricoes.insert(l.referencia, produto ? produto->descricao : QString());
        }
        Banco::Colunas v{{QStringLiteral("CODIGO"), pedido->codigo},
                         {QStringLiteral("NOME"), pedido->cliente},
                         {QStringLiteral("DATA"), pedido->data},
                         {QStringLiteral("TIPO"), pedido->numeroPedido},
                         {QStringLiteral("EE5"), pedido->representante}};
        for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
            v.append({QStringLiteral("B%1").arg(n), pedido->campo(n)});
        v += Banco::Colunas{{QStringLiteral("NR"), pedido->pecas()},
                            {QStringLiteral("TL"), pedido->totalProdutos().toDb()},
                            {QStringLiteral("DES"), pedido->desconto().toDb()},
                            {QStringLiteral("TOTAL"), pedido->total().toDb()},
                            {QStringLiteral("ORDEM"), ++ordem},
                            {QStringLiteral("REFERENCIA"), l.referencia},
                            {QStringLiteral("DESCRICAO"), descricoes.value(l.referencia)},
                            {QStringLiteral("TAMANHOS"), tamanhos(l.tamanhos, nomes)},
                            {QStringLiteral("QTDA"), l.qtda},
                            {QStringLiteral("VALOR"), l.valor.toDb()},
                            {QStringLiteral("SUBTOTAL"), l.subtotal().toDb()},
                            {QStringLiteral("ET"), l.etiqueta}};
        if (!Banco::insere(QString::fromLatin1(Tabela), v))
            return std::nullopt;
    }
    if (!t.confirma())
        return std::nullopt;
    return ordem;
}

} // namespace tavra
