#pragma once

#include "common/figuralida.h"
#include "common/money.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tavra {

// One item row of a recorded sale, as the exchange shows it and takes it back.
struct ItemVendido
{
    qint64 linha = 0; // the row in the sale items table
    QString venda;    // the sale's eight-digit number
    double quantidade = 0;
    QString produto; // ">" code "-" description, as sold
    QString tamanho; // the size name
    Money unitario;
    Money total;
    // The row as it was read: a change checks that it is still so.
    QByteArray assinatura;

    // The six-character product code inside the item's text, and its description.
    QString codigo() const { return produto.mid(1, 6); }
    QString descricao() const { return produto.mid(8); }
};

// What an item row becomes when the product handed over in an exchange takes its place.
struct ItemTrocado
{
    int quantidade = 0;
    QString produto; // ">" code "-" description
    QString tamanho; // the size name
    Money unitario;
    QString referencia;
    int posicao = 0; // the size position (1..NumeroTamanhos) that holds the pieces
    // The product's price and description as they were read for the exchange: the row is rewritten only
    // while they still hold (a default figure checks nothing).
    FiguraLida produtoLido;
};

// The item rows of recorded sales, after the sale: read one sale's rows, take one back or rewrite it.
// The sale's total, header, accounts and cash book stay as they were.
class ItensVenda
{
public:
    // The item rows of a sale, in the order they were recorded; no value when they cannot be read.
    static std::optional<QList<ItemVendido>> itens(const QString& venda);

    // Deletes the one item row, in one transaction, when it is still as it was read. NaoEncontrado: the row
    // is no longer that sale's (taken back, or its sale reversed, meanwhile); AlteradoEmOutraTela: changed
    // meanwhile; Falhou: unreadable or refused. Anything but Feito changed nothing.
    static Resultado remove(const ItemVendido& item);
    // Rewrites the one item row as `novo`, when it is still as it was read: quantity, product text, size
    // name, unit price, line total, reference and the pieces in its size position (every other position 0).
    // The answers are those of remove(); AlteradoEmOutraTela also when the product's figure changed.
    static Resultado reescreve(const ItemVendido& item, const ItemTrocado& novo);

    // The sold quantities, as the stock balance reads them (handed to it when the program starts): the
    // SELECT of `colunas` over the item rows (REFERENCIA, QTDA, X1..X50) followed by `resto` (a WHERE, a
    // GROUP BY).
    static QString sqlQuantidadesVendidas(const QString& colunas, const QString& resto);
};

} // namespace tavra
