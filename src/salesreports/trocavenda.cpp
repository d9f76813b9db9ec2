/*
 * Backs the exchange window with lookups and writes. It formats typed sale numbers and quantities,
 * turns a six-character product code into a ProdutoTroca, and makes a return or exchange into one
 * delete or rewrite of the sale's item row through ItensVenda. consulta reads the register by the
 * first four characters and checks the two-digit size position. It names the size from the given
 * or freshly read size grid, and keeps what it read in a FiguraLida that can reload the product
 * later.
 */
#include "salesreports/trocavenda.h"

#include "common/tamanhos.h"
#include "products/gradetamanhos.h"
#include "products/produtovenda.h"

#include <QRegularExpression>

namespace tavra {

namespace {

bool soDigitos(const QString& t)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(t).hasMatch();
}

QString completaZeros(const QString& digitado, int largura)
{
    const QString t = digitado.trimmed();
    // Text with non-digits, or longer than the width, comes back trimmed but unpadded: "123456789"
    // stays as typed.
    if (!soDigitos(t) || t.size() > largura)
        return t;
    return t.rightJustified(largura, QLatin1Char('0'));
}

// What the exchange takes of the product: its description and instalment price; no value when the
// register cannot be read, empty when the product is gone.
std::optional<QByteArray> figuraProduto(const ProdutoVenda::Consulta& c)
{
    if (c.estado == ProdutoVenda::Estado::Falhou)
        return std::nullopt;
    if (!c.produto)
        return QByteArray();
    // A product without an instalment price contributes zero after the newline.
    return c.produto->descricao.toUtf8() + '\n' + QByteArray::number(c.produto->aPrazo.value_or(Money()).raw());
}

} // namespace

QString TrocaVenda::formataNumero(const QString& digitado)
{
    return completaZeros(digitado, 8);
}

TrocaVenda::Consulta TrocaVenda::consulta(const QString& codigo, const std::optional<QStringList>& nomes,
                                          ProdutoTroca* produto)
{
    const ProdutoVenda::Consulta c = ProdutoVenda::carrega(codigo.left(4));
    if (c.estado == ProdutoVenda::Estado::Falhou)
        return Consulta::Falhou;
    // The reference is looked up before the length check, so a code under four characters is
    // reported as reference not found.
    if (c.estado == ProdutoVenda::Estado::NaoEncontrado || codigo.size() < 4)
        return Consulta::ReferenciaNaoEncontrada;
    const QString tamanho = codigo.mid(4);
    const int posicao = tamanho.toInt();
    // For "123405" the size is "05", position 5. A five-character code, "1234AB" (toInt gives 0)
    // or "123451" fails here.
    if (codigo.size() != 6 || !soDigitos(tamanho) || posicao < 1 || posicao > NumeroTamanhos)
        return Consulta::TamanhoInvalido;
    // The size grid is read only when the caller has none.
    const std::optional<QStringList> grade = nomes ? nomes : GradeTamanhos::le();
    if (!grade)
        return Consulta::Falhou;
    produto->codigo = codigo;
    produto->descricao = c.produto->descricao;
    // Positions start at 1 while the list starts at 0.
    produto->tamanho = grade->value(posicao - 1);
    produto->unitario = c.produto->aPrazo.value_or(Money());
    const QString referencia = codigo.left(4);
    produto->lido = FiguraLida(FiguraLida::Escrita::ProdutoTrocado, figuraProduto(c),
                               [referencia] { return figuraProduto(ProdutoVenda::carrega(referencia)); });
    // produto is already filled here, so the SemPreco result still carries it.
    return produto->unitario.roundedToCentavos() > Money() ? Consulta::Encontrado : Consulta::SemPreco;
}

std::optional<int> TrocaVenda::quantidade(const QString& digitada)
{
    const QString t = digitada.trimmed();
    // "00012" passes as 12, "123456" has too many digits, and "0" is below 1.
    if (!soDigitos(t) || t.size() > DigitosQuantidade || t.toInt() < 1)
        return std::nullopt;
    return t.toInt();
}

Resultado TrocaVenda::devolve(const ItemVendido& item)
{
    return ItensVenda::remove(item);
}

Resultado TrocaVenda::troca(const ItemVendido& item, const ProdutoTroca& produto, int quantidade)
{
    // Checked again because a product from a SemPreco look-up may still reach here.
    if (produto.unitario.roundedToCentavos() <= Money())
        return Resultado::Recusado;
    return ItensVenda::reescreve(item, {quantidade, QStringLiteral(">%1-%2").arg(produto.codigo, produto.descricao),
                                        produto.tamanho, produto.unitario, produto.referencia(), produto.posicao(),
                                        produto.lido});
}

} // namespace tavra
