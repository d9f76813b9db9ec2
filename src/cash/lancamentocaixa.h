#pragma once

#include "common/money.h"
#include "common/opcoes.h"

#include <QDate>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <optional>

namespace tavra {

// One entry of the cash book (table CAIXA): money into the till ("Crédito") or out of it ("Débito"). The
// direction is in A2, never in the amount's sign.
struct LancamentoCaixa
{
    static constexpr int LarguraCodigo = 7;
    static const QString Credito; // "Crédito"
    static const QString Debito;  // "Débito"

    QString codigo;
    QDate a1;      // day
    QString a2;    // "Crédito" or "Débito"
    QString a3;    // document
    QString a4;    // type
    Money a5;      // amount
    QString a6;    // description
    QString plano; // group
    QString nome;  // the store's name
    QString venda; // the sale that posted it, empty for any other entry

    static LancamentoCaixa daLinha(const QSqlRecord& r);
    // The next entry number: above every entry stored and every one ever given, a deleted one's included; none
    // when the table cannot be read or seven digits are used up.
    static std::optional<QString> proximoCodigo();
    // The entry types of the cash book (and of the accounts): the list the cash screen offers.
    static ListaOpcoes listaTipos();
    // Stores the entry under the next free number (written back into codigo). Run it inside the caller's
    // Transacao, so the number is taken by the transaction that uses it.
    static bool insere(LancamentoCaixa& lancamento);
    // Stores the entry under a number the caller took inside its own Transacao. False when it failed, a
    // number already stored included.
    static bool insereComo(LancamentoCaixa& lancamento, const QString& codigo);
    // The sale numbers a cash-book entry carries, for the sale's numbering: a reversed sale leaves them behind, and its
    // number is never given again. The highest of exactly `largura` digits (0 when none), and whether one
    // carries `venda`; none when they cannot be read.
    static std::optional<qint64> maiorVenda(int largura);
    static std::optional<bool> temVenda(const QString& venda);
    // The entries the sale numbered `venda` posted at the counter (what was paid there, a down payment
    // included), by number; none when they cannot be read.
    static std::optional<QList<LancamentoCaixa>> daVenda(const QString& venda);
};

} // namespace tavra
