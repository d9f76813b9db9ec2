#pragma once

#include "contatofornecedor.h"
#include "fornecedor.h"

#include "common/achado.h"
#include "common/banco.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

namespace tavra {

// The supplier register over the store's database: suppliers (CLI), their contacts (FORNE2) and the
// carriers (TRAN). No window is needed for any of it.
class CadastroFornecedores
{
public:
    // The code a new supplier gets: the highest numeric code plus one, at least six digits, never one
    // already stored. No value when the table cannot be read.
    static std::optional<QString> proximoCodigo();

    // The look-ups below answer nothing when there is no such supplier, and a failure (or no value) when
    // the register cannot be read.
    static Achado<Fornecedor> porCodigo(const QString& codigo);
    // The supplier whose name equals the one given, letter case aside; with several of that name, the
    // lowest code.
    static Achado<Fornecedor> porNome(const QString& nome);
    // Every supplier in name order (the search list and the name list of the screen).
    static std::optional<QList<Fornecedor>> porOrdemDeNome();
    static std::optional<QList<ContatoFornecedor>> contatos(const QString& codigo);
    // The carrier names, sorted.
    static std::optional<QStringList> transportadoras();

    // Stores the supplier (under the next code when its code is empty) and replaces its contacts by the
    // ones given, all in one transaction, whatever is stored under its code. Returns the code used, or no
    // value when nothing was stored.
    static std::optional<QString> grava(const Fornecedor& fornecedor, const QList<ContatoFornecedor>& contatos);

    // The fingerprint of a supplier's stored rows (register and contacts), kept by a screen when it
    // loads the supplier; no value when they cannot be read.
    static std::optional<QByteArray> assinatura(const QString& codigo);

    // What a save from the supplier screen did.
    struct Gravacao
    {
        // Feito: stored; AlteradoEmOutraTela / ExcluidoEmOutraTela: the loaded supplier was changed or
        // deleted elsewhere, or a new one's typed code was taken meanwhile; anything else: nothing stored.
        Resultado resultado = Resultado::Falhou;
        QString codigo;        // the code stored under
        QByteArray assinatura; // the stored rows' fingerprint, the screen's loaded copy from now on
    };
    // Stores the supplier as a screen holds it. carregado: the fingerprint of the supplier as the
    // screen loaded it under this code; the stored rows must still be just those. No value: a new
    // supplier, whose code (when typed) must still be free. Otherwise nothing is stored.
    static Gravacao grava(const Fornecedor& fornecedor, const QList<ContatoFornecedor>& contatos,
                          const std::optional<QByteArray>& carregado);
    // Deletes the supplier of the code and its contacts together, only while they are still as the
    // screen loaded them (carregado, the fingerprint of assinatura()); otherwise nothing is deleted.
    static Resultado exclui(const QString& codigo, const std::optional<QByteArray>& carregado);

    // Moving through the register in code order (codes compared as text).
    static std::optional<QString> primeiroCodigo();
    static std::optional<QString> ultimoCodigo();
    static std::optional<QString> codigoAnterior(const QString& codigo);
    static std::optional<QString> codigoSeguinte(const QString& codigo);
    // Whether a supplier has the code; no value when the register cannot be read.
    static std::optional<bool> existe(const QString& codigo);
};

} // namespace tavra
