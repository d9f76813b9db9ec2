#pragma once

#include "sales/impressaovenda.h"
#include "sales/venda.h"
#include "sales/vendagravada.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The counter sale ("Venda - Balcão"): the clerk takes the items by their codes, closes the sale with
// customer, salesperson, discount, payment and instalments, records it, and looks up, recalls and reverses
// recorded sales. Everything is reachable from the keyboard: Enter moves on, buttons take Enter, the pages
// change with Ctrl+Tab. The figures shown are always those of the sale being typed (VendaEmCurso), so what is
// recorded is what the clerk saw.
class VENDA : public QWidget
{
    Q_OBJECT
public:
    explicit VENDA(QWidget* parent = nullptr);

    // The sale on screen, as it will be recorded.
    const VendaEmCurso& venda() const { return m_venda; }
    // The recorded sale on screen (recalled or just recorded); none while a new sale is typed.
    const std::optional<VendaGravada>& gravada() const { return m_gravada; }
    // What the prints show of the sale on screen.
    DadosVendaImpressa dadosImpressao() const;

    // A product code chosen in the search by name: it goes into the code field, which gets the focus;
    // Enter there takes it as a typed code.
    void recebeCodigo(const QString& codigo);

    // The actions of the buttons.
    void novaVenda();
    void grava();
    void estorna();
    void buscaTicket();
    enum class Filtro { Periodo, Vendedor, Cliente };
    void pesquisa(Filtro filtro);
    void historico();
    void resumo();
    bool carregaVenda(const QString& numero);
    void geraParcelas();
    void fechamento();
    void verEstoque();
    void verFoto();
    void editaFormasPagamento();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void montaGrades();
    void carregaListas();
    void ligaBotoes();
    void atualizaBotoes();

    void entraCampo(QWidget* campo);
    void saiCampo(QWidget* campo);
    bool buscaProduto();
    void entraCodigo();
    void entraQuantidade();
    void lancaItem();
    void voltaAoCodigo();
    void lancaItemPreco();
    void retiraItem(int linha);
    void carregaCliente();
    void aplicaDesconto();
    void calculaTroco();
    void propoeValorParcela();
    void retiraParcela(int linha);
    bool leParcelasDaGrade();
    void proximaCelulaParcela();
    void sincronizaFechamento();
    // Whether the screen shows a recorded sale (recalled, or just recorded): nothing typed over it is stored.
    bool vendaGravadaNaTela() const;
    bool recusaSeGravada();
    bool confereCadastros();
    void focaDepois(QWidget* campo);
    // Shows a page with the focus on that field, or on the page's first field.
    void mostraPagina(int pagina, QWidget* campo = nullptr);
    void focaPrimeiroCampo(int pagina);
    // The period of the search page's date fields (an empty one is today); none, with the message, when
    // one is no date.
    std::optional<std::pair<QDate, QDate>> periodoDosCampos();
    void focaRecusa(VendaEmCurso::Recusa::Campo campo);

    // Draw the items, the figures and the instalments from the sale.
    void mostraItens();
    void mostraNovoItem();
    void preencheLinhaItem(int linha);
    void mostraTotais();
    void mostraParcelas();
    void mostraGravada(const VendaGravada& v);

    QStringList m_nomes; // the size names of the store's grid
    VendaEmCurso m_venda;
    std::optional<VendaGravada> m_gravada;
    // The sales the search page lists, for its summary print.
    QList<VendaPesquisada> m_pesquisadas;
    std::pair<QDate, QDate> m_periodoPesquisado; // of the last search; none before the first
    QString m_ultimoCodigo;                      // the code last looked up, whose product the fields show
    VendaEmCurso::Consulta m_ultimaConsulta;     // and that look-up
    // The price list the clerk sells under, kept while a recorded sale (which does not store it) is shown.
    QString m_tabelaDoBalcao;
    bool m_saindoDeCampo = false; // a field's leave handling is running
    QWidget* m_campoDaPagina = nullptr;

    QTabWidget* m_abas;
    QLineEdit* m_GR;
    QLineEdit* m_E7;
    CampoMascara* m_E11;
    QLabel* m_E2;
    QLabel* m_TP;
    QLabel* m_TL;
    QComboBox* m_FP;
    QTableWidget* m_grade;
    QLabel* m_foto;
    QComboBox* m_Combo1;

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

    CampoMascara* m_T1;
    CampoMascara* m_T2;
    QComboBox* m_T3;
    QComboBox* m_T4;
    QTableWidget* m_pesquisa;
    QTableWidget* m_historico;

    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
