#pragma once

#include "common/tamanhos.h"

#include <QHash>
#include <QString>
#include <array>

namespace tavra {

// The stock of a reference is never stored: it is always what came in (entry lines) minus what was
// sold (sale items) minus what went out (exit and order lines), per size position 1..NumeroTamanhos.
using SaldoPorTamanho = std::array<double, NumeroTamanhos>;

// Stock of a reference in every size position (index 0 is size position 1). A reference without
// movements has 0 everywhere; a balance may be negative.
SaldoPorTamanho SaldoEstoque(const QString& referencia);
// Stock of a reference in one size position (1..NumeroTamanhos).
double SaldoEstoque(const QString& referencia, int posicao);
// Stock of a reference over its line quantities (QTDA).
double SaldoEstoqueTotal(const QString& referencia);

// SaldoEstoqueTotal of every reference that has movements, read in one grouped pass per table (the
// stock lists of the whole store). A reference missing from the result has no movement: stock 0.
QHash<QString, double> SaldoEstoqueTotalPorReferencia();
// The same as an SQL table expression with the columns REFERENCIA and SALDO, for the lists that join
// it with the product register in one statement.
const QString& sqlSaldoEstoqueTotalPorReferencia();

// A balance as the screens show it: plain digits, a minus sign when negative, no thousands separator,
// a fraction with the decimal comma ("12", "-3", "2,5").
QString textoSaldo(double saldo);

} // namespace tavra
