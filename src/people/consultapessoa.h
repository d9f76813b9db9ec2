#pragma once

#include "common/achado.h"

#include <QStringList>
#include <optional>

namespace tavra {

// What other parts of the store read of the customer register.
class ConsultaPessoa
{
public:
    // The names of the people classified as suppliers ("FORNECEDOR"), in the store's name order.
    static std::optional<QStringList> nomesFornecedores();
    // The names of the people classified as customers ("CLIENTE", case ignored), in the store's name order.
    static std::optional<QStringList> nomesClientes();
    // The first `maximo` of those beginning with `prefixo` (case ignored), and one more when there are more:
    // what a drop-down of the customers holds as the clerk types.
    static std::optional<QStringList> nomesClientesComecando(const QString& prefixo, int maximo);
    // The representatives ("REPRESENTANTE", case ignored) as customer orders name them: the nickname, or the
    // name when the register has no nickname; each once, in the store's name order.
    static std::optional<QStringList> nomesRepresentantes();

    // What a customer order copies of a person of the register.
    struct DadosPedido
    {
        QString contato, telefone, fax;               // A8, A4, A6
        QString endereco, bairro, cidade, uf, cep;    // A9, A11, A12, A13, A14
        QString cobranca, cidadeCobranca, ufCobranca; // A16, A19, A20
        QString cepCobranca, cnpj, inscricao;         // A21, A23, A25
    };
    // The person of that name (trimmed, case ignored; the first in key order when several share it).
    static Achado<DadosPedido> dadosParaPedido(const QString& nome);

    // Every name of the register, whatever the classification, in the store's name order (a name may
    // repeat); no value when the register cannot be read.
    static std::optional<QStringList> nomesCadastro();
    // The first `maximo` names of that list beginning with `prefixo` (case ignored), and one more when there
    // are more: what a drop-down of the register holds as the clerk types.
    static std::optional<QStringList> nomesCadastroComecando(const QString& prefixo, int maximo);
    // How many people the register holds; no value when it cannot be read.
    static std::optional<int> quantidadeCadastro();
    // Every staff member's name, in the store's name order, whatever the status; no value when the staff
    // cannot be read (never an empty staff).
    static std::optional<QStringList> nomesFuncionarios();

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
    // The first customer (lowest code) bearing that name, letter case and surrounding blanks aside.
    static Achado<DadosDocumento> dadosDocumento(const QString& nome);

    // What the counter shows of a customer chosen for a sale: the name as registered, the phone, the
    // document (the CPF, else the CNPJ) and whether the store has blocked the customer's credit.
    struct ClienteVenda
    {
        QString nome;
        QString telefone;
        QString documento;
        bool bloqueado = false;
    };
    // The customer of that name, letter case and surrounding blanks aside; nothing when the register has no
    // such name, a failure when it cannot be read.
    static Achado<ClienteVenda> clienteVenda(const QString& nome);
};

} // namespace tavra
