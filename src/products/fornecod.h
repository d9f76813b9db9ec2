#pragma once

#include <QDialog>

namespace tavra {

// The supplier-code picker ("Lista de código de fornecedores"): lists the suppliers by name and hands
// the code of the one the user double-clicks (or picks with the arrows and Enter) to whoever asked for
// it (the product screen's supplier-code field), through escolhido().
class FORNECOD : public QDialog
{
    Q_OBJECT
public:
    explicit FORNECOD(QWidget* parent = nullptr);

    // The choice of the supplier in a row of the list (any column): the picker closes and hands the
    // code over by escolhido(). Rows that are no supplier are ignored.
    void escolhe(int linha);

Q_SIGNALS:
    // The code of the supplier the user chose.
    void escolhido(const QString& codigo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carrega();
};

} // namespace tavra
