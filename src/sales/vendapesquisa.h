#pragma once

#include "sales/balcaovenda.h"

#include <QDate>
#include <QWidget>
#include <utility>

class QAbstractItemModel;
class QComboBox;
class QTableView;

namespace tavra {

class CampoMascara;
class ModeloVendasPesquisadas;

// The search page of the counter sale ("03 - Pesquisa"): the recorded sales of a period (all, of one
// salesperson or of one customer), read a page at a time as the list is scrolled; a sale of the list, or a
// ticket number, is recalled onto the other pages, reversed, or summed up in the summary print.
class PaginaPesquisaVenda : public QWidget
{
    Q_OBJECT
public:
    PaginaPesquisaVenda(BalcaoVenda& balcao, QWidget* parent = nullptr);

    QWidget* primeiroCampo() const;
    QWidget* ultimoCampo() const;
    // The store's people for the salesperson and customer boxes, shared with the closing page.
    void defineListas(QAbstractItemModel* equipe, QAbstractItemModel* clientes);
    // Forgets the ticket last searched for.
    void limpa();

    enum class Filtro { Periodo, Vendedor, Cliente };
    void pesquisa(Filtro filtro);

    // What the clerk leaving a field of this page sets off; false when the field is not of this page.
    bool saiCampo(QWidget* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreLinha(int linha);
    void buscaTicket();
    void estorna();
    void resumo();
    // The period of the date fields (an empty one is today); none, with the message, when one is no date.
    std::optional<std::pair<QDate, QDate>> periodoDosCampos();

    BalcaoVenda& m_balcao;
    ModeloVendasPesquisadas* m_vendas;
    std::pair<QDate, QDate> m_periodoPesquisado; // of the last search; none before the first

    CampoMascara* m_T1;
    CampoMascara* m_T2;
    QComboBox* m_T3;
    QComboBox* m_T4;
    QTableView* m_grade;
    QComboBox* m_Combo1;
};

} // namespace tavra
