/*
 * Keeps a customer order as a stock exit. The order's own fields are copied onto the movement's
 * name, date and document, and onto extra columns, then read back the same way. Lines and totals
 * go straight to the wrapped movement. The discount is the one figure kept here, and setting it
 * rewrites the movement's total. Saving first copies the header into the movement
 * (preparaMovimento), then saves it and keeps the number the store returns; deleting sends the
 * held number with the movement.
 */
#include "orders/pedidocliente.h"

#include "common/banco.h"
#include "common/tamanhos.h"

namespace tavra {

void PedidoCliente::lanca(Movimento::Linha linha)
{
    m_movimento.lanca(std::move(linha));
}

void PedidoCliente::retira(int indice)
{
    m_movimento.retira(indice);
}

const QString PedidoCliente::DescontoMaiorQuePedido =
    QStringLiteral("O desconto não pode ser maior que o valor do pedido.");

// The range check runs before anything changes, so a refused discount leaves both the discount and
// the total as they were. Example: products 100,00 with discount 15,00 give a total of 85,00,
// while a discount of 120,00 returns false.
bool PedidoCliente::defineDesconto(Money desconto)
{
    if (desconto < Money() || desconto > m_movimento.totalProdutos())
        return false;
    m_desconto = desconto;
    m_movimento.defineTotal(m_movimento.totalProdutos() - desconto);
    return true;
}

ListaOpcoes PedidoCliente::listaFormasPagamento()
{
    return ListaOpcoes(QStringLiteral("FP"));
}

std::optional<QString> PedidoCliente::proximoNumero()
{
    return Movimento::proximoNumero(TipoMovimento::Saida);
}

// The extra columns in a fixed order: pieces, products total, discount, representative, then
// B1..B24, then one A column per size. preparaMovimento writes the same names, so what is saved is
// what carrega asks for.
QStringList PedidoCliente::colunasPedido()
{
    QStringList c{QStringLiteral("NR"), QStringLiteral("TL"), QStringLiteral("DES"), QStringLiteral("EE5")};
    for (int n = 1; n <= NumeroCampos; ++n)
        c << QStringLiteral("B%1").arg(n);
    for (int n = 1; n <= NumeroTamanhos; ++n)
        c << QStringLiteral("A%1").arg(n);
    return c;
}

std::optional<PedidoCliente> PedidoCliente::carrega(const QString& codigo)
{
    const auto m = Movimento::carrega(TipoMovimento::Saida, codigo, colunasPedido());
    // A failed read gives no order at all, never an empty one.
    if (!m)
        return std::nullopt;
    PedidoCliente p;
    p.m_movimento = *m;
    p.codigo = codigo;
    p.cliente = m->nome;
    p.data = m->data;
    p.numeroPedido = m->documento;
    // One empty name per size is put in before the columns are read, so each A column can be
    // written by its index and a size with no stored column keeps an empty name.
    for (int n = 0; n < NumeroTamanhos; ++n)
        p.m_tamanhosGravados << QString();
    // Columns are matched by name: DES, EE5, then the B prefix, then the A prefix. NR and TL match
    // no branch and are not copied.
    for (const auto& [coluna, valor] : m->extras) {
        if (coluna == QLatin1String("DES"))
            p.m_desconto = Money::fromDb(valor);
        else if (coluna == QLatin1String("EE5"))
            p.representante = Banco::texto(valor);
        else if (coluna.startsWith(QLatin1Char('B')))
            p.defineCampo(coluna.mid(1).toInt(), Banco::texto(valor));
        else if (coluna.startsWith(QLatin1Char('A')))
            p.m_tamanhosGravados[coluna.mid(1).toInt() - 1] = Banco::texto(valor);
    }
    return p;
}

void PedidoCliente::preparaMovimento(const QStringList& nomesTamanhos)
{
    // The header is copied into the movement on every save, so edits made to the public fields
    // since loading reach the store.
    m_movimento.codigo = codigo;
    m_movimento.nome = cliente;
    m_movimento.data = data;
    m_movimento.documento = numeroPedido;
    // Labels are wanted or not line by line; the flag is kept as the clerk left it.
    Banco::Colunas e{{QStringLiteral("NR"), pecas()},
                     {QStringLiteral("TL"), totalProdutos().toDb()},
                     {QStringLiteral("DES"), m_desconto.toDb()},
                     {QStringLiteral("EE5"), representante}};
    for (int n = 1; n <= NumeroCampos; ++n)
        e.append({QStringLiteral("B%1").arg(n), campo(n)});
    // The size names at saving: a later change of the grid leaves the order as it was written.
    for (int n = 1; n <= NumeroTamanhos; ++n)
        e.append({QStringLiteral("A%1").arg(n), nomesTamanhos.value(n - 1)});
    // The extras are assigned whole rather than appended, so a second save does not repeat the
    // columns.
    m_movimento.extras = e;
}

Movimento::Gravacao PedidoCliente::grava(const QStringList& nomesTamanhos)
{
    preparaMovimento(nomesTamanhos);
    const Movimento::Gravacao g = m_movimento.grava(TipoMovimento::Saida);
    // Only a successful save changes codigo; the number the store returned is kept, so the next
    // save or delete acts on that row.
    if (g.ok)
        codigo = g.codigo;
    return g;
}

Movimento::Gravacao PedidoCliente::apaga()
{
    // The number held here is copied into the movement first, because it is the one the removal
    // acts on.
    m_movimento.codigo = codigo;
    return m_movimento.apaga(TipoMovimento::Saida);
}

} // namespace tavra
