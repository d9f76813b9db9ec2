#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tavra {

// The label sheet window: prints the batch of labels waiting in the store on the sheet the clerk picks,
// with the store's name on the sheets that show it and the printer adjustments kept from the last print.
class ETI : public QWidget
{
    Q_OBJECT

public:
    explicit ETI(QWidget* parent = nullptr);

    void imprime();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();

    QComboBox* m_modelo = nullptr;
    QLineEdit* m_nome = nullptr;
    bool m_lido = false; // the store's name and the kept margins were read
    QCheckBox* m_semValor = nullptr;
    QList<QLineEdit*> m_margens; // top, left, right, bottom
};

} // namespace tavra
