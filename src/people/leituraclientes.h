#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace tavra {

// The customer register and the dependants as the customer lists, labels and letters read them: the
// stored values as they are, by column name. Each read gives no value when the register cannot be read.
class LeituraClientes
{
public:
    // The customers in code order, each with the columns named (fixed column names of the register); all of
    // them, or only those with that code, or only those of that classification (compared exactly).
    static std::optional<QList<QVariantMap>> emOrdemDeCodigo(const QStringList& colunas);
    static std::optional<QList<QVariantMap>> comCodigo(const QStringList& colunas, const QString& codigo);
    static std::optional<QList<QVariantMap>> daClassificacao(const QStringList& colunas, const QString& classificacao);

    // Every column of the first customer stored with that code; an empty map when there is none.
    static std::optional<QVariantMap> ficha(const QString& codigo);

    struct Dependente
    {
        QVariant cliente; // the customer's name
        QVariant nome;
        QVariant data; // the birthday as stored
    };
    // Every dependant, in the order they were stored.
    static std::optional<QList<Dependente>> dependentes();
};

} // namespace tavra
