#pragma once

#include "accounts/tituloconta.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace tavra {

// The look-ups of the accounts to pay and to receive: open accounts by kind and due-date period in one
// of six orders, open accounts by document, settled accounts by kind, period and name, the accounts of
// one customer, and the purge of the accounts of one kind due in a period. Every read gives no value
// when the database cannot be read, so a screen never shows a failure as "nothing found".
class PesquisaContas
{
public:
    enum class Ordem { Vencimento, Documento, Valor, Tipo, Cliente, Historico };
    // The captions of the orders as the search lists offer them: "VENCIMENTO", "Nº DOC", "VALOR", "TIPO",
    // "CLIENTE", "HISTÓRICO".
    static const QStringList& legendasOrdem();
    static std::optional<Ordem> ordemDe(const QString& legenda);

    // The kind of account a search title stands for: "CONTAS A PAGAR" and "CONTAS PAGAS" are "Pagar",
    // "CONTAS A RECEBER" and "CONTAS RECEBIDAS" "Receber"; any other title none.
    static QString operacaoDe(const QString& titulo);

    // The open accounts of the kind due from `de` to `ate` (both included; an invalid date sets no bound).
    static std::optional<QList<TituloConta>> abertas(const QString& operacao, const QDate& de, const QDate& ate,
                                                     Ordem ordem = Ordem::Vencimento);
    // The same list by due date read a page at a time: up to `limite` accounts after `depoisDe` (from the
    // first when null), so that years of open accounts show their first screen at once.
    static std::optional<QList<TituloConta>> abertasPagina(const QString& operacao, const QDate& de, const QDate& ate,
                                                           const TituloConta* depoisDe, int limite);
    // The same list read from its other end: the `limite` accounts just before `antesDe` (the last ones of the
    // list when null), given in the list's order; so the end of years of accounts is reached at once.
    static std::optional<QList<TituloConta>> abertasAntes(const QString& operacao, const QDate& de, const QDate& ate,
                                                          const TituloConta* antesDe, int limite);
    // The same list from the account at place `pular` (0 the first), up to `limite` accounts: for a page in
    // the middle of the list that the grid is moved to at once.
    static std::optional<QList<TituloConta>> abertasDesde(const QString& operacao, const QDate& de, const QDate& ate,
                                                          int pular, int limite);
    // A reader of a list a page at a time: up to `limite` accounts after `depoisDe` (from the first when null).
    using LePagina = std::function<std::optional<QList<TituloConta>>(const TituloConta* depoisDe, int limite)>;
    // The open accounts of the kind due in the period in that order, read a page at a time: by due date and
    // in customer order straight from the indexes (the customer names, few against the accounts, are put
    // in the store's order once); the other orders read and sort the whole list at the first page. No
    // value when the names cannot be read.
    static std::optional<LePagina> abertasPorPaginas(const QString& operacao, const QDate& de, const QDate& ate,
                                                     Ordem ordem);
    // How many open accounts of the kind fall due in the period, and their sum: the figures under the list,
    // summed from an index whatever the order the accounts were stored in.
    struct Soma
    {
        qint64 quantas = 0;
        Money total;
    };
    static std::optional<Soma> somaAbertas(const QString& operacao, const QDate& de, const QDate& ate);
    // The open accounts of either kind that carry exactly this document number, by due date.
    static std::optional<QList<TituloConta>> abertasDoDocumento(const QString& documento);
    // The settled accounts of the kind due in the period, of one customer when `cliente` is not empty
    // (letter case aside).
    static std::optional<QList<TituloConta>> baixadas(const QString& operacao, const QDate& de, const QDate& ate,
                                                      Ordem ordem, const QString& cliente = QString());
    // Every account of one customer (letter case aside) due in the period, by due date.
    static std::optional<QList<TituloConta>> doCliente(const QString& cliente, const QDate& de, const QDate& ate);

    // Deletes every account of the kind (operation and state "A" or "F") due in the period, all or none;
    // the number deleted, or no value when nothing could be deleted.
    static std::optional<int> apagaPeriodo(const QString& operacao, const QString& bx, const QDate& de,
                                           const QDate& ate);
};

} // namespace tavra
