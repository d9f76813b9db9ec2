#pragma once

#include "common/achado.h"
#include "common/banco.h"
#include "common/money.h"
#include "common/resultado.h"
#include "common/tamanhos.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

class QSqlRecord;

namespace tavra {

// One product reference of the store (table GRUPO), as the product screen edits it. An amount, a
// margin or the minimum stock a row leaves empty has no value; a save stores it as zero.
struct Referencia
{
    QString chave; // four digits
    QString grupo; // the product group
    QString descricao;
    QString codigoFornecedor; // the supplier's code
    QString foto;             // where the product is kept, or the file of its photo
    std::optional<double> estoqueMinimo;
    QDate data; // invalid when not given
    std::optional<Money> custo;
    std::optional<Percentual> margemVista; // the margin that sets the cash price
    std::optional<Money> precoVista;
    std::optional<Percentual> margemPrazo; // the margin that sets the credit price
    std::optional<Money> precoPrazo;
    QString unidade;
    QString ncm;
    // Whether the reference comes in each of the fifty sizes: "SIM" or "NÃO" as chosen (empty when the
    // row leaves it empty).
    std::array<QString, NumeroTamanhos> tamanhos;

    // The text fields, each with the column that keeps it (also the name of the product screen's field
    // that shows it).
    struct Texto
    {
        const char* coluna;
        QString Referencia::*campo;
    };
    static std::span<const Texto> textos();

    // The key as stored: a number becomes four digits with leading zeros ("7" -> "0007"); empty or
    // other text is returned unchanged.
    static QString formataChave(const QString& texto);
    // The key proposed for a new reference: the highest stored key plus one; when the highest key
    // (9999) is taken, the lowest free one. None when every key of four digits is taken or the table
    // cannot be read.
    static std::optional<QString> proximaChave();
    // Whether every key of four digits (0001 .. 9999) is taken; no value when the table cannot be read.
    static std::optional<bool> chavesEsgotadas();

    // The fingerprint of the stored row(s) of this key, kept by a screen when it loads a reference;
    // no value when the table cannot be read.
    static std::optional<QByteArray> assinatura(const QString& gr);

    // The stored reference with this key (compared exactly): nothing when there is none, a failure when
    // the register cannot be read.
    static Achado<Referencia> carrega(const QString& gr);
    // A reference from a row of GRUPO; a Null column gives empty text.
    static Referencia deRegistro(const QSqlRecord& registro);

    // Stores the reference under its key, padded to four digits: the row of that key is rewritten,
    // or one row is added when there is none. False (and nothing stored) on any failure.
    bool grava() const;

    // What a save from the product screen did.
    struct Gravacao
    {
        // Feito: stored; AlteradoEmOutraTela / ExcluidoEmOutraTela: the loaded reference was changed or
        // deleted elsewhere; SemChaveLivre: a new reference whose key was taken, and no key is free;
        // anything else: nothing stored.
        Resultado resultado = Resultado::Falhou;
        bool chaveTrocada = false; // a new reference whose key another screen took meanwhile: stored under `chave`
        QString chave;             // the key stored under
        QByteArray assinatura;     // the stored row's fingerprint, to keep as the screen's loaded copy
    };
    // Stores the reference as a screen holds it. carregada: the fingerprint of the row as the screen
    // loaded it under this key; then the row must still be just that, else nothing is stored. No value:
    // a new reference; when its key has been taken meanwhile, it goes to the next free key.
    // All checked and written in one transaction.
    Gravacao grava(const std::optional<QByteArray>& carregada) const;

    // Deletes the reference with this key (compared exactly), only while its row is still the one the
    // screen loaded (carregada; no value: the screen loaded none, and nothing is deleted).
    static Resultado apaga(const QString& gr, const std::optional<QByteArray>& carregada);

    // The stored keys in ascending text order ("0009" before "0010"); no value when unreadable.
    static std::optional<QStringList> chaves();
};

} // namespace tavra
