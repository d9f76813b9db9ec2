#pragma once

#include "sales/impressaovenda.h"

#include <QWidget>

class QComboBox;

namespace tavra {

class SaidaCampo;

// The print window of a sale: the A4 sheet, the coupon and the instalment booklet of the sale the counter
// handed over, and the store's printer paths (kept below the visible area, as the store has always had it).
class vendaimpre : public QWidget
{
    Q_OBJECT

public:
    explicit vendaimpre(QWidget* parent = nullptr);

    // The sale the three prints show.
    void defineVenda(const DadosVendaImpressa& venda) { m_venda = venda; }
    const DadosVendaImpressa& venda() const { return m_venda; }

private:
    void carregaCaminhos(bool localPrimeiro);
    void editaCaminhos();

    DadosVendaImpressa m_venda;
    QComboBox* m_Combo1 = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
