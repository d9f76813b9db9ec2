#pragma once

#include "accounts/pesquisacontas.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tavra {

class AvisoRecibos;
class CampoMascara;
class ModeloContas;
class SaidaCampo;

// The open-accounts search: the open accounts to pay or to receive due in a period, in one of six
// orders, with their number and total; the open accounts of a document; and the way into the account
// window (by a double-click or a control number), the accounts of one customer and the settled accounts.
class BUSCON : public QWidget
{
    Q_OBJECT

public:
    explicit BUSCON(QWidget* parent = nullptr);

    // What changed an account while this search stood behind the account window.
    enum class Atualizacao { Baixa, Alteracao, Exclusao };
    // Lists again, by due date, the open accounts of the kind and period shown, after a change made in
    // the account window.
    void atualizaBusca(Atualizacao chamador);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void saiCampo(QWidget* campo);
    // After the settled accounts' window deleted a period and closed.
    void depoisDaExclusao();
    void busca();
    void buscaPeriodo();
    void lista(bool zebra, PesquisaContas::Ordem ordem);
    // Lists the open accounts of the kind and period shown in that order, with their count and sum; false
    // (and the failure said) when they cannot be read.
    bool listaPeriodo(PesquisaContas::Ordem ordem);
    void abrePorControle();
    void buscaDocumento();
    void abreDaGrade(const QModelIndex& indice);
    void mostraContas();
    void mostraTotais(qint64 quantas, Money total);
    void falhaLeitura();

    QComboBox* m_A26 = nullptr;
    CampoMascara* m_A2 = nullptr;
    CampoMascara* m_A3 = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QLineEdit* m_Text2 = nullptr;
    QComboBox* m_Combo1 = nullptr;
    QTableView* m_grade = nullptr;
    QLabel* m_NN = nullptr;
    QLabel* m_D11 = nullptr;
    ModeloContas* m_modelo = nullptr;
    SaidaCampo* m_saida = nullptr;
    AvisoRecibos* m_pendentes = nullptr;
};

} // namespace tavra
