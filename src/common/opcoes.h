#pragma once

#include "common/resultado.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tavra {

// One of the store's short lists of choices (product groups, customer classes, payment forms, account types
// and histories, ...): a table of one text column A1, owned by one subsystem. The owner's rules hand the list
// out (ListasConta::historicos(), GravaVenda::listaFormasPagamento(), ...); a screen never names its table.
//
// An item is the text without the blanks around it; two items that differ only in letter case are the same
// item. A list may still hold one item twice (rows typed before that rule, rows written by another program).
class ListaOpcoes
{
public:
    // For the owner's rules only: the name of one of its list tables.
    explicit ListaOpcoes(QString tabela) : m_tabela(std::move(tabela)) {}

    const QString& tabela() const { return m_tabela; }

    // The items in the store's alphabetical order, as stored; no value when the list cannot be read.
    std::optional<QStringList> itens() const;
    // Whether the item (trimmed, letter case aside) is in the list; no value when it cannot be read.
    std::optional<bool> contem(const QString& item) const;
    // Adds the item (trimmed) unless it is there already (Ocupado). An empty item is Recusado.
    Resultado inclui(const QString& item) const;
    // Deletes the item (trimmed, letter case aside): every row holding it, so that a list holding
    // "Dinheiro" twice no longer offers it at all. NaoEncontrado: the list does not hold it; an empty item
    // is Recusado.
    Resultado apaga(const QString& item) const;

private:
    QString m_tabela;
};

} // namespace tavra
