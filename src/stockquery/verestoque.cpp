#include "stockquery/verestoque.h"

#include "common/formulario.h"
#include "common/janelas.h"
#include "stockquery/estoquereferencia.h"
#include "stockquery/saldoestoque.h"

#include <QTableWidget>

namespace tavra
{

void VerEstoque(QWidget* campoCodigo, const QStringList& nomes)
{
    const QString codigo = textoDe(campoCodigo);
    if (codigo.isEmpty()) {
        if (campoCodigo) campoCodigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* janela = Janelas::instancia(QStringLiteral("PSEST"));
    if (!janela) return;
    auto* grade = controle<QTableWidget>(janela, QStringLiteral("Grid1"));
    if (!grade) return;
    const QList<LinhaEstoque> linhas = linhasVerEstoque(codigo, nomes);
    grade->setRowCount(0);
    if (grade->columnCount() < 2) grade->setColumnCount(2);
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        auto* tamanho = new QTableWidgetItem(linhas.at(i).tamanho);
        auto* saldo = new QTableWidgetItem(textoSaldo(linhas.at(i).saldo));
        tamanho->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        saldo->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        saldo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->setItem(i, 0, tamanho);
        grade->setItem(i, 1, saldo);
    }
    Janelas::abre(QStringLiteral("PSEST"));
}

} // namespace tavra
