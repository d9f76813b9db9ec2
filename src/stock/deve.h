#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;

namespace tavra {

class LinhasAcerto;

// Adjustments: the stored entry lines of one supplier and reference, whose size quantities the user
// corrects in place. Each correction is stored at once and keeps the line's quantity equal to the
// sum of its sizes.
class deve : public QDialog
{
    Q_OBJECT
public:
    explicit deve(QWidget* parent = nullptr);

    // Fills the grid with the entry lines of the supplier and the reference typed.
    void busca();

private:
    void carregaFornecedores();
    // Puts the clerk back on a cell of the grid (the nearest line when that one has left it).
    void voltaACelula(int linha, int coluna);

    QComboBox* m_EE3;
    QLineEdit* m_GR;
    QTableView* m_grade;
    LinhasAcerto* m_linhas;
};

} // namespace tavra
