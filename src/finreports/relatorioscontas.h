#pragma once

class QWidget;

namespace tavra {

// What the page of commissions and the reports menu of the accounts window do: "VER" (Command1) lists
// the sales of the period K1..K2 per payment form (Grid2) and per salesperson with the commission (Grid3);
// "Relatório de comissão" (FFDD) prints that list; "Modo DOS" (Mo) and "Modo Gráfico" (sddssds) print the
// day-closing ticket of the day in D2, its amounts per form and salesperson up to D3. Found by name in the
// window; a control it lacks is left alone.
void ligaRelatoriosContas(QWidget* contas);

} // namespace tavra
