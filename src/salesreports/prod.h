#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableView;

namespace tavra {

class CampoMascara;
class ModeloLinhas;
class SaidaCampo;

// The sales analysis by period: the sales of the period summarised per product, size and price against
// the cost of the goods, ranked by reference and detailed item by item, with the totals with and without
// discount; the sales of one reference sale by sale; and the print of the period.
class Prod : public QWidget
{
    Q_OBJECT

public:
    explicit Prod(QWidget* parent = nullptr);

private:
    void saiu(QWidget* campo);
    // Puts a date into each box that holds none; `inicio` is the start's fallback.
    void confereDatas(const QDate& inicio);
    void buscaPeriodo();
    void buscaReferencia();
    void imprime();
    void mostraTotais(const QString& custo, const QString& semDesconto, const QString& resultado);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QLineEdit* m_referencia = nullptr;
    ModeloLinhas* m_resumo = nullptr;
    ModeloLinhas* m_ranking = nullptr;
    ModeloLinhas* m_detalhe = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
