#pragma once

#include "common/achado.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tavra {

// One line of a per-size stock view: the size position (1..NumeroTamanhos), its name in the size grid and the
// reference's stock there.
struct LinhaEstoque
{
    int posicao = 0;
    QString tamanho;
    double saldo = 0;
};

// What the stock query shows of one reference: its description and every size holding stock.
struct DetalheEstoque
{
    bool encontrado = false;
    bool falhou = false; // the register could not be read: nothing may be shown as zero
    QString descricao;
    QList<LinhaEstoque> linhas;
    double total = 0;
};

// The names of every size position of the store's size grid (position n at index n-1), as the product
// register reads them; empty names where the grid has none. No value when the grid cannot be read.
std::optional<QStringList> nomesTamanhos();

// A reference typed as a number is written with at least four digits ("12" -> "0012"), as references
// are kept; any other text is left as typed.
QString normalizaReferencia(const QString& texto);

// The stock query's view of a reference: every size position whose stock is not zero, whether the
// reference is marked as coming in that size or not (stock left in a size no longer offered still has
// to be seen), and the sum of those sizes. Nothing found when the reference is not registered.
DetalheEstoque detalhaEstoque(const QString& referencia, const QStringList& nomes);

// The sale screen's stock window: one line per size the reference is offered in (marked "SIM"),
// zero and negative stock included. The reference is the first four characters of the sale code
// (the last two name a size, which does not narrow the list). No lines when it is not registered; a
// failure when the register cannot be read.
Achado<QList<LinhaEstoque>> linhasVerEstoque(const QString& codigo, const QStringList& nomes);

} // namespace tavra
