#include "sales/balcaovenda.h"

#include "common/teclado.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

namespace tavra::balcao {

void celula(QTableWidget* g, int linha, int coluna, const QString& texto, Qt::Alignment alinhamento)
{
    auto* item = new QTableWidgetItem(texto);
    if (alinhamento)
        item->setTextAlignment(alinhamento | Qt::AlignVCenter);
    g->setItem(linha, coluna, item);
}

QString textoCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* item = g->item(linha, coluna);
    return item ? item->text() : QString();
}

void somenteLeitura(QTableWidget* g)
{
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
}

void cabecalho(QTableWidget* g, const QStringList& titulos, const QList<int>& larguras)
{
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setRowCount(0);
    for (int i = 0; i < larguras.size(); ++i)
        g->setColumnWidth(i, larguras.at(i));
    g->horizontalHeader()->setStretchLastSection(true);
}

void comFigura(QAbstractButton* botao, QStyle::StandardPixmap figura, const QString& dica)
{
    botao->setIcon(botao->style()->standardIcon(figura));
    botao->setToolTip(dica);
    // Enter in the field beside it goes on to the next field: a scanner's Enter, or a clerk's, never opens
    // what the button opens.
    botao->setProperty(PropriedadeEnterPula, true);
}

void focaDepois(QWidget* campo)
{
    // Moving the focus from inside a focus change would fight the move under way.
    QTimer::singleShot(0, campo, [campo] { campo->setFocus(Qt::OtherFocusReason); });
}

} // namespace tavra::balcao
