#pragma once

#include <QDate>
#include <QWidget>

class QLineEdit;
class QTableView;

namespace tavra {

class CampoMascara;
class LancamentosCaixa;
class SaidaCampo;

// The search of the cash book: the entries of a period with the sum of its debits, of its credits and the
// difference, and the correction of an entry in the list.
class BUSCAIXA : public QWidget
{
    Q_OBJECT

public:
    explicit BUSCAIXA(QWidget* parent = nullptr);

protected:
    // Esc leaves the search, as the way back does; a cell being corrected takes its own Esc first.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void entrou(QWidget* campo);
    void saiu(QWidget* campo);
    // A period field holding no real day gets today's date.
    void confere(CampoMascara* campo);
    QDate data(const CampoMascara* campo) const;
    void buscaPeriodo();
    void somas();

    CampoMascara* m_A2 = nullptr;
    CampoMascara* m_A3 = nullptr;
    QLineEdit* m_A7 = nullptr;
    QLineEdit* m_A8 = nullptr;
    QLineEdit* m_A9 = nullptr;
    QTableView* m_grade = nullptr;
    LancamentosCaixa* m_lancamentos = nullptr;
    SaidaCampo* m_saida = nullptr;
};

} // namespace tavra
