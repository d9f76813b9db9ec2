#pragma once

#include "common/campomascara.h"
#include "sales/balcaovenda.h"

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tavra {

// The item page of the counter sale ("01- Venda"): the clerk takes the items by their codes (typed or
// scanned, a quantity before when more than one piece), sees the product, its size and price, and takes a
// wrong item out of the list. The list and the total are drawn from the sale being typed.
class PaginaItensVenda : public QWidget
{
    Q_OBJECT
public:
    PaginaItensVenda(VendaEmCurso& venda, BalcaoVenda& balcao, const QStringList& nomesTamanhos,
                     QWidget* parent = nullptr);

    QWidget* primeiroCampo() const;
    QWidget* ultimoCampo() const;

    // A product code chosen in the search by name: it goes into the code field; Enter there takes it as a
    // typed code.
    void recebeCodigo(const QString& codigo);
    // A code read by the scanner: charged at once, one piece unless the clerk typed a quantity for it by hand;
    // a code the counter does not take (unknown, bad size, no price) is named on the message line.
    void leCodigo(const QString& codigo);
    // The sale's items and total, drawn again whole.
    void mostraItens();
    void mostraTotal();
    // Empties the page for a new sale.
    void limpa();
    // The items of a recorded sale, as stored; nothing of the product last typed stays.
    void mostraGravada(const VendaGravada& v);
    int linhas() const;
    // After a recording: nothing of the recorded sale's last product on show, the quantity back to one piece
    // and the refused codes of that sale forgotten.
    void esperaProximaVenda();
    // How an action on a whole sale went, on the page's notice line (empty: none).
    void avisa(const QString& texto);

    // What the clerk leaving a field of this page sets off; false when the field is not of this page.
    bool saiCampo(QWidget* campo);
    void entraCampo(QWidget* campo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool buscaProduto();
    // A code the counter does not take: said on the page's message line, with the bell, and nothing of a
    // product left on show; the code field is emptied for the next code.
    void recusa(const QString& codigo, const QString& motivo);
    // Adds a refusal to the page's message line, with the bell.
    void anotaRecusa(const QString& texto);
    // Takes one refusal off the line, once what it named is settled.
    void retiraRecusa(const QString& texto);
    // Nothing of a product left on show.
    void limpaProduto();
    void limpaRecusas();
    // A code entered over a recorded sale starts the next sale with it.
    void novaSeGravada();
    void entraCodigo();
    void entraQuantidade();
    void lancaItem();
    void voltaAoCodigo();
    void lancaItemPreco();
    // A product without a price is never handed over uncharged: named on the message line, and the clerk
    // types its price in the unit-price field (leaving that field takes the item).
    void pedePreco(const QString& codigo);
    // The quantity back to one piece, as nothing typed by hand.
    void umaPeca();
    void retiraItem(int linha);
    void mostraNovoItem();
    void preencheLinhaItem(int linha);
    void verEstoque();
    void verFoto();

    VendaEmCurso& m_venda;
    BalcaoVenda& m_balcao;
    QStringList m_nomes;                     // the size names of the store's grid
    QString m_ultimoCodigo;                  // the code last looked up, whose product the fields show
    VendaEmCurso::Consulta m_ultimaConsulta; // and that look-up
    // The price list the clerk sells under, kept while a recorded sale (which does not store it) is shown.
    QString m_tabelaDoBalcao;
    bool m_saindoDeCampo = false;  // a field's leave handling is running
    QStringList m_recusas;         // the codes refused in this sale, the last first
    bool m_quantidadeAMao = false; // the quantity field holds what the clerk typed there for the next code
    QString m_semPreco;            // the code whose missing price the message line already names

    QLineEdit* m_GR;
    QLineEdit* m_E7;
    CampoMascara* m_E11;
    QLabel* m_E2;
    QLabel* m_TP;
    QLabel* m_TL;
    QComboBox* m_FP;
    QTableWidget* m_grade;
    QLabel* m_foto;
    QLabel* m_recusa;
    QLabel* m_aviso;
};

} // namespace tavra
