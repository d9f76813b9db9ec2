#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tavra {

// One customer as the register screen shows it: the texts of its fields by column name, and its
// dependants. Dates are dd/mm/yyyy, the income an amount with a decimal comma ("1500,50"), the CPF its
// eleven digits, the CNPJ "########/####-##" or empty; CadastroClientes turns them into what the
// table keeps.
class Cliente
{
public:
    struct Dependente
    {
        QString nome;
        QString data; // dd/mm/yyyy or empty
        bool operator==(const Dependente&) const = default;
    };

    // The columns the register screen shows and edits, in the order it fills them.
    static const QStringList& colunasTela();

    QString codigo; // empty for a customer not yet stored
    QHash<QString, QString> campos;
    QList<Dependente> dependentes;
    // The fingerprint of the customer's stored rows and dependants as they were loaded (or last saved): a
    // save of a loaded customer goes ahead only while they are still so.
    QByteArray assinatura;

    QString campo(const QString& coluna) const { return campos.value(coluna); }
    void define(const QString& coluna, const QString& texto) { campos.insert(coluna, texto); }
};

} // namespace tavra
