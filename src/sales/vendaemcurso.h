#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The sale being typed at the counter: its items, its closing (customer, salesperson, payment form,
// discount, amount paid) and the instalments its balance is split into. Every figure the counter shows is
// worked out here from the items, so what is recorded is always what the clerk saw.
class VendaEmCurso
{
public:
    // The price list the items are sold under: the cash price or the instalment price of the product.
    enum class TabelaPreco { AVista, APrazo };
    // How the discount is given: a rate of the sub-total, or an amount in reais.
    enum class FormaDesconto { Percentual, Reais };

    static const QString TextoAVista;           // "A VISTA"
    static const QString TextoAPrazo;           // "A PRAZO"
    static const QString ConsumidorFinal;       // the customer of a sale without one
    static const QString DescontoMaiorQueVenda; // a discount above the sub-total
    static const QString DescontoInvalido;      // a discount below zero
    static const QString SaldoEmBranco;         // instalments of a sale with nothing left to pay
    static const QString SelecioneCliente;
    static const QString SelecioneFormaPagamento;
    static const QString SaldoJaParcelado; // every centavo of the balance is already in instalments
    static const QString ParcelasMaioresQueSaldo;
    static const QString NumeroParcelasInvalido;
    static const QString ParcelasDiferemDoSaldo;
    static const QString QuantidadeInvalida;

    // Days between one instalment's due date and the next.
    static constexpr int IntervaloParcelas = 30;
    static constexpr int MaximoParcelas = 360;
    static constexpr qint64 MaximoQuantidade = 99999;
    // The largest unit price an item takes (9.999.999,99), so that no total can overflow.
    static constexpr qint64 MaximoUnitarioCentavos = 999999999;

    // One line of the sale. The code is the product's reference (four characters) followed by its size
    // position, "01" to "50".
    struct Item
    {
        QString codigo;
        QString descricao;
        QString tamanho; // the size name of the position
        qint64 quantidade = 0;
        Money unitario;

        QString referencia() const { return codigo.left(4); }
        int posicao() const { return codigo.mid(4, 2).toInt(); }
        Money total() const { return unitario.times(quantidade); }
        // The line as the sale lists and stores it: ">" code "-" description.
        QString texto() const { return QLatin1Char('>') + codigo + QLatin1Char('-') + descricao; }
    };

    // A product looked up by its code, as the counter shows it before the item is added.
    struct Consulta
    {
        enum class Estado { Encontrado, CodigoDesconhecido, TamanhoInvalido, Falhou };
        Estado estado = Estado::CodigoDesconhecido;
        // Code, description, size name and the price of the current list (quantity 0). Description and
        // price are there whenever the reference was found, even with a size position out of range.
        Item item;
        QString foto;
        bool temPreco = false; // the register has a price of the current list for it
    };

    enum class Lancamento { Lancado, CodigoDesconhecido, TamanhoInvalido, QuantidadeInvalida, PrecoInvalido, Falhou };

    struct Parcela
    {
        int numero = 0;
        QDate vencimento;
        Money valor;
        QString documento;
        QString formaPagamento;
    };

    // A refused step of the instalment plan: the message for the clerk and the field to fix.
    struct Recusa
    {
        enum class Campo { Nenhum, ValorPago, Cliente, FormaPagamento, NumeroParcelas, ValorParcela, Desconto };
        QString mensagem;
        Campo campo = Campo::Nenhum;
    };

    // A cell of the instalment list that cannot be taken: its row and column (0 number, 1 due date,
    // 2 value) and the message.
    struct CelulaInvalida
    {
        int linha = 0;
        int coluna = 0;
        QString mensagem;
    };

    // An empty sale with the size names of the store's grid.
    VendaEmCurso();
    // An empty sale with these size names (positions 1..n); no value when the grid could not be read: the
    // sale then reads it again at each code typed and takes no item while it cannot.
    explicit VendaEmCurso(std::optional<QStringList> nomesTamanhos);
    // The size names of the sale (empty while the grid could not be read).
    QStringList nomesTamanhos() const { return m_tamanhos.value_or(QStringList()); }
    bool leuTamanhos() const { return m_tamanhos.has_value(); }

    // Clears everything of the sale for the next customer; the salesperson, the price list and the way the
    // discount is given stay as they were.
    void nova();

    // --- items
    static std::optional<TabelaPreco> tabelaDoTexto(const QString& texto);
    static QString textoDaTabela(TabelaPreco tabela);
    TabelaPreco tabelaPreco() const { return m_tabela; }
    void defineTabelaPreco(TabelaPreco tabela) { m_tabela = tabela; }

    // Looks a code up: the reference's description and the price of the current list (rounded to the
    // centavo, as the counter shows it), and the name of the size position.
    Consulta consulta(const QString& codigo) const;
    // A quantity as typed: digits only, 1 up to MaximoQuantidade.
    static std::optional<qint64> leQuantidade(const QString& texto);
    // Adds an item. The code is always looked up again, so an unknown code or a size position out of
    // 01..50 adds nothing. The unit price is the one typed (rounded to the centavo), else the current
    // list's; it must be above zero.
    Lancamento adiciona(const QString& codigo, qint64 quantidade, std::optional<Money> unitario = std::nullopt);
    // The same with the product of a look-up just made for this sale (consulta()), without reading it again.
    Lancamento adiciona(const Consulta& c, qint64 quantidade, std::optional<Money> unitario = std::nullopt);
    // Takes an item back out; none for a line that is not there. When the discount in reais no longer fits
    // the smaller sub-total it is dropped, and descontoRetirado (when given) says so.
    std::optional<Item> retira(int linha, bool* descontoRetirado = nullptr);
    const QList<Item>& itens() const { return m_itens; }

