#pragma once

#include "finreports/janelalistagem.h"

class QComboBox;

namespace tavra {

// The listings of the accounts of one customer (or supplier) by due date: open accounts to pay or to
// receive, accounts paid or received. The title written into TT by the chooser decides the kind.
class IMPECON4 : public JanelaListagem
{
    Q_OBJECT

public:
    explicit IMPECON4(QWidget* parent = nullptr);

    // "&Imprime": copies the customer's listing into its work table, asks whether to preview and runs it.
    void imprime() override;

private:
    QComboBox* m_cliente = nullptr;
};

} // namespace tavra
