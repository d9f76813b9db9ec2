#pragma once

#include "common/achado.h"
#include "common/tamanhos.h"

#include <QHash>
#include <QString>
#include <array>

namespace tavra {

// The stock of a reference is never stored: it is always what came in (entry lines) minus what was
// sold (sale items) minus what went out (exit and order lines), per size position 1..NumeroTamanhos.
using SaldoPorTamanho = std::array<double, NumeroTamanhos>;

// The rows the balance sums belong to the subsystems that record them: the stock's entry and exit lines
// lie below the balance and are read through the stock's rules; the sale's items belong to a subsystem
// above it, so the sale hands the balance its sold-quantity read when the program starts
// (app/aplicacao.cpp). A read is the SELECT of the given column expressions over the owner's rows of
// REFERENCIA, QTDA and X1..X50, followed by `resto` (a WHERE on REFERENCIA, a GROUP BY): the balance puts the
// reads together into one statement. Until the sale hands its read over, nothing counts as sold (a store
// tested without sales).
using LeituraQuantidades = QString (*)(const QString& colunas, const QString& resto);
void defineQuantidadesVendidas(LeituraQuantidades leitura);

// Stock of a reference in every size position (index 0 is size position 1). A reference without
// movements has 0 everywhere; a balance may be negative. A failure when the movements cannot be read: an
// unreadable stock is never shown as zeros.
Achado<SaldoPorTamanho> LeSaldoEstoque(const QString& referencia);
// The same for the size positions `primeira` to `ultima` alone (1..NumeroTamanhos); the others stay 0.
Achado<SaldoPorTamanho> LeSaldoEstoque(const QString& referencia, int primeira, int ultima);
// The same where a failure may count as zero (logged): the figures beside a line being typed.
SaldoPorTamanho SaldoEstoque(const QString& referencia);
// Stock of a reference in one size position (1..NumeroTamanhos).
double SaldoEstoque(const QString& referencia, int posicao);
// Stock of a reference over its line quantities (QTDA).
double SaldoEstoqueTotal(const QString& referencia);
// The same, telling a failure to read it from a balance of zero.
Achado<double> LeSaldoEstoqueTotal(const QString& referencia);

// SaldoEstoqueTotal of every reference that has movements, read in one grouped pass per table (the
// stock lists of the whole store). A reference missing from the result has no movement: stock 0. A
// failure when the movements cannot be read.
Achado<QHash<QString, double>> SaldoEstoqueTotalPorReferencia();
// The same as an SQL table expression with the columns REFERENCIA and SALDO, for the lists that join
// it with the product register in one statement.
QString sqlSaldoEstoqueTotalPorReferencia();

// A balance as the screens show it: plain digits, a minus sign when negative, no thousands separator,
// a fraction with the decimal comma ("12", "-3", "2,5").
QString textoSaldo(double saldo);

} // namespace tavra
