#pragma once

#include "finreports/janelalistagem.h"

namespace tavra {

// The listings of accounts of a period: open accounts to pay or to receive, accounts paid or received,
// by due date, issue date or payment date. The title written into TT by the chooser decides the kind.
class IMPECON2 : public JanelaListagem
{
    Q_OBJECT

public:
    explicit IMPECON2(QWidget* parent = nullptr);

    // "&Imprime": copies the listing into its work table, asks whether to preview and runs its template.
    void imprime() override;

protected:
    void showEvent(QShowEvent* e) override;
    // A first date left empty is today.
    QString inicioAoSair() const override;
};

} // namespace tavra
