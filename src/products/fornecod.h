#pragma once

#include <QDialog>

namespace tavra {

// The supplier-code picker ("Lista de código de fornecedores"): lists the suppliers by name and hands
// the code of the one the user double-clicks (or picks with the arrows and Enter) to the product
// screen's supplier-code field.
class FORNECOD : public QDialog
{
    Q_OBJECT
public:
    explicit FORNECOD(QWidget* parent = nullptr);

    // The choice of the supplier in a row of the list (any column): its code goes to the product
    // screen's E3, the picker closes and the focus goes to E3. Rows that are no supplier are ignored.
    void escolhe(int linha);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carrega();
};

} // namespace tavra
