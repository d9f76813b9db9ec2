#pragma once

#include <QString>

namespace tavra::shell {

// The store's own data (one row): name and phone on the main menu and on every printed heading,
// address lines, the two closing lines of the sale coupon, the printer port (information only) and the
// start-screen colour.
struct Loja
{
    QString nome;       // A1
    QString telefone;   // A2
    QString endereco1;  // A3
    QString endereco2;  // A4
    QString mensagem1;  // A5
    QString mensagem2;  // A6
    QString impressora; // A10: "LPT1" or "USB"
    QString cor;        // x10: "VERDE", "AZUL", "PRETO" or "ROSA"

    // The row as every reader takes it: the first in name order, Null read as empty text; all empty
    // when there is no row.
    static Loja le();
    // Writes the row (creating it if it was ever lost), the port and the colour first set to their
    // defaults when they are not one of the known values. True only when the row was written.
    bool grava();

    static QString portaValida(const QString& porta);
    static QString corValida(const QString& cor);
};

} // namespace tavra::shell
