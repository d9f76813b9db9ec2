#pragma once

#include <QWidget>

class QComboBox;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The listings of the accounts of one customer (or supplier) by due date: open accounts to pay or to
// receive, accounts paid or received. The title written into TT by the chooser decides the kind.
class IMPECON4 : public QWidget
{
    Q_OBJECT

public:
    explicit IMPECON4(QWidget* parent = nullptr);

    // "&Imprime": copies the customer's listing into its work table, asks whether to preview and runs it.
    void imprime();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void saiu(QWidget* campo);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QComboBox* m_cliente = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
