#pragma once

#include "accounts/tituloconta.h"
#include "common/modelopaginado.h"
#include "common/money.h"
#include "common/opcoes.h"
#include "sales/vendaemcurso.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace tavra {

// A sale as it was recorded, read back for the counter to show, reverse or print again. The figures are the
// stored ones, not worked out again, so the screen shows what the customer was charged.
struct VendaGravada
{
    struct Linha
    {
        double quantidade = 0;
        QString produto; // ">" code "-" description, as sold
        QString tamanho; // the size name
        Money unitario;
        Money total;
    };

    QString numero; // eight digits
    QDate data;
    QList<Linha> itens;
    Money subtotal, desconto, total, valorPago, troco, saldo;
    QString formaDesconto; // "%" or "R$"
    QString cliente, telefone, documento, vendedor;
    // The payment form of the sale (from its items), never an instalment's document.
    QString formaPagamento;
    // The instalment lines as recorded: number, due date (dd/mm/yyyy), value ("###,##0.00"), document and
    // payment form. A sale without instalments has none.
    QList<QStringList> parcelas;
};

// One sale of the search list.
struct VendaPesquisada
{
    QString numero;
    QDate data;
    QString cliente, vendedor;
    Money valor;
    QString pagamento;
};

// One item of a customer's purchase history.
struct CompraCliente
{
    QString numero;
    QDate data;
    QString produto;
    Money valorVenda; // the whole sale's total
    QString pagamento;
};

// Recording, reversal and recall of counter sales. Recording writes the items, the header, the accounts the
// sale posts and its cash-book entry in one transaction: all of it or none of it.
class GravaVenda
{
public:
    static constexpr int LarguraNumero = 8;
    static_assert(LarguraNumero == TituloConta::LarguraDocumentoVenda);

    // Histories and tags of the accounts a sale posts and of a reversal's trace.
    static const QString HistoricoVenda;     // "Venda Balcão": a sale without instalments
    static const QString HistoricoEntrada;   // "Entrada - Venda Balcão": the down payment
    static const QString HistoricoParcela;   // "Venda Balcão Nr: " followed by the sale number
    static const QString HistoricoEstorno;   // "Estono - " followed by the salesperson
    static const QString MarcaVenda;         // "Venda"
    static const QString MarcaParcelada;     // "Venda parcelada"
    static const QString MarcaEstorno;       // "Estorno Venda"
    static const QString DescontoPercentual; // "%": the stored discount is a rate
    static const QString DescontoReais;      // "R$": the stored discount is an amount

    // Records the sale under the next number and returns it; none when nothing was recorded (the caller
    // shows "Operação não realizada." and keeps the sale on the screen). A sale the rules refuse
    // (VendaEmCurso::confere), without items, salesperson or payment form is not recorded. The commit reaches the
    // disk before the number is returned; two tills recording at once get two numbers.
    static std::optional<QString> grava(const VendaEmCurso& venda);

    // Reverses a recorded sale: its items and header go, the accounts it posted go, a settled zero-value
    // trace account is stored; the cash book keeps its entry. False when nothing was changed; then
    // naoEncontrada (when given) says whether that was because no sale has that number (any more).
    // With `nomeado`, the notice the clerk answered (avisoEstorno): read again inside the reversal's
    // transaction, and when it is no longer the same (another till settled an instalment meanwhile) nothing is
    // changed and `mudou` (when given) holds the notice as it is now, for the clerk to be asked again.
    static bool estorna(const QString& numero, bool* naoEncontrada = nullptr,
                        const std::optional<QString>& nomeado = std::nullopt, std::optional<QString>* mudou = nullptr);
    // What reversing the sale leaves in the cash book, said before the question: what was paid at the counter
    // (the whole price or a down payment) with its cash entry, and each instalment settled since
    // (BaixaConta::avisoEstornoVenda). Empty when nothing was received or no sale has that number; none when
    // the read failed.
    static std::optional<QString> avisoEstorno(const QString& numero);

    // The payment form of the store's list with that name, letter case and surrounding blanks aside, as the
    // list spells it; an empty text when the list has no such form, none when the list cannot be read.
    static std::optional<QString> formaPagamentoCadastrada(const QString& nome);
    // The payment forms of the store's list, in the order of names; none when the list cannot be read.
    static std::optional<QStringList> formasPagamento();
    // That list, as the counter screen shows and edits it.
    static ListaOpcoes listaFormasPagamento();

    // The stored sale; none when the read failed, an empty numero when no sale has that number.
    static std::optional<VendaGravada> carrega(const QString& numero);

    // Sales of a period (both days included), optionally only those of one salesperson or one customer
    // (exact names), in day and number order. An invalid day finds nothing. None when the read failed.
    static std::optional<QList<VendaPesquisada>> pesquisa(const QDate& de, const QDate& ate,
                                                          const QString& vendedor = {}, const QString& cliente = {});

    // Which sales the sales search lists: a period (both days included), only those of one salesperson or
    // one customer when a name is given (exact names).
    struct FiltroVendas
    {
        QDate de, ate;
        QString vendedor, cliente;
    };
    // Where a search read a page at a time goes on: after this sale, as stored.
    struct ChaveVenda
    {
        QVariant dia;
        QString numero;
    };
    // The sales of the search in day and number order, a page at a time: up to `limite` sales after
    // `depoisDe` (from the first when none), which is then set to the last sale read. None when the read
    // failed. So a year of sales shows its first screen at once.
    static std::optional<QList<VendaPesquisada>> pesquisaPagina(const FiltroVendas& filtro,
                                                                std::optional<ChaveVenda>& depoisDe, int limite);
    // A sale of the search with the key it is stored under, where a page read elsewhere starts or ends.
    struct VendaLida
    {
        ChaveVenda chave;
        VendaPesquisada venda;
    };
    // The same search read anywhere: the `limite` sales right after `vizinha` (Depois), right before it
    // (Antes), the last ones (Fim) or from the one at place `pular` (Posicao), always in the list's order.
    static std::optional<QList<VendaLida>> pesquisaTrecho(const FiltroVendas& filtro, ModeloPaginado::Ancora ancora,
                                                          const std::optional<ChaveVenda>& vizinha, int pular,
                                                          int limite);
    // How many sales the search lists and the sum of their totals, from one aggregate.
    struct SomaVendas
    {
        qint64 vendas = 0;
        Money total;
    };
    static std::optional<SomaVendas> somaPesquisa(const FiltroVendas& filtro);

    // Every item a customer bought, newest sale first; the name is matched without regard to letter case.
    // None when the read failed.
    static std::optional<QList<CompraCliente>> historico(const QString& cliente);

    // The accounts a sale posts, not yet numbered: a sale without instalments is one account received on
    // the day for its total; a sale in instalments an account received for the down payment (when there
    // is one) and one open account per instalment. Each carries the sale's number and salesperson.
    static QList<TituloConta> contasDaVenda(const VendaEmCurso& venda, const QString& numero, const QDate& dia);
    // The cash-book entry of a sale: the money that stayed in the till, the amount paid less the change;
    // a sale without instalments closed with no amount paid was paid in full.
    static Money valorCaixa(const VendaEmCurso& venda);

    // A ticket number as the clerk types it: "42" is sale "00000042"; text that is no number stays as typed.
    static QString formataNumero(const QString& digitado);
};

} // namespace tavra
