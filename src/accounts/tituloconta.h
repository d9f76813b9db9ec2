#pragma once

#include "common/money.h"
#include "common/resultado.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace tavra {

// One account to pay or to receive (table CONTAS). An account is open ("A") until it is settled ("F");
// settled accounts to receive are the day's credits and settled accounts to pay its debits, by D2.
struct TituloConta
{
    static constexpr int LarguraCodigo = 6;
    // The width a sale writes its number with, as the document of the accounts it posts.
    static constexpr int LarguraDocumentoVenda = 8;
    static const QString Pagar;   // "Pagar"
    static const QString Receber; // "Receber"
    static const QString Aberta;  // "A"
    static const QString Baixada; // "F"

    QString codigo;
    QString operacao;                // "Pagar" or "Receber" (D1)
    QDate emissao;                   // emission; for a settled account the day of the operation (D2)
    QDate vencimento;                // due date (D3)
    QString documento;               // document; a sale's number for what a sale posted (D4)
    Money valor;                     // value (D5)
    QString historico;               // history (D6)
    QString tipo;                    // type; a sale's payment form (D7)
    std::optional<QString> vendedor; // salesperson of a sale posting; none for an account typed by hand (D8)
    QString pessoa;                  // customer or supplier (D9)
    QString telefone;                // phone; on a sale's accounts the tag of the posting (D10)
    std::optional<QString> nome;
    QString grupo;
    QString bx = Aberta;
    QDate pg;                             // day paid
    std::optional<Money> vp;              // value paid, interest included
    QString dvp;                          // document of the payment
    std::optional<double> diasAtraso;     // days late (G1)
    std::optional<Percentual> taxaDiaria; // daily interest rate (G2)
    std::optional<Money> juros;           // interest (G3)
    QString venda;                        // the sale that posted it, empty for any other account

    bool baixada() const { return bx == Baixada; }

    // The account of a row read from CONTAS (SELECT *).
    static TituloConta daLinha(const QSqlRecord& r);
    // The stored account; none when the read failed, an empty codigo when there is no such account.
    static std::optional<TituloConta> carrega(const QString& codigo);
    // The fingerprint of the stored account's row, as a screen keeps it when it loads the account (the same
    // as Banco::assinaturaDaLinha of the row read with SELECT *); none when it cannot be read.
    static std::optional<QByteArray> assinatura(const QString& codigo);
    // Whether the stored account is still the one loaded with that fingerprint, as Banco::intacto answers.
    // Run it inside the transaction that changes the account.
    static Resultado intacta(const QString& codigo, const QByteArray& assinatura);
    // Deletes the account only while its stored row is still the one loaded with that fingerprint, as
    // Banco::seIntacto answers; otherwise nothing is deleted.
    static Resultado apaga(const QString& codigo, const QByteArray& assinatura);
    // The next account number: above every account stored and every one ever given, a deleted one's included;
    // none when the table cannot be read or six digits are used up.
    static std::optional<QString> proximoCodigo();
    // Stores the account under the next free number (written back into codigo). Run it inside the
    // caller's Transacao, so the number is taken by the transaction that uses it.
    static bool insere(TituloConta& conta);
    // Stores the account under a number the caller took inside its own Transacao (a document that posts
    // several accounts numbers them in one go). False when it failed, a number already stored included.
    static bool insereComo(TituloConta& conta, const QString& codigo);
    // Writes every column of a stored account back by its number; false when it failed or is gone.
    static bool atualiza(const TituloConta& conta);
    // Deletes every account the sale numbered `venda` posted (its reversal); accounts typed by hand keep
    // their document number and stay. Run it inside the caller's Transacao. False when it failed.
    static bool apagaDaVenda(const QString& venda);
    // What a customer still owes the store: the sum of the customer's open accounts to receive (the name
    // exactly as the accounts carry it). None when the accounts cannot be read.
    static std::optional<Money> aReceberEmAberto(const QString& cliente);
    // The sale numbers an account carries, for the sale's numbering: a reversed sale leaves them behind, and its
    // number is never given again. The highest of exactly `largura` digits (0 when none), and whether one
    // carries `venda`; none when they cannot be read.
    static std::optional<qint64> maiorVenda(int largura);
    static std::optional<bool> temVenda(const QString& venda);
};

} // namespace tavra
