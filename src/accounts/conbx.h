#pragma once

#include "accounts/pesquisacontas.h"

#include <QWidget>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QTableView;

namespace tavra {

class AvisoRecibos;
class CampoMascara;
class ModeloContas;
class SaidaCampo;

// The settled accounts: on its first page the accounts paid or received, due in a period, of every
// customer or of one, in one of six orders, with the total of their values and of what was paid; on its
// second page the purge of every account of one kind due in a period (all of them or none).
class CONBX : public QWidget
{
    Q_OBJECT

public:
    explicit CONBX(QWidget* parent = nullptr);

Q_SIGNALS:
    // The accounts of a period were deleted; the window closes next.
    void contasApagadas();

private:
    void saiCampo(QWidget* campo);
    void buscaOrdem();
    void buscaPeriodo();
    void buscaCliente();
    void lista(PesquisaContas::Ordem ordem, const QString& cliente);
    // The settled account of that row in the account window, where its receipt prints; the list is read again
    // when it closes.
    void abreDaGrade(int linha);
    void apagaContasPeriodo();

    QComboBox* m_A26 = nullptr;
    CampoMascara* m_A2 = nullptr;
    CampoMascara* m_A3 = nullptr;
    QComboBox* m_D9 = nullptr;
    QComboBox* m_Combo2 = nullptr;
    QTableView* m_grade = nullptr;
    ModeloContas* m_modelo = nullptr;
    QLabel* m_D11 = nullptr;
    QLabel* m_D12 = nullptr;
    QComboBox* m_Combo1 = nullptr;
    CampoMascara* m_D1 = nullptr;
    CampoMascara* m_D2 = nullptr;
    SaidaCampo* m_saida = nullptr;
    AvisoRecibos* m_pendentes = nullptr;
    // The last search listed, to list again after the account window.
    std::optional<std::pair<PesquisaContas::Ordem, QString>> m_listada;
};

} // namespace tavra
