#pragma once

#include "common/money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <span>

namespace tavra {

// One customer (or representative, or supplier of adjustments) with its dependants, as the register
// edits it. The CPF is its eleven digits, the CNPJ "########/####-##"; either may be empty.
struct Cliente
{
    struct Dependente
    {
        QString nome;
        QDate nascimento; // invalid when not given
        bool operator==(const Dependente&) const = default;
    };

    QString codigo; // empty for a customer not yet stored
    QString nome;
    QString telefone;
    QString cpf;
    QString cnpj;
    QString rg; // RG or state registration
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString naturalidade;
    QDate nascimento; // invalid when not given
    Money renda;
    QString conjuge;
    QDate cadastro; // the day the customer was registered; invalid when not given
    QString pai;
    QString mae;
    QString empresa; // where the customer works
    QString telefoneEmpresa;
    QString enderecoEmpresa;
    QString referencia1;
    QString telefoneReferencia1;
    QString referencia2;
    QString telefoneReferencia2;
    QString classificacao; // CLIENTE, REPRESENTANTE, FORNECEDOR or one the store added
    QString bloqueado;     // "SIM", "NÃO" or empty
    QString observacoes;
    QString email;
    QList<Dependente> dependentes;
    // The fingerprint of the customer's stored rows and dependants as they were loaded (or last saved): a
    // save of a loaded customer goes ahead only while they are still so.
    QByteArray assinatura;

    // The text fields, each with the column that keeps it (also the name of the register's field that
    // shows it): everything but the code, the two dates, the income and the dependants.
    struct Texto
    {
        const char* coluna;
        QString Cliente::*campo;
    };
    static std::span<const Texto> textos();
};

} // namespace tavra
