#pragma once

#include "salesreports/pesquisavendas.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableView;

namespace tavra {

class CampoMascara;
class ModeloLinhas;

// The sales search: the recorded sales of a period, one line per sale, with how many and their sum; every
// sale, those of one salesperson or those of one customer.
class BUSVENDA : public QWidget
{
    Q_OBJECT

public:
    explicit BUSVENDA(QWidget* parent = nullptr);

private:
    bool lePorPaginas();
    void ligaSaltos(qint64 quantas);
    void pesquisa(PesquisaVendas::Por por);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QComboBox* m_vendedor = nullptr;
    QComboBox* m_cliente = nullptr;
    QTableView* m_grade = nullptr;
    ModeloLinhas* m_linhas = nullptr;
    QLabel* m_quantas = nullptr;
    QLabel* m_total = nullptr;
    // The sales read so far, which the grid shows, and where the next page of the search begins.
    QList<VendaPesquisada> m_vendas;
    GravaVenda::FiltroVendas m_filtro;
    // The key each sale listed is stored under, where the next page read starts or ends.
    QList<GravaVenda::ChaveVenda> m_chaves;
};

} // namespace tavra
