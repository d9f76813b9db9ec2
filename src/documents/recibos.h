#pragma once

#include "common/banco.h"
#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tavra {

// The store's receipt book (table RECI): receipts are numbered, stored once and never changed; a wrong
// receipt is deleted and issued again. Values travel as the texts the receipt screen shows: the date
// dd/mm/yyyy, the amount "1.234,56".
class Recibos
{
public:
    // The columns of a receipt besides its number, in screen order: R2 payer ... R13 who received it,
    // then R15..R21, the store data it keeps.
    static const QStringList& colunas();

    // The number the next receipt would get: the highest stored plus one, five digits ("00001" first).
    // No value when the table cannot be read or the numbers are used up.
    static std::optional<QString> proximoNumero();

    struct Carregado
    {
        QVariantMap valores; // by column, CODIGO included
        QByteArray assinatura;
    };
    // The stored receipt of that number. No value when there is none; *falhou tells a failed read.
    static std::optional<Carregado> carrega(const QString& numero, bool* falhou = nullptr);

    enum class Resultado {
        Feito,
        NumeroOcupado, // a receipt of that number is stored: nothing was stored
        NaoEncontrado, // no receipt of that number is stored
        Falha,         // the database refused: nothing was changed
    };

    // Stores a new receipt. With proximoLivre the number is taken now, inside the save (the next free
    // one), so two counters never give out the same number; otherwise it is valores["CODIGO"], refused
    // when stored. The date must be a valid dd/mm/yyyy and the amount, when given, an amount (the screen
    // checks both first). On success *numero and *assinatura are those of the row stored.
    static Resultado insere(const QVariantMap& valores, bool proximoLivre, QString* numero, QByteArray* assinatura);

    // Deletes the receipt loaded, only while it is still as loaded; otherwise nothing is deleted.
    static Banco::Conferencia apaga(const QString& numero, const QByteArray& assinatura);

    struct Linha
    {
        QString data; // dd/mm/yyyy
        QString cliente;
        QString numero;
        Money valor;
        QString recebidoPor;
    };
    // The receipts dated from de to ate (both included), oldest first, of every payer or (cliente not
    // empty) of the one of that name, letter case and surrounding blanks aside. No value when the table
    // cannot be read.
    static std::optional<QList<Linha>> pesquisa(const QDate& de, const QDate& ate, const QString& cliente = {});
};

} // namespace tavra
