#pragma once

#include "sales/vendagravada.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// The sales search: the recorded sales of a period, one line per sale, every sale or only those of one
// salesperson or one customer.
class PesquisaVendas
{
public:
    enum class Por { Todas, Vendedor, Cliente };

    // The sales the search lists, read through the sale's rules a page at a time (GravaVenda::pesquisaPagina,
    // by date then number) with their count and sum (GravaVenda::somaPesquisa): those from `de` to `ate`
    // (both days included); with Vendedor or Cliente only those stored under exactly that name.
    static GravaVenda::FiltroVendas filtro(const QDate& de, const QDate& ate, Por por = Por::Todas,
                                           const QString& nome = {});

    // The name to search for as the clerk typed it: blanks around it taken off, and a name of the list
    // that differs only in letter case taken as the list writes it, so the search finds what the sale
    // stored from that list.
    static QString nomeDaLista(const QString& digitado, const QStringList& lista);

    // Names for the pick lists, in the store's name order (no value when they cannot be read): the staff, and the
    // first `maximo` customers of the register beginning with `prefixo` (one more when there are more), read
    // as the clerk types, since the register may hold tens of thousands.
    static std::optional<QStringList> clientesComecando(const QString& prefixo, int maximo);
    static std::optional<QStringList> vendedores();
    // How many names the register holds: no value when it cannot be read.
    static std::optional<int> quantidadeClientes();
};

} // namespace tavra
