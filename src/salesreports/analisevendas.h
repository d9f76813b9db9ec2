#pragma once

#include "common/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tavra {

// One line of the summary: the pieces of one product code, size and price sold, against their cost.
struct LinhaResumo
{
    double quantidade = 0;
    QString referencia;
    QString produto; // code and description "-" size name; in the search of a reference "Nr. Venda: " and the sale
    Money custo;     // unit cost of the register
    Money totalCusto;
    Money venda; // unit price sold at
    Money totalVenda;

    Money resultado() const { return totalVenda - totalCusto; }
};

// One reference of the ranking: the pieces sold in every size and at every price.
struct LinhaRanking
{
    double quantidade = 0;
    QString referencia;
    QString produto; // code and description of its first size sold
};

// One item sold, as the detail of the analysis lists it.
struct LinhaDetalhe
{
    double quantidade = 0;
    QString venda;
    QString produto;
    Money valor; // quantity times unit price
    QString vendedor;
    QDate data;
    QString cliente;
    QString pagamento;
};

// The sales of a period against the cost of the goods sold: a summary per product, size and price, a ranking
// of the references by pieces sold, the detail of every item, and the totals with and without the discounts
// given. Items whose reference is no longer in the register have no cost: they stay out of the summary and
// its totals, and still count in the ranking, the detail and the sales with discount.
class AnaliseVendas
{
public:
    struct Analise
    {
        QList<LinhaResumo> resumo;
        QList<LinhaRanking> ranking;
        Money totalCusto;        // summed line by line, each line rounded to centavos
        Money vendasSemDesconto; // the items at their prices, the same way
        Money vendasComDesconto; // the totals the sales were closed at

        Money desconto() const { return vendasComDesconto - vendasSemDesconto; }
        Money resultado() const { return vendasComDesconto - totalCusto; }
    };

    // The analysis of the sales from `de` to `ate` (both days included). The ranking is also kept in its
    // work table. No value when the items cannot be read or the ranking cannot be stored.
    static std::optional<Analise> periodo(const QDate& de, const QDate& ate);

    // Every item sold in the period, by date and in the order recorded; no value when they cannot be read.
    static std::optional<QList<LinhaDetalhe>> detalhe(const QDate& de, const QDate& ate);

    // The sales of one reference in the period, one line per sale, product, size and price, against cost:
    // only the summary and its two totals are filled.
    static std::optional<Analise> referencia(const QDate& de, const QDate& ate, const QString& referencia);

    // Fills the print's work table with the period's sales per product code, size, reference, unit price and
    // salesperson, against cost; no value on failure, else the lines written and their result in *resultado.
    static std::optional<int> preencheImpressao(const QDate& de, const QDate& ate, Money* resultado = nullptr);

    // A quantity as the screens show it ("2", "2,5").
    static QString textoQuantidade(double quantidade);

    // A date box's value (the digits typed) as a date, or `senao` when it holds no whole real date.
    static QDate dataDigitada(const QString& digitos, const QDate& senao);
};

} // namespace tavra