    // --- closing
    QString cliente() const { return m_cliente; }
    // The customer's name as the sale stores it: "Consumidor final" when none was chosen.
    QString nomeCliente() const;
    void defineCliente(const QString& nome) { m_cliente = nome.trimmed(); }
    QString telefone() const { return m_telefone; }
    void defineTelefone(const QString& t) { m_telefone = t.trimmed(); }
    QString documento() const { return m_documento; }
    void defineDocumento(const QString& d) { m_documento = d.trimmed(); }
    QString vendedor() const { return m_vendedor; }
    void defineVendedor(const QString& nome) { m_vendedor = nome.trimmed(); }
    QString formaPagamento() const { return m_formaPagamento; }
    void defineFormaPagamento(const QString& forma) { m_formaPagamento = forma.trimmed(); }

    FormaDesconto formaDesconto() const { return m_formaDesconto; }
    // The way the discount is given. Switching it drops a discount already given, which meant the other way.
    void defineFormaDesconto(FormaDesconto forma);
    // A discount as a rate of the sub-total, or as an amount (rounded to the centavo). A discount above the
    // sub-total, or below zero, is refused with its message and the sale keeps no discount.
    std::optional<QString> defineDesconto(const Percentual& taxa);
    std::optional<QString> defineDesconto(const Money& valor);
    Percentual taxaDesconto() const { return m_taxa; }

    // The amount handed over, rounded to the centavo; an amount below zero is refused (false).
    bool defineValorPago(const Money& valor);
    Money valorPago() const { return m_pago; }

    Money subtotal() const;
    // The discount in reais: the amount given, or the rate of the sub-total to the ten-thousandth.
    Money valorDesconto() const;
    // The sub-total less the discount, rounded to the centavo (halves away from zero).
    Money total() const;
    Money troco() const;
    Money saldo() const;

    // --- instalments
    // The value of each instalment when what is left to split is divided by quantidade: the centavos the
    // division leaves go to the last one. None for a count of zero or one out of range.
    std::optional<Money> valorParcela(int quantidade) const;
    // The balance not yet in instalments.
    Money aParcelar() const;
    // The due date proposed for the next instalment: 30 days after the last one, or today.
    QDate proximoVencimento() const;
    // Splits what is left of the balance into quantidade instalments, the first due on primeiro (today when
    // not a valid date), each next one 30 days later, each of the value given (all equal when zero), the
    // last taking what is left so that the instalments add up to the balance exactly. A count of zero
    // splits nothing. Refused, with nothing added: no balance, no customer, no payment form, a count out of
    // range, instalments above the balance.
    std::optional<Recusa> geraParcelas(int quantidade, const QDate& primeiro, const Money& valor,
                                       const QString& documento);
    // Takes an instalment out; the others keep their numbers.
    bool retiraParcela(int linha);
    const QList<Parcela>& parcelas() const { return m_parcelas; }
    Money somaParcelas() const;

    // A date typed dd/mm/yyyy (a real day); none otherwise.
    static std::optional<QDate> leData(const QString& texto);
    // The question a due day of this sale asks before the plan is taken, empty when it asks none: a day before
    // the sale (`venda`), or more than a year after the instalment before it (`anterior`; the sale for the
    // first), is a year mistyped as often as a plan the clerk means. `parcela` 0 is the first of a new series. A
    // day before the instalment before it or after the one after it (`seguinte`) puts the plan out of order, and
    // asks too.
    static QString perguntaVencimento(int parcela, const QDate& vencimento, const QDate& anterior, const QDate& venda,
                                      const QDate& seguinte = QDate());
    // Takes the instalment list as the clerk edited it, one row of five cells (number, due date, value,
    // document, payment form). The first cell that cannot be taken is returned and the list stays as it
    // was: a number that is no whole number above zero, a due date that is no day, a value not above zero.
    std::optional<CelulaInvalida> defineParcelas(const QList<QStringList>& linhas);

    // What stops the sale being recorded as shown, if anything: a discount above the sub-total,
    // instalments that do not add up to the balance, or a balance left owing with no instalments.
    std::optional<Recusa> confere() const;

private:
    void retiraDescontoQueNaoCabe(bool* retirado);

    mutable std::optional<QStringList> m_tamanhos;
    TabelaPreco m_tabela = TabelaPreco::APrazo;
    QList<Item> m_itens;
    QString m_cliente;
    QString m_telefone;
    QString m_documento;
    QString m_vendedor;
    QString m_formaPagamento;
    FormaDesconto m_formaDesconto = FormaDesconto::Percentual;
    Percentual m_taxa;
    Money m_descontoReais;
    Money m_pago;
    QList<Parcela> m_parcelas;
};

} // namespace tavra
