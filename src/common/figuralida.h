#pragma once

#include "common/resultado.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tavra {

class Transacao;

// A figure a window read from the store and later writes, or writes something made from it: the day's
// balance proposed as the cash withdrawal, the stock a count is set against, an order handed over to the
// stock screen, the label batch a window prints, a movement's rows and total. Another screen or another
// copy of the program on the same data folder may change it in between; so the figure is read again
// inside the transaction that writes, and the write goes on only while it is still the one read (or is
// made from the figure as it is then). Every such write names itself here: the list is the whole class.
class FiguraLida
{
public:
    enum class Escrita {
        FechamentoCaixa,    // the withdrawal posted on closing the cash: the day's balance
        ContagemEstoque,    // a stock-taking count: the stock the count is set against
        ApagaSaldoZero,     // the stock-taking's removal of the counts that agreed: the stock now
        PedidoNaEntrada,    // a customer order handed over to the stock screen and saved there
        MovimentoCarregado, // a stored movement saved again: its rows and total as loaded
        LoteEtiquetas,      // the label batch a label window prints
        ProdutoTrocado,     // the product handed over in an exchange: its price and description
    };
    // Every write of the class, for the test that holds each to the rule.
    static QList<Escrita> escritas();
    static QString nome(Escrita escrita);

    // Reads the figure, as bytes that compare equal only when the figure is the same; no value when the
    // store cannot be read.
    using Leitor = std::function<std::optional<QByteArray>()>;

    // A quantity as a figure: every digit counts (a stock of 1234567 pieces is not that of 1234568).
    static QByteArray quantidade(double valor);

    FiguraLida() = default;
    // The figure read now.
    FiguraLida(Escrita escrita, Leitor leitor);
    // A figure already read (`lida`), read again later by `leitor`.
    FiguraLida(Escrita escrita, std::optional<QByteArray> lida, Leitor leitor);

    Escrita escrita() const { return m_escrita; }
    // Whether anything was read (false for a default figure, or when the first read failed).
    bool lida() const { return m_lida.has_value(); }
    // Checked inside the write's transaction, which the caller hands in (outside one another copy could
    // change the figure between the check and the write). Feito: the figure is still the one read;
    // AlteradoEmOutraTela: another screen or copy changed it since; Falhou: it cannot be read (or never
    // was), or the transaction is not open.
    Resultado confere(const Transacao& transacao) const;

    // Tests are told of every check: which write, and what it found.
    using Observador = std::function<void(Escrita, Resultado)>;
    static void defineObservador(Observador observador);

private:
    Escrita m_escrita = Escrita::FechamentoCaixa;
    std::optional<QByteArray> m_lida;
    Leitor m_leitor;
};

} // namespace tavra
