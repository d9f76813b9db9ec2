#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The receipt search: the receipts of a period, of every payer or of one, with the total of their
// amounts; the list of the period printed; a double-click on a receipt opens it in the receipt screen.
class BUSRECI : public QWidget
{
    Q_OBJECT
public:
    explicit BUSRECI(QWidget* parent = nullptr);

    void buscaPeriodo();
    void buscaCliente();
    void relatorio();

private:
    void mostra(const QString& cliente);
    void escolhe(int linha);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QComboBox* m_cliente = nullptr;
    QTableWidget* m_grade = nullptr;
    QLabel* m_total = nullptr;
    SaidaCampo* m_saida = nullptr;
};

// A date field of a search left holding no real day gets today's date.
void regraDataBusca(CampoMascara* campo);

} // namespace tavra
