#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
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
    ~deve() override;

    // Fills the grid with the entry lines of the supplier and the reference typed.
    void busca();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void carregaFornecedores();
    // Puts the clerk back on a cell of the grid (the nearest line when that one has left it); with `mantido`, in
    // that cell's editor holding it, selected.
    void voltaACelula(int linha, int coluna, const QString& mantido = QString());
    // Reads the reference typed in GR (a label as its reference; with completaZeros a short number as the
    // whole reference); false, named on the line, when it is no code.
    bool leReferencia(bool completaZeros);
    void recebeLeitura(const QString& codigo);

    QComboBox* m_EE3;
    QLineEdit* m_GR;
    QLabel* m_recusa;
    bool m_lendo = false;
    QTableView* m_grade;
    LinhasAcerto* m_linhas;
};

} // namespace tavra
