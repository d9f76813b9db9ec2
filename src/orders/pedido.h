#pragma once

#include "orders/pedidocliente.h"

#include <QMainWindow>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace tavra {

class CampoMascara;
class LinhaTamanhos;
class SaidaCampo;

// The customer order screen, opened over the stock movement screen: the order's header (customer and
// representative, contact, addresses, documents, payment form, delivery, status), its lines typed one
// reference at a time with the pieces of each size, and its totals with the discount. Orders are saved as
// stock exits, reopened by their number, printed, deleted, and handed over to the stock movement screen.
class PEDIDO : public QMainWindow
{
    Q_OBJECT
public:
    explicit PEDIDO(QWidget* parent = nullptr);

    // The actions of the menu bar and the function keys.
    void grava();
    void limpa();
    void exclui();
    void entrega();
    void imprime();
    void registraLinha();
    void editaFormasPagamento();

    // The label batch of the order on screen (F4) belongs to the labels part of the program; it hands its
    // routine over here. Until then F4 does nothing.
    using LoteEtiquetas = std::function<void(PEDIDO*)>;
    static void defineLoteEtiquetas(LoteEtiquetas lote);
    // The control number on screen and the order being typed, for the label batch.
    QString numero() const;
    const PedidoCliente& pedido() const { return m_pedido; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Brings the page of a field to the front and puts the focus there.
    void mostraCampo(QWidget* campo);
    void mostraCabecalho();
    void leCabecalho();
    // Draw the grid and the totals from the order.
    void mostraLinhas();
    void mostraTotais();
    // The line read from the fields, registered unless it would take a total beyond what its field shows.
    bool registra(const Movimento::Linha& l);
    void retiraLinha(int linha);
    void defineTotal(std::optional<Money> total);
    // A code scanned over an order just saved begins the next order (see m_gravadoNaTela).
    void novoSeGravado();
    // The header as the clerk sees it (the control number aside): what a stored order loaded over it would
    // replace.
    QStringList cabecalhoNaTela() const;
    // What the screen holds now is what was loaded, saved or started afresh: nothing typed is unsaved.
    void marcaGuardado();
    // Lines registered or taken out, a line typed and not registered, or a header changed since then: work an
    // order loaded over it would drop.
    bool porGravar() const;

    void montaMenu();
    void carregaListas();
    void novoNumero();
    void saiCampo(QWidget* campo);
    void saiNumero();
    void saiCliente();
    void saiDesconto();

    QTabWidget* m_abas;
    QLineEdit* m_EE1;
    CampoMascara* m_EE2;
    QComboBox* m_EE3;
    QLineEdit* m_EE4;
    QComboBox* m_EE5;
    QList<QWidget*> m_B; // B1..B24
    QComboBox* m_B21;
    QPlainTextEdit* m_B23;
    QComboBox* m_B24;
    // The line being typed, the grid of lines and the totals.
    LinhaTamanhos* m_linha = nullptr;
    QLabel* m_ITEM;
    CampoMascara* m_DES;
    SaidaCampo* m_saida = nullptr;
    bool m_campoRecusado = false; // the field just left refused what was typed
    // The order on screen was just saved and the clerk has not worked on its lines since: a code scanned now
    // (even one scanned while "Pedido gravado com sucesso." was up) belongs to the next order, as a code
    // after a saved stock movement belongs to the next movement; never to the saved one, which the next
    // save would replace with it.
    bool m_gravadoNaTela = false;
    // The lines changed since the order was loaded, saved or started (see porGravar), and the header then.
    bool m_linhasPorGravar = false;
    QStringList m_cabecalhoGuardado;

    // The order on screen: its lines, totals and whether it is a stored one the save replaces.
    PedidoCliente m_pedido;

    // The pieces of one size in one line: three digits show whole in the narrow size boxes.
    static constexpr int MaximoDigitosTamanho = 3;
};

} // namespace tavra
