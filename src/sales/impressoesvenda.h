#pragma once

#include "sales/impressaovenda.h"

class QWidget;

namespace tavra {

// The prints of a sale, as the counter and its print window start them. Each says what went wrong itself
// ("Operação não realizada. Verifique a impressora." when the printer or the preview fails) and changes
// nothing of the sale.

// A coupon: A and B ask first; then the printer dialog (of the dot-matrix printer for B, of the page
// printer for A and C; cancelling it prints nothing). True when the coupon was printed.
bool imprimeCupom(QWidget* pai, const DadosVendaImpressa& venda, ImpressaoVenda::Cupom modelo);
// The instalment booklet: refused with its message for a sale without instalments; otherwise the printer
// dialog (cancel prints nothing), then the preview.
bool imprimeCarne(QWidget* pai, const DadosVendaImpressa& venda);
// The summary of the sales the search lists, titled by the salesperson searched for (empty: all), with
// the period they were searched in (de to ate), also on a summary without sales.
bool imprimeResumo(QWidget* pai, const QList<VendaPesquisada>& vendas, const QString& vendedor, const QDate& de,
                   const QDate& ate);
// The A4 sheet of the sale, in the preview.
bool imprimeFolhaA4(QWidget* pai, const DadosVendaImpressa& venda);
// Opens the print window (modal) on this sale.
void abreImpressaoVenda(const DadosVendaImpressa& venda);

} // namespace tavra
