#pragma once

#include <QWidget>

class QComboBox;
class QTableWidget;

namespace tavra {

class CampoMascara;
class SaidaCampo;

// The bill search: the bills due in a period, of every drawee or of one; a click on a bill hands its
// number to the bill screen, whose load button then loads it.
class BUDP : public QWidget
{
    Q_OBJECT
public:
    explicit BUDP(QWidget* parent = nullptr);

    void buscaPeriodo();
    void buscaCliente();

private:
    void mostra(const QString& sacado);
    void escolhe(int linha);

    CampoMascara* m_inicio = nullptr;
    CampoMascara* m_fim = nullptr;
    QComboBox* m_sacado = nullptr;
    QTableWidget* m_grade = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
