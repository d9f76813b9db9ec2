#pragma once

#include <QDate>
#include <QString>

#include <span>

namespace tavra {

// One supplier of the store as its register keeps it. Every field but the registration day is text
// kept as typed; the CNPJ or CPF is its digits.
struct Fornecedor
{
    QString codigo;
    QString nome;
    QString fantasia; // the trading name
    QDate cadastro;   // the day the supplier was registered; invalid when not given
    QString telefone1;
    QString telefone2;
    QString fax;
    QString documento; // CNPJ or CPF digits
    QString inscricaoEstadual;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString cep;
    QString site;
    QString banco;
    QString agencia;
    QString conta;
    QString linha; // the line of products it sells
    QString transportadora;
    QString observacoes; // may hold several lines

    // The text fields, each with the column that keeps it (in upper case, also the name of the register
    // field that shows it): everything but the registration day.
    struct Texto
    {
        const char* coluna;
        QString Fornecedor::*campo;
    };
    static std::span<const Texto> textos();
};

} // namespace tavra
