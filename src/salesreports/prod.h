#pragma once

#include "salesreports/analisevendas.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTabWidget;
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
    void recebeLeitura(const QString& codigo);
    void imprime();
    void mostraTotais(const QString& custo, const QString& semDesconto, const QString& resultado);
    void mostraResumo(const QList<LinhaResumo>& resumo);
    // The detail of the last period searched, read when its page is shown.
    void mostraDetalhe();

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QLineEdit* m_referencia = nullptr;
    QLabel* m_recusa = nullptr;
    bool m_lendo = false;
    QTabWidget* m_abas = nullptr;
    ModeloLinhas* m_resumo = nullptr;
    ModeloLinhas* m_ranking = nullptr;
    ModeloLinhas* m_detalhe = nullptr;
    SaidaCampo* m_saida = nullptr;
    // What the grids show: the summary of the last search, the ranking and the detail of the last period.
    QList<LinhaResumo> m_linhasResumo;
    QList<LinhaRanking> m_linhasRanking;
    QList<LinhaDetalhe> m_linhasDetalhe;
    std::optional<std::pair<QDate, QDate>> m_periodoDetalhe;
};

} // namespace tavra
