#pragma once

#include "accounts/recibopagamento.h"
#include "accounts/tituloconta.h"
#include "accounts/valoresbaixa.h"
#include "cash/lancamentocaixa.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavra {

// What the account window does to one stored account: settle it (the payment or receipt, with interest,
// a partial payment leaving the rest as a new open account, and its cash-book entry) or correct it
// (deleting it is TituloConta::apaga). Each change is one transaction that first checks the account is
// still as the window loaded it, so two windows or two copies of the program never settle the same
// account twice.
class BaixaConta
{
public:
    // An account as the window loaded it, with the fingerprint of its stored row.
    struct Carregada
    {
        TituloConta conta;
        QByteArray assinatura;
        bool encontrada() const { return !conta.codigo.isEmpty(); }
    };
    // The stored account; none when the read failed, one with an empty codigo when there is no such account.
    static std::optional<Carregada> carrega(const QString& codigo);

    // The settlement as the window holds it. The account fields (D1..D9) are what the window shows, the
    // value of the operation is what is paid or received now, interest included: the interest stored and the
    // rest left open follow from it (ValoresBaixa), never from a figure of their own.
    struct Baixa
    {
        TituloConta tela;        // the account's fields as shown (number, operation to document, person)
        QDate pg;                // day of the operation
        Money vp;                // value of the operation
        QString dvp;             // document of the payment
        int diasAtraso = 0;      // days late
        Percentual taxaDiaria;   // interest rate per day
        bool lancaCaixa = false; // post the value of the operation into the cash book
        QDate hoje;              // today: the day of the operation is never later
    };
    struct ResultadoBaixa
    {
        Resultado resultado = Resultado::Falhou;
        QString relancada; // number of the new open account for the rest, empty when paid in full
        QString caixa;     // number of the cash-book entry, empty when none was posted
    };
    // Settles the account loaded with that fingerprint: marked settled with the day and value of the
    // operation (which becomes its value; nothing is settled for no money), the interest it holds above the
    // account's value, the rest of a partial payment as a new open account, and the
    // cash-book entry when asked, all or nothing. What is settled is the account as stored, read inside the
    // settlement's transaction: its operation gives the side of the cash book. An account settled before (here
    // or by another window or terminal) is Recusado, whatever else changed since, and so is a value in the
    // window other than the one stored; any other field the window shows otherwise (diferenca) is
    // AlteradoEmOutraTela. With a receipt, the receipt is stored with the
    // settlement, not yet printed: the caller prints it only once this answered Feito, after the store's lock
    // is let go, so a printer that hangs never stops another terminal and no paper ever proves a payment the
    // store did not keep (a disk that fills at the commit leaves nothing stored and nothing printed).
    static ResultadoBaixa baixa(const Baixa& b, const QByteArray& assinatura, const ReciboPagamento* recibo = nullptr);

    // The first field of the account window whose value shown is not the stored account's, with both as the
    // window shows them; `campo` empty when the window shows the account as stored. A settlement acts on the
    // account as stored: a field changed on screen is stored first by Altera, or put back, never settled.
    struct Diferenca
    {
        QString campo;    // the field's caption: "OPERAÇÃO", "VALOR", "CLIENTE", ...
        QString mostrado; // as shown
        QString gravado;  // as stored
        bool existe() const { return !campo.isEmpty(); }
    };
    static Diferenca diferenca(const TituloConta& tela, const TituloConta& guardada);
    // What the clerk is told of it: "A OPERAÇÃO mostrada (Pagar) não é a gravada (Receber): ...".
    static QString avisoDiferenca(const Diferenca& d);

    // Whether the account is still open and as loaded (checked before a receipt is printed); answers as baixa.
    static Resultado confere(const QString& codigo, const QByteArray& assinatura);

    // Stores the corrected operation, dates, document, value, history, type and name over the account
    // loaded; its state, settlement and tags stay as stored. On a settled account what carries its money or
    // the money's direction is not corrected (campoDeBaixaAlterado): Recusado.
    static Resultado altera(const TituloConta& tela, const QByteArray& assinatura);

    // The fields of a settled account that are its settlement: the value (what was paid), the operation (the
    // side of the cash book the money went to) and the issue date, which on a settled account is the day of the
    // operation that puts it in that day's credits or debits. The names, document, history, type and due date
    // may be corrected and change no figure of the settlement.
    enum class CampoBaixa { Nenhum, Valor, Operacao, Emissao };
    // The first of them the window changes on the stored settled account; Nenhum for an open account.
    static CampoBaixa campoDeBaixaAlterado(const TituloConta& tela, const TituloConta& guardada);

    // The day the account was issued, that its due date is measured from: a settled account's own, kept by its
    // settlement (its D2 is the day of the operation); an open one's as stored, unless an older release stored a
    // rest issued after its due day. Invalid when not known; none when the read failed.
    static std::optional<QDate> emissaoOriginal(const TituloConta& conta);
    // The first day the account can be paid: its issue, and for the rest of a part payment the day of the payment
    // that left it. Invalid when not known; none when the read failed.
    static std::optional<QDate> primeiroPagamento(const TituloConta& conta);

    // Whether the value the window shows is the stored one: shown to the centavo, a stored value with
    // fractions of a centavo (an old record's) is the same value.
    static bool mesmoValor(Money tela, Money guardado)
    {
        return tela == guardado || tela == guardado.roundedToCentavos();
    }

    // What deleting a settled account leaves behind, said before the question: its cash entry and its receipt
    // stay. Empty for an account not settled.
    static QString avisoApagaBaixada(const TituloConta& conta);
    // Everything the deletion of an account touches, said before the question whatever road deletes it (its own
    // window, the accounts' list): what a settlement leaves behind and the receipt that shows the account as the
    // rest of a part payment. Empty when it touches nothing else; none when the read failed.
    static std::optional<QString> avisoExclusao(const TituloConta& conta);

    // What a correction of the value or a deletion of an open account changes on paper, said before it is
    // stored: the account is the rest a part payment left, whose receipt shows it as its SALDO. Empty for any
    // other account; none when the read failed.
    static std::optional<QString> avisoResto(const TituloConta& conta);

    // What reversing the sale `venda` leaves behind, said before the question: the money its accounts were
    // settled for, which stays in the cash book with the receipts while the accounts are deleted; each settlement
    // by its account, amount, day and cash entry, one an older release made without keeping its figures as the
    // account holds it. The accounts the sale settled itself at the counter, tagged (GRUPO) with one of
    // `marcasDoBalcao`, are the sale's to tell. Empty when none was settled; none when the read failed.
    static std::optional<QString> avisoEstornoVenda(const QString& venda, const QStringList& marcasDoBalcao);

    // The cash-book entry of a settlement of the stored account `conta`: a debit for an account to pay, a
    // credit for one to receive, on the day it is posted.
    static LancamentoCaixa lancamento(const Baixa& b, const TituloConta& conta);
    // The principal, interest and rest of the amount of the settlement (ValoresBaixa::divide).
    static ValoresBaixa::Divisao divisao(const Baixa& b);
};

} // namespace tavra
