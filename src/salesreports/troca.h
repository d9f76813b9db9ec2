#pragma once

#include "salesreports/trocavenda.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavra {

class CodigoQuantidade;

// The exchange window: the clerk finds a recorded sale by its number, double-clicks the item the customer
// brings back, and saves: a plain return, or, with the code and quantity of the product handed over, an
// exchange. Only that one item row changes; the stock follows at once.
class troca : public QWidget
{
    Q_OBJECT

public:
    explicit troca(QWidget* parent = nullptr);

private:
    void busca();
    void escolhe(int linha);
    bool consultaProduto();
    void recebeLeitura(const QString& codigo);
    void atualizaTotal();
    void limpaProduto();
    void grava();

    QLineEdit* m_numero = nullptr;
    QLineEdit* m_quantidade = nullptr;
    QLineEdit* m_codigo = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_recusa = nullptr;
    CodigoQuantidade* m_campos = nullptr;
    // The size names; no value while the size grid cannot be read (then no exchange is stored).
    std::optional<QStringList> m_nomes;
    // The items of the sale shown, the one picked, and the product the code now typed names.
    QList<ItemVendido> m_itens;
    std::optional<ItemVendido> m_escolhido;
    std::optional<ProdutoTroca> m_produto;
    TrocaVenda::Consulta m_consulta = TrocaVenda::Consulta::ReferenciaNaoEncontrada;
    // A product typed (or scanned) since the last save.
    bool m_digitado = false;
};

} // namespace tavra
