#pragma once

#include <QWidget>

class QTableWidget;

namespace tavra {

// The page of what the customer of the closing page bought ("04- Histórico de compra do cliente"), every
// item, newest sale first.
class PaginaHistoricoVenda : public QWidget
{
    Q_OBJECT
public:
    explicit PaginaHistoricoVenda(QWidget* parent = nullptr);

    QWidget* primeiroCampo() const;
    // Lists the customer's purchases; an empty name lists nothing. False when they cannot be read.
    bool mostra(const QString& cliente);

Q_SIGNALS:
    // The clerk asked for the purchases (the button of the page).
    void pedido();

private:
    QTableWidget* m_historico;
};

} // namespace tavra
