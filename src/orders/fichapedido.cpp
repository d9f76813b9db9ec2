#include "orders/fichapedido.h"

#include "common/banco.h"
#include "common/tabelatrabalho.h"
#include "orders/pedidocliente.h"
#include "products/consultaproduto.h"
#include "products/gradetamanhos.h"
#include "stock/quantidade.h"

#include <QHash>

namespace tavra {

QStringList FichaPedido::tamanhos(const std::array<double, NumeroTamanhos>& pecas, const QStringList& nomes)
{
    QStringList linhas{QString()};
    for (int n = 0; n < NumeroTamanhos; ++n) {
        if (pecas[n] == 0)
            continue;
        const QString nome = nomes.value(n).trimmed();
        const QString parte = QStringLiteral("%1: %2").arg(nome.isEmpty() ? QStringLiteral("T%1").arg(n + 1) : nome,
                                                           numeroSimples(pecas[n]));
        QString& atual = linhas.last();
        if (atual.isEmpty())
            atual = parte;
        else if (atual.size() + 2 + parte.size() <= MaximoCaracteres)
            atual += QStringLiteral("  ") + parte;
        else
            linhas << parte;
    }
    return linhas;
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

    TabelaTrabalho ficha(QString::fromLatin1(Tabela));
    QHash<QString, QString> descricoes;
    int ordem = 0;
    for (const Movimento::Linha& l : pedido->linhas()) {
        if (!descricoes.contains(l.referencia)) {
            const auto produto = ConsultaProduto::carrega(l.referencia);
            if (produto.falhou())
                return std::nullopt;
            descricoes.insert(l.referencia, produto ? produto->descricao : QString());
        }
        const QStringList partes = tamanhos(l.tamanhos, nomes);
        for (int i = 0; i < partes.size(); ++i) {
            QVariantMap v{{QStringLiteral("CODIGO"), pedido->codigo},
                          {QStringLiteral("NOME"), pedido->cliente},
                          {QStringLiteral("DATA"), pedido->data},
                          {QStringLiteral("TIPO"), pedido->numeroPedido},
                          {QStringLiteral("EE5"), pedido->representante}};
            for (int n = 1; n <= PedidoCliente::NumeroCampos; ++n)
                v.insert(QStringLiteral("B%1").arg(n), pedido->campo(n));
            v.insert(QVariantMap{{QStringLiteral("NR"), pedido->pecas()},
                                 {QStringLiteral("TL"), pedido->totalProdutos().toDb()},
                                 {QStringLiteral("DES"), pedido->desconto().toDb()},
                                 {QStringLiteral("TOTAL"), pedido->total().toDb()},
                                 {QStringLiteral("ITENS"), int(pedido->linhas().size())},
                                 {QStringLiteral("ORDEM"), ++ordem},
                                 {QStringLiteral("TAMANHOS"), partes.at(i)}});
            // The sizes that do not fit go on to rows of their own below the line.
            if (i == 0)
                v.insert(QVariantMap{{QStringLiteral("REFERENCIA"), l.referencia},
                                     {QStringLiteral("DESCRICAO"), descricoes.value(l.referencia)},
                                     {QStringLiteral("QTDA"), l.qtda},
                                     {QStringLiteral("VALOR"), l.valor.toDb()},
                                     {QStringLiteral("SUBTOTAL"), l.subtotal().toDb()},
                                     {QStringLiteral("ET"), l.etiqueta},
                                     {QStringLiteral("QTDATEXTO"), numeroSimples(l.qtda)},
                                     {QStringLiteral("VALORTEXTO"), l.valor.toString()},
                                     {QStringLiteral("SUBTOTALTEXTO"), l.subtotal().toString()}});
            if (!ficha.adiciona(v))
                return std::nullopt;
        }
    }
    if (!ficha.conclui())
        return std::nullopt;
    return int(pedido->linhas().size());
}

} // namespace tavra
