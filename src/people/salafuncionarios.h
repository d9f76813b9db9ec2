#pragma once

#include "common/achado.h"
#include "common/banco.h"
#include "common/money.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tavra {

// One person of the staff, as the staff screen edits it.
struct Funcionario
{
    QString codigo; // four digits
    QString nome;   // what sales, receipts and commissions keep
    QString funcao;
    QString status; // "ATIVO" and the like
    QString empresa;
    QString local;
    QString departamento;
    QString setor;
    Percentual comissao; // on the person's sales
    QDate admissao;      // invalid when not given
    Money salario;
    QString carteiraTrabalho;
    QString carteiraMotorista;
    QString rg;
    QString cpf;
    QString endereco;
    QString bairro;
    QString cidade;
    QString uf;
    QString telefone1;
    QString telefone2;

    // The text fields, each with the column that keeps it (also the name of the staff screen's field
    // that shows it): everything but the commission, the admission date and the salary.
    struct Texto
    {
        const char* coluna;
        QString Funcionario::*campo;
    };
    static std::span<const Texto> textos();
};

// The staff register kept in table SALA: who works in the store, with function, status, commission
// rate, salary and documents. Sales, receipts and commissions find a person by name.
class SalaFuncionarios
{
public:
    // The code a new person gets: the highest stored code plus one, four digits ("0001" first).
    // No value when the four digits are used up or the table cannot be read.
    static std::optional<QString> proximoCodigo();

    // A person as loaded by the screen, and the fingerprint of its stored rows, which the save compares
    // to find out whether someone changed them meanwhile.
    struct Carregado
    {
        Funcionario funcionario;
        QByteArray assinatura;
    };
    // The first person (in code order) with this name, letter case and surrounding blanks aside; nothing
    // when there is none, a failure when the staff cannot be read.
    static Achado<Carregado> porNome(const QString& nome);

    struct Linha
    {
        QString codigo;
        QString nome;
        QString status;
    };
    // Everyone, by name (ordemNome true) or by code; no value when the staff cannot be read.
    static std::optional<QList<Linha>> lista(bool ordemNome);

    // Everyone's name, in the order of names; none when the register cannot be read.
    static std::optional<QStringList> nomes();
    struct Comissao
    {
        QString nome;
        Percentual taxa; // the commission on the person's sales
    };
    // Everyone's name and commission rate, in the order of names; none when the register cannot be read.
    static std::optional<QList<Comissao>> comissoes();

    // Stores a person. A new person (carregado empty) gets the next free code at this moment, whatever
    // code the screen proposed, so a row stored meanwhile is never overwritten. A loaded person is
    // updated under its code only while its rows are still those loaded (the fingerprint of
    // Carregado; else AlteradoEmOutraTela or ExcluidoEmOutraTela). Ocupado: a new person bears the name of
    // one stored meanwhile. Falhou: the database refused. Anything but Feito stored nothing. Names are stored without
    // surrounding blanks; an admission date not given leaves the stored date as it was. On success *codigo is the code
    // stored and *assinatura the new fingerprint.
    static Resultado grava(const Funcionario& funcionario, const std::optional<QByteArray>& carregado, QString* codigo,
                           QByteArray* assinatura);

    // Deletes the person with that code, only while its rows are still those loaded (carregado, the
    // fingerprint of Carregado); otherwise nothing is deleted.
    static Resultado apaga(const QString& codigo, const std::optional<QByteArray>& carregado);
};

} // namespace tavra
