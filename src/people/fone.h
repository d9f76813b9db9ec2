#pragma once

#include <QWidget>

class QComboBox;
class QTableWidgetItem;
class QTableWidget;

namespace tavra {

// The customer phone look-up: every customer with the first phone and the employer's phone, narrowed
// as the user types to the customers whose name holds the text anywhere.
class fone : public QWidget
{
    Q_OBJECT
public:
    explicit fone(QWidget* parent = nullptr);

    // Lists the customers whose name contains the text, in any letter case.
    void pesquisa(const QString& texto);

private:
    void mostraTodos();
    void mostra(const QList<QTableWidgetItem*>& celulas);

    QComboBox* m_nome = nullptr;
    QTableWidget* m_grade = nullptr;
};

} // namespace tavra
