#pragma once

#include "accounts/tituloconta.h"
#include "common/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The payment receipt of one account, as the store hands it over at the counter: the account, what was
// owed with its interest, what was paid, and a line for the signature and stamp. It is stored with the
// settlement it proves and printed once that is kept, so the customer never holds paper for a payment the
// store does not have, and a receipt that did not reach the customer prints again, the same, from the
// settled account.
struct ReciboPagamento
{
    static const QString Pendente; // "PENDENTE": stored, not known to have come out
    static const QString Impresso; // "IMPRESSO"
    // "SEM RECIBO": the figures of a settlement made without a receipt, for one asked for later.
    static const QString SemRecibo;
    // "INCERTO": handed to a print server that confirmed neither its print nor its withdrawal; it may have come
    // out, so it is printed again only as a second copy.
    static const QString Incerto;

    QString loja; // the store's name; its line is left out when empty
    QString controle;
    QString cliente;
    QString documento;
    QDate vencimento;
    QDate pagamento;
    QDate emissao; // the day the receipt is printed
    Money valor;   // the account's value as it stood when it was settled
    Money juros;   // the interest the principal paid owed
    Money pago;    // the value of the operation: principal and interest
    QString situacao = Pendente;
    // The settlement's own facts, kept with its figures and never printed: the day the account was issued, its
    // type, the number of the cash-book entry and of the open account left for the rest (empty when none). An
    // older settlement's row has them empty.
    QDate emissaoConta;
    QString forma;
    QString caixa;
    QString resto;
    bool segundaVia = false; // a copy of one that came out: said so on paper

    // The receipt of a settlement of the account shown (its value, person, document and due day), paid on
    // `pagamento`, printed on `emissao`.
    static ReciboPagamento daTela(const TituloConta& conta, const QDate& pagamento, const QDate& emissao, Money pago,
                                  Money juros);
    // The part of the account's value the payment paid, and the part left open.
    Money principal() const { return pago - juros; }
    Money saldo() const { return valor > principal() ? valor - principal() : Money(); }

    // The printed lines, top to bottom, each starting at the left margin. A part payment also shows the
    // principal it paid and the balance left open.
    QStringList linhas() const;

    // Inside the settlement's transaction: stores the receipt of the account `controle` with its situacao, in a
    // row of its own (one a former account of that number left stays as it is); false on failure.
    bool guarda() const;
    // The receipt stored for that account; none when the read failed, one with an empty controle when there
    // is none.
    static std::optional<ReciboPagamento> le(const QString& codigo);
    // Whether this stored receipt is the one of that settled account's settlement. It is found by the
    // account's number, which is never given to another account, and is that settlement's while its day and
    // amount are the account's: those are never corrected once it is settled. Its customer and document, which
    // may be corrected, play no part. (An older store may once have given a number again: the receipt a former
    // account left is then not this one's.)
    bool daBaixa(const TituloConta& conta) const;
    // The day of the payment that left the open account `codigo` as the rest of a part payment: its own payment
    // is never earlier. Invalid when it is no such rest (or an older settlement's, which did not keep it); none
    // when the read failed.
    static std::optional<QDate> pagamentoQueDeixou(const QString& codigo);
    // The receipt of a settlement made without one and kept without its figures (the store's older
    // settlements), from the settled account, printed on `hoje`; none when the account holds no settlement to
    // print (no day or amount of the operation).
    static std::optional<ReciboPagamento> deBaixa(const TituloConta& conta, const QDate& hoje);
    // Stores the receipt in a transaction of its own, over the row of the same settlement (its day and amount)
    // when it is the number's last, else in a row of its own; false on failure.
    bool guardaSozinho() const;
    // The settled account whose receipt names the cash entry `caixa` (empty when none); none when the read
    // failed. The cash book asks it before an entry is deleted.
    static std::optional<QString> contaDoCaixa(const QString& caixa);
    // The receipts stored pending, of a settled account or of one gone since: "000012 MARIA" (the customer the
    // receipt names), by number; none when the read failed.
    static std::optional<QStringList> pendentes();
    // The line that lists them where the clerk works; empty when there are none.
    static QString avisoPendentes(const QStringList& pendentes);

    // The marks below change the number's last receipt only, the one of its last settlement.
    // The receipt came out: marked so, in a transaction of its own; false when that could not be stored (it
    // then stays pending, which changes nothing but the mark).
    static bool marcaImpresso(const QString& codigo);
    // The receipt may have come out (see Incerto): marked so, unless it is known to have come out.
    static bool marcaIncerto(const QString& codigo);
    // The receipt marked as one that may have come out was proven not to (the print server never made its job,
    // or withdrew it before it printed): pending again, so the customer's first receipt is no "2ª VIA".
    static bool voltaPendente(const QString& codigo);
};

} // namespace tavra
