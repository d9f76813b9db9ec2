#pragma once

#include <QStringList>
#include <optional>

namespace tavra {

// What other parts of the store read of the customer register.
class ConsultaPessoa
{
public:
    // The names of the people classified as suppliers ("FORNECEDOR"), in the store's name order.
    static QStringList nomesFornecedores();

    // Every customer's name, whatever the classification, in the store's name order.
    static QStringList nomesClientes();
    // Every staff member's name, whatever the status, in name order.
    static QStringList nomesFuncionarios();

    // What the counter shows of a customer chosen for a sale: the name as registered, the phone, the
    // document (the CPF, else the CNPJ) and whether the store has blocked the customer's credit.
    struct ClienteVenda
    {
        QString nome;
        QString telefone;
        QString documento;
        bool bloqueado = false;
    };
    // The customer of that name, letter case and surrounding blanks aside; none when the register has no
    // such name.
    static std::optional<ClienteVenda> clienteVenda(const QString& nome);
};

} // namespace tavra
