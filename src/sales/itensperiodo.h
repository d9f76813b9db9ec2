#pragma once

#include "common/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace tavra {

// The sale items of a period (the days from `de` to `ate`, both included) as the sales analysis reads them:
// one pass over the rows, first to last, without keeping them. Each read hands its rows to `cada`, which
// returns false to stop; the read returns false when the items cannot be read or `cada` stopped it.
class ItensPeriodo
{
public:
    struct Grupo
    {
        double quantidade = 0; // the pieces of the group
        QString produto;       // ">" code "-" description, as sold
        Money unitario;        // the unit price sold at
        QString referencia;
        QString tamanho;  // the size name
        QString vendedor; // porVendedor only
        QString venda;    // porVenda only: the sale's number
    };
    // Pieces per product, price, reference and size, in that order.
    static bool porProduto(const QDate& de, const QDate& ate, const std::function<bool(const Grupo&)>& cada);
    // One reference's pieces per product, price, size and sale, in that order.
    static bool porVenda(const QDate& de, const QDate& ate, const QString& referencia,
                         const std::function<bool(const Grupo&)>& cada);
    // Pieces per reference, product, size, price and salesperson, in that order.
    static bool porVendedor(const QDate& de, const QDate& ate, const std::function<bool(const Grupo&)>& cada);

    struct Item
    {
        double quantidade = 0;
        QString venda;   // the sale's number
        QString produto; // ">" code "-" description, as sold
        Money unitario;
        QString vendedor;
        QDate data;
        QString cliente;
        QString pagamento;
    };
    // Every item, in the order of the days and, within a day, of recording.
    static bool itens(const QDate& de, const QDate& ate, const std::function<bool(const Item&)>& cada);

    // What the period's sales were closed at, discounts taken off (every item of a sale repeats the sale's
    // total: one total per sale); none when the items cannot be read.
    static std::optional<Money> totalFechado(const QDate& de, const QDate& ate);
};

} // namespace tavra
