#pragma once

#include "common/resultado.h"

#include <QByteArray>
#include <QString>
#include <optional>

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
    // when there is no row. No value when the settings cannot be read: a screen must not show them
    // blank as if the store had none.
    static std::optional<Loja> le();
    // The fingerprint of the settings as stored now; the settings screen keeps it when it loads them. No
    // value when they cannot be read.
    static std::optional<QByteArray> assinatura();
    // Writes the row (creating it if it was ever lost), the port and the colour first set to their
    // defaults when they are not one of the known values; only while the stored settings are still as
    // `lida` fingerprinted them, so a change saved meanwhile from another screen or terminal is never
    // overwritten in silence.
    Resultado grava(const std::optional<QByteArray>& lida);

    static QString portaValida(const QString& porta);
    static QString corValida(const QString& cor);
};

} // namespace tavra::shell
