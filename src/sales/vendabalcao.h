#pragma once

#include "sales/balcaovenda.h"
#include "sales/impressaovenda.h"

#include <QStringList>
#include <QWidget>
#include <optional>

class QTabWidget;

namespace tavra {

class PaginaFechamentoVenda;
class PaginaHistoricoVenda;
class PaginaItensVenda;
class PaginaPesquisaVenda;
class SaidaCampo;

// The counter sale ("Venda - Balcão"): the clerk takes the items by their codes, closes the sale with
// customer, salesperson, discount, payment and instalments, records it, and looks up, recalls and reverses
// recorded sales. Each page is a widget of its own (vendaitens, vendafechamento, vendapesquisa,
// vendahistorico) over the one sale being typed (VendaEmCurso), which this window holds: what is recorded is
// what the clerk saw. Everything is reachable from the keyboard: Enter moves on, buttons take Enter, the
// pages change with Ctrl+Tab. A scanned code is always an item, wherever the focus is (LeitorCodigos): its
// keys never type into another field, press a button or answer a box.
class VENDA : public QWidget, private BalcaoVenda
{
    Q_OBJECT
public:
    explicit VENDA(QWidget* parent = nullptr);

    // The sale on screen, as it will be recorded.
    const VendaEmCurso& venda() const { return m_venda; }
    // The recorded sale on screen (recalled); none while a new sale is typed.
    const std::optional<VendaGravada>& gravada() const override { return m_gravada; }
    // What the prints show of the sale on screen.
    DadosVendaImpressa dadosImpressao() const;

    // A product code chosen in the search by name: it goes into the code field, which gets the focus;
    // Enter there takes it as a typed code.
    void recebeCodigo(const QString& codigo);

protected:
    void showEvent(QShowEvent* e) override;

private:
    // What the pages ask of the window.
    bool vendaGravadaNaTela() const override;
    bool recusaSeGravada() override;
    QString numeroNaTela() const override;
    int itensNaTela() const override;
    void mostraTotais() override;
    void zeraDesconto() override;
    void esperaProximaVenda() override;
    void avisa(const QString& texto) override;
    void mostraPagina(int pagina, QWidget* campo = nullptr) override;
    bool concluiCampoAtual() override;
    void novaVenda() override;
    bool carregaVenda(const QString& numero) override;

    // A code read by the scanner, whatever the clerk was at: an item of the sale on the item page.
    void recebeLeitura(const QString& codigo);
    void carregaListas();
    void atualizaBotoes();
    void historico();
    void focaPrimeiroCampo(int pagina);
    void saiCampo(QWidget* campo);

    QStringList m_nomes; // the size names of the store's grid
    VendaEmCurso m_venda;
    std::optional<VendaGravada> m_gravada;
    QWidget* m_campoDaPagina = nullptr;

    QTabWidget* m_abas;
    PaginaItensVenda* m_itens;
    PaginaFechamentoVenda* m_fechamento;
    PaginaPesquisaVenda* m_pesquisa;
    PaginaHistoricoVenda* m_historico;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
