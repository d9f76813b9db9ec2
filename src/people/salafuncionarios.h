#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tavra {

// The staff register kept in table SALA: who works in the store, with function, status, commission
// rate, salary and documents. Sales, receipts and commissions find a person by name. Values travel
// as the texts the staff screen shows: commission and salary "5,50", admission date dd/mm/yyyy.
class SalaFuncionarios
{
public:
    // The columns of a person, in order: X1 code, X2 name ... X21 second phone.
    static QStringList campos();

    // The code a new person gets: the highest stored code plus one, four digits ("0001" first).
    // No value when the four digits are used up or the table cannot be read.
    static std::optional<QString> proximoCodigo();

    // The first person (in code order) with exactly this name; no value when there is none.
    static std::optional<QVariantMap> porNome(const QString& nome);

    struct Linha
    {
        QString codigo;
        QString nome;
        QString status;
    };
    // Everyone, by name (porNome true) or by code.
    static QList<Linha> lista(bool ordemNome);

    // Stores a person. A new person (novo) gets the next free code at this moment, whatever code the
    // screen proposed, so a row stored meanwhile is never overwritten; a loaded person is updated
    // under its code. An empty admission date leaves the stored date as it was. Returns the code
    // stored, or no value when nothing was stored.
    static std::optional<QString> grava(const QVariantMap& valores, bool novo);

    // Deletes the person with that code; true when the statement ran (a code not stored deletes nothing).
    static bool apaga(const QString& codigo);
};

} // namespace tavra
