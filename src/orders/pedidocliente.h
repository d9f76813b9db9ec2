#pragma once

#include "common/money.h"
#include "common/opcoes.h"
#include "stock/movimento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace tavra {

// A customer order: who ordered (customer, representative, contact, addresses, documents, payment form,
// delivery forecast, notes, status) and one line per reference with its pieces in each size and its unit
// value. It is kept as a stock exit, so from the moment it is saved it counts as stock that has left;
// it shares the exits' numbers and the stock movement's rules for saving and numbering. It is the
// document the order screen edits: the screen posts and removes lines here and shows these totals.
class PedidoCliente
{
public:
    // The header fields B1..B24 (contact, phone, fax, the three addresses, CNPJ, state registration,
    // payment form, delivery forecast, notes, status).
    static constexpr int NumeroCampos = 24;
    static constexpr int CampoFormaPagamento = 21;
    static constexpr int CampoObservacoes = 23;
    static constexpr int CampoPosicao = 24;
    static constexpr const char* Aberto = "ABERTO";
    static constexpr const char* Faturado = "FATURADO";

    QString codigo;        // control number, shared with the stock exits
    QString cliente;       // NOME
    QString data;          // ISO date
    QString numeroPedido;  // the order's own number (column TIPO)
    QString representante; // EE5
    std::array<QString, NumeroCampos> campos;

    QString campo(int n) const { return campos[n - 1]; }
    void defineCampo(int n, const QString& texto) { campos[n - 1] = texto; }

    const QList<Movimento::Linha>& linhas() const { return m_movimento.linhas; }
    // Posts a line at the end: its pieces are the sum of its sizes; the total grows by its value.
    void lanca(Movimento::Linha linha);
    // Takes a line out, and its value out of the total.
    void retira(int indice);

    double pecas() const { return m_movimento.pecas(); }
    Money totalProdutos() const { return m_movimento.totalProdutos(); }
    Money desconto() const { return m_desconto; }
    Money total() const { return m_movimento.total; }
    bool totalApagado() const { return m_movimento.totalApagado(); }
    // The discount in reais: the total becomes the products total less the discount (a discount set back
    // to zero brings the total back to the products total). A discount above the products total, or below
    // zero, is refused (false) and changes nothing: an order never comes to less than nothing.
    bool defineDesconto(Money desconto);
    // Whether the discount still fits the products total (lines taken out after it may have passed it).
    bool descontoCabe() const { return m_desconto <= totalProdutos(); }
    static const QString DescontoMaiorQuePedido;
    // The total as the clerk typed it; no value when the clerk cleared it.
    void defineTotal(std::optional<Money> total) { m_movimento.defineTotal(total); }

    // The number a new order would take; no value when the exits cannot be read.
    static std::optional<QString> proximoNumero();
    // The payment forms an order may name (the order screen's list).
    static ListaOpcoes listaFormasPagamento();
    // The stored order (or stock exit) of a number, lines in the order they were saved. An order without
    // lines when nothing is stored under it; no value when it cannot be read.
    static std::optional<PedidoCliente> carrega(const QString& codigo);

    // The number of the stored order this document holds (loaded or saved by it); empty for a new one.
    QString carregado() const { return m_movimento.carregado(); }
    // Makes the document a new order: its next save takes a free number.
    void esqueceCarregado() { m_movimento.esqueceCarregado(); }

    // Saves the order in one transaction, the size names of the grid as they are now kept with it. An
    // order it loaded is replaced, provided its rows are still as loaded; any other number that is taken
    // gives way to the next free one, so the rows of another exit or order are never replaced.
    Movimento::Gravacao grava(const QStringList& nomesTamanhos);
    // Removes the stored order, provided it is still as this document loaded it.
    Movimento::Gravacao apaga();

    // The size names stored with the order when it was saved (empty names for a stock exit).
    const QStringList& tamanhosGravados() const { return m_tamanhosGravados; }

    // The columns an order row keeps besides the movement's own.
    static QStringList colunasPedido();

private:
    void preparaMovimento(const QStringList& nomesTamanhos);

    Movimento m_movimento;
    Money m_desconto;
    QStringList m_tamanhosGravados;
};

} // namespace tavra
