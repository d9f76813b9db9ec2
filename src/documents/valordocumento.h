#pragma once

#include "common/money.h"

#include <QString>
#include <optional>

namespace tavra {

// The amount of a finance document and what is printed from it: the amount in words and the payer's
// tax number laid out the usual way.
class ValorDocumento
{
public:
    // The amount typed in a money field ("12,5", "1.234,56", "1234.56"); no value for empty text, text
    // that is no amount, or a negative amount: no document is issued for those.
    static std::optional<Money> le(const QString& texto);
    // The amount in words ("Doze reais e cinquenta centavos."), to the centavo; no value when le() gives
    // none.
    static std::optional<QString> extenso(const QString& texto);
    // The same for an amount stored: none, or a negative one, gives no words.
    static std::optional<QString> extenso(const std::optional<Money>& valor);

    // The words as each document prints them between its brackets, followed by the apostrophe that
    // closes the line against additions; empty text when the amount gives no words.
    static QString extensoRecibo(const QString& texto);
    static QString extensoNota(const QString& texto);
    static QString extensoDuplicata(const QString& texto);

    // A tax number as printed: eleven digits as a CPF (999.999.999-99), fourteen digits as a CNPJ
    // (99.999.999/9999-99); anything else as it is.
    static QString documentoFiscal(const QString& texto);
};

} // namespace tavra
