#pragma once

#include "cliente.h"

#include "common/achado.h"
#include "common/banco.h"
#include "common/opcoes.h"
#include "common/resultado.h"

#include <optional>
#include <vector>

namespace tavra {

// The customer register's rules over the tables: finding a customer with everything it holds (its
// fields and its dependants), saving one with its dependants in one go, deleting one. Dependants are
// tied to the customer by name, so a rename carries them along and a delete takes them only when no
// other customer bears that name.
class CadastroClientes
{
public:
    // The columns a customer can be found by besides its name and code (phone, CNPJ, CPF, reference).
    static const QStringList& colunasDuplicado();

    // Every customer name, in the store's alphabetical order (a name may repeat). No value when the
    // register cannot be read (never an empty register).
    static std::optional<QStringList> nomes();
    // The first `maximo` + 1 names of that list that begin with `prefixo` (case ignored), in that order.
    // With `classificacao`, only the people of that classification (case ignored).
    static std::optional<QStringList> nomesComecando(const QString& prefixo, int maximo,
                                                     const QString& classificacao = QString());
    // The customer classifications a customer may be filed under (the register's list).
    static ListaOpcoes listaClassificacoes();
    // Every customer in that order (then by code), with the columns asked for (names fixed in the code),
    // in the order asked.
    struct EmOrdem
    {
        QString nome;
        QString codigo;
        QStringList colunas;
    };
    // No value when the register cannot be read (here and below).
    static std::optional<std::vector<EmOrdem>> emOrdemDeNome(const QStringList& colunas = {});
    static std::optional<int> quantidade();

    // The look-ups below answer nothing when there is no such customer, and a failure when the register
    // (or the customer's dependants) cannot be read: an unreadable customer is never a new one.
    static Achado<Cliente> porCodigo(const QString& codigo);
    // The first customer (lowest code) bearing that name, letter case and surrounding blanks aside.
    static Achado<Cliente> porNome(const QString& nome);
    // The first customer whose column (one of colunasDuplicado()) holds exactly the text, other than
    // the customer excetoCodigo (the one on screen, which is no duplicate of itself).
    static Achado<Cliente> porColuna(const QString& coluna, const QString& valor,
                                     const QString& excetoCodigo = QString());
    // The dependants stored under a customer's name, letter case aside.
    static std::optional<QList<Cliente::Dependente>> dependentes(const QString& nome);

    // Saves the customer and makes its stored dependants exactly its list, in one transaction. An empty
    // code takes the next free one (written back into c.codigo). codigoCarregado is the code of the
    // row the screen loaded (empty for a new customer): a stored row of any other code is never
    // overwritten, and the loaded one only while its rows and dependants are still those of
    // c.assinatura (renewed by the save). Only the columns the register edits are written; the CNPJ
    // and the birth date only when filled. The name is stored in capitals without surrounding blanks.
    // SemChaveLivre: no code is left (9999 in use); Ocupado: the code on screen belongs to a customer that
    // was not the one loaded; AlteradoEmOutraTela / ExcluidoEmOutraTela: the customer loaded was changed
    // or deleted meanwhile; Falhou: the database refused. Anything but Feito changed nothing.
    static Resultado grava(Cliente& c, const QString& codigoCarregado);
    // Deletes the customer, only while its rows and dependants are still those the screen loaded
    // (carregado, a Cliente's assinatura; no value: none was loaded, and nothing is deleted). Its
    // dependants go with it unless another customer bears the same name.
    static Resultado exclui(const QString& codigo, const std::optional<QByteArray>& carregado);

    // The code of the next new customer: the highest code made of digits plus one, with at least four
    // digits ("0001", "0042", and after "9999" on to "10000"). No value when the table cannot be read.
    static std::optional<QString> proximoCodigo();
    // A customer code as digits with at least four of them ("12" -> "0012", "12345" stays).
    static QString formataCodigo(qint64 numero);

    // The customers whose name holds the text anywhere (letter case aside), in the order they were
    // stored, with the columns asked for.
    static std::optional<std::vector<EmOrdem>> comNomeContendo(const QString& texto, const QStringList& colunas);

    // The name as stored: upper case, accents kept, no blanks around it.
    static QString maiusculas(const QString& texto);
};

} // namespace tavra
