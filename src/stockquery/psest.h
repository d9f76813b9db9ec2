#pragma once

#include "stockquery/estoquereferencia.h"

#include <QDialog>

namespace tavra {

// The stock of one reference size by size, beside the counter sale: filled by mostraEstoquePorTamanho
// (stockquery/verestoque.h).
class PSEST : public QDialog
{
    Q_OBJECT
public:
    explicit PSEST(QWidget* parent = nullptr);

    // Shows these lines, one per size, in place of what it showed.
    void mostra(const QList<LinhaEstoque>& linhas);

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace tavra
