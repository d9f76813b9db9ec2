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

// The store's bills (duplicatas, table DP), kept under their number: a bill is saved, loaded, changed and
// saved again, deleted and printed. Values travel as the texts the bill screen shows: the due date
// dd/mm/yyyy, the values "1.234,56".
class Duplicatas
{
public:
    // The columns of a bill besides its number, in screen order: A2 invoice value ... A17 phone, then
    // R15..R20, the store data it keeps.
    static const QStringList& colunas();

    // The number the next bill would get: the highest stored plus one, five digits ("00001" first). No
    // value when the table cannot be read or the numbers are used up.
    static std::optional<QString> proximoNumero();

    struct Carregado
    {
        QVariantMap valores; // by column, CODIGO included
        QByteArray assinatura;
    };
    // The stored bill of that number. No value when there is none; *falhou tells a failed read.
    static std::optional<Carregado> carrega(const QString& numero, bool* falhou = nullptr);

    enum class Resultado {
        Feito,
        NumeroOcupado,       // another bill of that number is stored, which the screen did not load
        AlteradoEmOutraTela, // the bill loaded was changed meanwhile: nothing was changed
        ExcluidoEmOutraTela, // the bill loaded was deleted meanwhile: nothing was changed
        Falha,               // the database refused: nothing was changed
    };

    // Saves a bill. With proximoLivre (a new bill under the number proposed) the number is taken now,
    // inside the save, as the next free one. Otherwise under valores["CODIGO"]: the bill loaded
    // (carregado: its number and fingerprint) is replaced while it is still as loaded; any other number
    // must be free. On success *numero and *assinatura are those of the row stored.
    struct Origem
    {
        QString numero;
        QByteArray assinatura;
    };
    static Resultado grava(const QVariantMap& valores, bool proximoLivre, const std::optional<Origem>& carregado,
                           QString* numero, QByteArray* assinatura);

    // Deletes the bill loaded, only while it is still as loaded; otherwise nothing is deleted.
    static Banco::Conferencia apaga(const Origem& carregado);

    struct Linha
    {
        QString vencimento; // dd/mm/yyyy
        QString sacado;
        Money valor;
        QString numero;
    };
    // The bills due from de to ate (both included), soonest first, of every drawee or (sacado not empty)
    // of the one of that name, letter case and surrounding blanks aside. No value when the table cannot
    // be read.
    static std::optional<QList<Linha>> pesquisa(const QDate& de, const QDate& ate, const QString& sacado = {});
};

} // namespace tavra
