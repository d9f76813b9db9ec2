#pragma once

#include "sales/balcaovenda.h"
#include "sales/impressaovenda.h"

#include <QWidget>

class QAbstractItemModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tavra {

class CampoMascara;

// The closing page of the counter sale ("02 - Fechamento"): customer, salesperson, discount, amount paid,
// payment form and the instalments the balance is split into; the sale is recorded and printed from here.
// The figures are those of the sale being typed, drawn again whenever it changes.
class PaginaFechamentoVenda : public QWidget
{
    Q_OBJECT
public:
    PaginaFechamentoVenda(VendaEmCurso& venda, BalcaoVenda& balcao, QWidget* parent = nullptr);

    // The field the page starts at, and the first and last of its Tab order.
    QWidget* primeiroCampo() const;
    QWidget* inicioDoTab() const;
    QWidget* ultimoCampo() const;
    QWidget* campoCliente() const;
    // The store's people for the customer and salesperson boxes, shared with the search page.
    void defineListas(QAbstractItemModel* equipe, QAbstractItemModel* clientes);

    // The number and day of the recorded sale on screen (empty while a new sale is typed).
    QString numero() const;
    QString cliente() const;
    // What the prints show of the sale on screen.
    DadosVendaImpressa dadosImpressao() const;

    void grava();
    void mostraTotais();
    void mostraParcelas();
    void zeraDesconto();
    // Empties the page for a new sale.
    void limpa();
    // The closing of a recorded sale, its figures as stored.
    void mostraGravada(const VendaGravada& v);

    // What the clerk leaving a field of this page sets off; false when the field is not of this page.
    bool saiCampo(QWidget* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void regrasDosCampos();
    void preparaParcelas();
    void ligaBotoes();
    void carregaCliente();
    void aplicaDesconto();
    void marcaDescontoPercentual(bool percentual);
    bool calculaTroco();
    void propoeValorParcela();
    void geraParcelas();
    void retiraParcela(int linha);
    bool leParcelasDaGrade();
    void vaiDaCelulaParcela(bool adiante);
    void sincronizaFechamento();
    bool confereCadastros();
    void focaRecusa(VendaEmCurso::Recusa::Campo campo);
    void editaFormasPagamento();

    VendaEmCurso& m_venda;
    BalcaoVenda& m_balcao;

    QLabel* m_W1;
    QRadioButton* m_Option1;
    QRadioButton* m_Option2;
    CampoMascara* m_W2;
    QLabel* m_W3;
    CampoMascara* m_W4;
    QLabel* m_W5;
    QLabel* m_W6;
    QComboBox* m_c1;
    QLineEdit* m_c2;
    QLineEdit* m_c3;
    QLabel* m_SDC;
    QComboBox* m_VEN;
    QLineEdit* m_k5;
    CampoMascara* m_K1;
    CampoMascara* m_K2;
    QComboBox* m_K3;
    QComboBox* m_K4;
    QTableWidget* m_parcelas;
    QLabel* m_CODIGO;
    QLabel* m_tt1;
    QLabel* m_DT;
};

} // namespace tavra
