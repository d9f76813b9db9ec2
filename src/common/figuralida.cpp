/*
 * Keeps a figure read before a write and checks it again inside the write's transaction. A
 * FiguraLida holds the bytes its reader gave first; confere reads again and compares them. One
 * observer, shared by every figure in the process, is told of each check.
 */
#include "common/figuralida.h"

#include "common/banco.h"

namespace tavra {

namespace {

// A function-local static, made on first use and empty until a test sets one.
FiguraLida::Observador& observador()
{
    static FiguraLida::Observador o;
    return o;
}

} // namespace

QList<FiguraLida::Escrita> FiguraLida::escritas()
{
    using E = Escrita;
    return {E::FechamentoCaixa,    E::ContagemEstoque, E::ApagaSaldoZero, E::PedidoNaEntrada,
            E::MovimentoCarregado, E::LoteEtiquetas,   E::ProdutoTrocado};
}

QString FiguraLida::nome(Escrita escrita)
{
    switch (escrita) {
    case Escrita::FechamentoCaixa:
        return QStringLiteral("fechamento do caixa");
    case Escrita::ContagemEstoque:
        return QStringLiteral("contagem do balanço");
    case Escrita::ApagaSaldoZero:
        return QStringLiteral("apaga saldo = 0");
    case Escrita::PedidoNaEntrada:
        return QStringLiteral("pedido entregue à movimentação");
    case Escrita::MovimentoCarregado:
        return QStringLiteral("movimentação carregada");
    case Escrita::LoteEtiquetas:
        return QStringLiteral("lote de etiquetas");
    case Escrita::ProdutoTrocado:
        return QStringLiteral("produto da troca");
    }
    return QString();
}

QByteArray FiguraLida::quantidade(double valor)
{
    // Seventeen significant digits give back the very double.
    return QByteArray::number(valor, 'g', 17);
}

// Reads at once when a reader is given; with no reader, or a failed read, the figure stays unread
// and every check fails.
FiguraLida::FiguraLida(Escrita escrita, Leitor leitor) : m_escrita(escrita), m_leitor(std::move(leitor))
{
    if (m_leitor)
        m_lida = m_leitor();
}

FiguraLida::FiguraLida(Escrita escrita, std::optional<QByteArray> lida, Leitor leitor)
    : m_escrita(escrita), m_lida(std::move(lida)), m_leitor(std::move(leitor))
{}

Resultado FiguraLida::confere(const Transacao& transacao) const
{
    Resultado r = Resultado::Falhou;
    // Falhou stands unless the transaction is open, a first read exists and the second read
    // succeeds; only then do equal bytes mean Feito.
    if (transacao.iniciada() && m_lida && m_leitor) {
        const std::optional<QByteArray> agora = m_leitor();
        if (agora)
            r = *agora == *m_lida ? Resultado::Feito : Resultado::AlteradoEmOutraTela;
    }
    if (observador())
        observador()(m_escrita, r);
    return r;
}

void FiguraLida::defineObservador(Observador o)
{
    observador() = std::move(o);
}

} // namespace tavra
