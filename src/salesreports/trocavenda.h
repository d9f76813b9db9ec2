#pragma once

#include "common/money.h"
#include "sales/itensvenda.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The product handed over in an exchange: a reference of the register in one size position.
struct ProdutoTroca
{
    QString codigo; // reference and two-digit size position
    QString descricao;
    QString tamanho; // the size name
    Money unitario;  // the instalment price, whatever the sale was paid with
    // The price and description as read, read again when the exchange is stored.
    FiguraLida lido;

    QString referencia() const { return codigo.left(4); }
    int posicao() const { return codigo.mid(4, 2).toInt(); }
};

// The exchange or return of one item of a recorded sale. A return deletes the item row; an exchange rewrites
// it as the product handed over, in its size, quantity and price. The sale's total, header, accounts and cash
// book stay as they were; the stock follows at once, since it is counted from the item rows.
class TrocaVenda
{
public:
    // The largest quantity an exchange takes: five digits.
    static constexpr int DigitosQuantidade = 5;
    static constexpr int MaximoQuantidade = 99999;

    // The sale number as the clerk types it: digits become eight digits with zeros in front ("123" ->
    // "00000123"); a longer number and any other text stay as typed (blanks around it taken off).
    static QString formataNumero(const QString& digitado);

    // The item rows of a sale, in the order they were recorded; no value when they cannot be read.
    static std::optional<QList<ItemVendido>> itens(const QString& venda) { return ItensVenda::itens(venda); }

    enum class Consulta { Encontrado, ReferenciaNaoEncontrada, TamanhoInvalido, SemPreco, Falhou };
    // Looks a product code (already formatted) up: its reference in the register and its size position,
    // "01" to "50", whose name comes from `nomes` (read now when not given: a size grid that cannot be read
    // fails the look-up, so no item is rewritten without its size name). *produto is set when found, and
    // when found without a price (SemPreco): the sale hands nothing over at 0,00, nor does an exchange.
    static Consulta consulta(const QString& codigo, const std::optional<QStringList>& nomes, ProdutoTroca* produto);

    // The quantity typed for an exchange: a whole number from 1 with at most DigitosQuantidade digits.
    static std::optional<int> quantidade(const QString& digitada);

    // Deletes the one item row, in one transaction, when it is still as it was read.
    static Resultado devolve(const ItemVendido& item);
    // Rewrites the one item row as `quantidade` pieces of the product, when it is still as it was read:
    // quantity, code and description, size name, unit price, line total, reference and the pieces in the
    // product's size position (every other position 0).
    static Resultado troca(const ItemVendido& item, const ProdutoTroca& produto, int quantidade);
};

} // namespace tavra
