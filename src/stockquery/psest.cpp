/*
 * Builds a small non-modal stock window: a two-column grid of size name and stock under a close
 * button. The grid is filled through mostra with lines the caller has already prepared. The window
 * is centred on show, with the focus on the button.
 */
#include "stockquery/psest.h"

#include "common/formulario.h"
#include "common/teclado.h"
#include "stockquery/saldoestoque.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace tavra {

PSEST::PSEST(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PSEST"));
    setWindowTitle(QStringLiteral("Estoque"));
    // Non-modal, so the screen behind the window stays usable while it is open.
    setModal(false);
    constroiFormulario(this, {
                                 {QStringLiteral("Command1"), TipoControle::Botao, QStringLiteral("&FECHA (ENTER)"),
                                  120, 4920, 2895, 375},
                                 {QStringLiteral("Grid1"), TipoControle::Grade, QString(), 120, 120, 2895, 4695},
                             });
    tamanhoTwips(this, 3120, 5730);

    auto* grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    grade->setColumnCount(2);
    grade->setRowCount(0);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each column as wide as its heading with its blanks.
    const QStringList titulos{QStringLiteral("GRADE           "), QStringLiteral("ESTOQUE      ")};
    grade->setHorizontalHeaderLabels(titulos);
    const QFontMetrics fm(grade->horizontalHeader()->font());
    for (int c = 0; c < 2; ++c)
        grade->setColumnWidth(c, fm.horizontalAdvance(titulos.at(c)) + 12);

    auto* fecha = controle<QPushButton>(this, QStringLiteral("Command1"));
    // As the default button it takes Enter, as its caption says.
    fecha->setDefault(true);
    connect(fecha, &QPushButton::clicked, this, &QDialog::close);
    instalaTeclado(this);
}

void PSEST::mostra(const QList<LinhaEstoque>& linhas)
{
    auto* grade = controle<QTableWidget>(this, QStringLiteral("Grid1"));
    // Setting zero rows first drops every item of the previous reference before the new row count
    // is set.
    grade->setRowCount(0);
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto* tamanho = new QTableWidgetItem(linhas.at(i).tamanho);
        // textoSaldo rounds to four decimals, drops trailing zeros and writes a comma: 2.5 shows
        // as "2,5".
        auto* saldo = new QTableWidgetItem(textoSaldo(linhas.at(i).saldo));
        tamanho->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        saldo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 0, tamanho);
        grade->setItem(i, 1, saldo);
    }
}

void PSEST::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred after the base show has run, when the window has its final size.
    CentralizaForm(this);
    controle<QPushButton>(this, QStringLiteral("Command1"))->setFocus(Qt::OtherFocusReason);
}

} // namespace tavra
