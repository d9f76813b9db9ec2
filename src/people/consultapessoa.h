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

    // Every name of the register, whatever the classification, in the store's name order (a name may
    // repeat).
    static QStringList nomesClientes();
    // Every staff member's name, in the store's name order, whatever the status.
    static QStringList nomesFuncionarios();

    // What a receipt, a bill or a promissory note copies of a customer. The CNPJ as the register keeps it
    // ("########/####-##"), the CPF its eleven digits; a column with no value reads as empty text.
    struct DadosDocumento
    {
        QString nome;
        QString telefone;
        QString endereco;
        QString bairro;
        QString cidade;
        QString uf;
        QString cep;
        QString cnpj;
        QString cpf;
        QString inscricao; // identity or state registration
    };
    // The first customer (lowest code) bearing that name, letter case and surrounding blanks aside; no
    // value when there is none or the register cannot be read.
    static std::optional<DadosDocumento> dadosDocumento(const QString& nome);
};

} // namespace tavra
