#pragma once

#include "accounts/tituloconta.h"

#include <QDate>
#include <QWidget>

class QComboBox;
class QLabel;
class QTableView;

namespace tavra {

class CampoMascara;
class ModeloContas;
class SaidaCampo;

// The accounts of one customer (or supplier) due in a period: the open ones with the totals to pay and
// to receive, the settled ones with the totals paid and received, each list printable. A double-click on
// an open account opens the account window on it; the lists are read again when that window closes.
class CONCLIE : public QWidget
{
    Q_OBJECT

public:
    explicit CONCLIE(QWidget* parent = nullptr);

private:
    void saiCampo(QWidget* campo);
    void busca();
    void imprime(bool abertas);
    void abreDaGrade(const QModelIndex& indice);

    CampoMascara* m_A2 = nullptr;
    CampoMascara* m_A3 = nullptr;
    QComboBox* m_D9 = nullptr;
    QTableView* m_grade1 = nullptr;
    QTableView* m_grade2 = nullptr;
    ModeloContas* m_abertas = nullptr;
    ModeloContas* m_baixadas = nullptr;
    QLabel* m_D11 = nullptr;
    QLabel* m_D12 = nullptr;
    QLabel* m_D11X = nullptr;
    QLabel* m_D12X = nullptr;
    SaidaCampo* m_saida = nullptr;
    // The name of the last search: what the lists show and what their prints are headed with.
    QString m_nome;
    // The period of the accounts shown: the print says what was searched, not dates typed since.
    QDate m_de;
    QDate m_ate;
};

} // namespace tavra
